// Every picture, sound and help file that the programs name is staged, and the
// staged files have the sizes and formats the programs expect.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HtmlCheck.h"
#include "LiteralScanner.h"
#include "ManifestCheck.h"
#include "ManifestTable.h"
#include "StagedFiles.h"
#include "platform/system/Paths.h"

namespace manifest {
namespace {
namespace fs = std::filesystem;

// CTest sets ORVENA_STAGE_DIR; the build's own stage folder serves when run by hand.
fs::path StageDir() {
    // An empty variable counts as unset.
    const char* stage = std::getenv("ORVENA_STAGE_DIR");
    return (stage && *stage) ? fs::path(stage) : fs::path(ORVENA_BUILD_STAGE_DIR);
}

// Binary mode keeps line ends and other bytes as they are on disk, which the UTF-8 check needs. A
// file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += "  " + line + "\n";
    }
    return out;
}

// The programs resolve their paths against the working folder.
class StagedTest : public ::testing::Test {
protected:
    // The old folder is remembered only once the stage is known to exist. If an assertion fails
    // before that, previous_ stays empty.
    void SetUp() override {
        ASSERT_FALSE(StageDir().empty()) << "ORVENA_STAGE_DIR is not set";
        ASSERT_TRUE(fs::is_directory(StageDir())) << StageDir();
        previous_ = fs::current_path();
        fs::current_path(StageDir());
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after SetUp failed, so an empty previous_ means that the
        // folder was not changed. Going back matters because the working folder belongs to the
        // whole process and later tests share it.
        if (!previous_.empty()) {
            fs::current_path(previous_);
        }
    }
    fs::path previous_;
};

// The parameter is a folder name under the source root, so each folder passes or fails as a test
// of its own.
class SourceLiterals : public StagedTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SourceLiterals, NameStagedFiles) {
    const fs::path root = fs::path(ORVENA_SOURCE_DIR) / GetParam();
    const Table table = LoadTables(fs::path(ORVENA_SOURCE_DIR) / "assets");
    // SetUp has already moved into the stage, so a relative stage path would now be resolved from
    // inside it; the configured path should be absolute.
    const StageIndex stage(StageDir());
    std::vector<std::string> problems;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error) {
            break;
        }
        // Tests make their own pictures in temporary folders.
        if (it->is_directory() && it->path().filename() == "tests") {
            // This only keeps the iterator from entering the folder it stands on; the walk goes on
            // with its neighbours.
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        // The file's text is a temporary that may be gone before the loop body runs. That does no
        // harm, because each Literal holds its own string.
        for (const Literal& literal : ScanLiterals(ReadText(it->path()))) {
            if (!NamesDataFile(literal.text)) {
                continue;
            }
            // Gives a prefix such as "launcher/Main.cpp:12: ", with forward slashes on every
            // platform.
            const std::string where = fs::relative(it->path(), ORVENA_SOURCE_DIR).generic_string() +
                                      ":" + std::to_string(literal.line) + ": ";
            // All problems are collected before the single expectation below, so one run lists
            // everything missing in the folder.
            for (const std::string& problem : CheckReference(literal.text, table, stage)) {
                problems.push_back(where + problem);
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << "files named in " << GetParam() << "/ but not staged:\n"
                                  << Join(problems);
}

class HelpBook : public StagedTest {};

TEST_F(HelpBook, PagesNamedInsideTheBookResolve) {
    // An empty table is enough, since neither name holds a pattern.
    const Table none;
    const StageIndex stage(StageDir());
    EXPECT_TRUE(CheckReference("Orvena-7 v1.4.chm::/windmill.html", none, stage).empty());
    // The book is found, so the one problem must come from the page. The search stops at the first
    // help folder without it, hence one message and not one per folder.
    EXPECT_EQ(CheckReference("Orvena-7 v1.4.chm::/nothing.html", none, stage).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Folders, SourceLiterals,
                         ::testing::Values("Exers", "launcher", "report", "platform", "driver",
                                           "installer"));

// Needs only the source tree, so it does not use the stage fixture and runs without a stage.
TEST(SizeTables, EveryLineIsReadable) {
    const Table table = LoadTables(fs::path(ORVENA_SOURCE_DIR) / "assets");
    EXPECT_TRUE(table.errors.empty()) << Join(table.errors);
    // A wrong assets path yields no rows and no errors, which the check above would accept.
    EXPECT_FALSE(table.rows.empty());
}

class SizeTableRows : public StagedTest {};

TEST_F(SizeTableRows, AreStagedAtTheirSizes) {
    const Table table = LoadTables(fs::path(ORVENA_SOURCE_DIR) / "assets");
    std::vector<std::string> problems;
    for (const Row& row : table.rows) {
        // A pattern row is checked name by name, and all of its names must have the same size.
        // Sets with differing sizes need separate rows.
        for (const std::string& name : ExpandRow(row)) {
            const fs::path file = platform::ResolvePath(name);
            if (!fs::is_regular_file(file)) {
                // Optional only excuses absence: if the file is there, its size is still checked.
                if (row.optional) {
                    continue;
                }
                problems.push_back(row.where + ": " + name + " is not staged");
                continue;
            }
            // Sounds, help files and rows without a size only have to exist.
            if (!row.size) {
                continue;
            }
            const auto bmp = ReadBmpInfo(file);
            if (!bmp) {
                problems.push_back(row.where + ": " + name + " is not a BMP file");
            } else if (bmp->width != row.size->width || bmp->height != row.size->height) {
                problems.push_back(row.where + ": " + name + " is " + std::to_string(bmp->width) +
                                   "x" + std::to_string(bmp->height) + ", expected " +
                                   std::to_string(row.size->width) + "x" +
                                   std::to_string(row.size->height));
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

class StagedFormats : public StagedTest {};

TEST_F(StagedFormats, PicturesAreUncompressed24BitBitmaps) {
    std::vector<std::string> problems;
    int pictures = 0;
    const StageIndex stage(StageDir());
    for (const std::string& file : stage.Files()) {
        if (Lower(fs::path(file).extension().string()) != ".bmp") {
            continue;
        }
        ++pictures;
        const auto bmp = ReadBmpInfo(file);
        // Compression 0 is plain RGB. The height test also rejects top-down bitmaps, which BMP
        // marks with a negative height.
        if (!bmp || bmp->bitsPerPixel != 24 || bmp->compression != 0 || bmp->width <= 0 ||
            bmp->height <= 0) {
            problems.push_back(file);
        }
    }
    // Without this, a stage with no pictures would pass, as the loop would find nothing to
    // complain about.
    EXPECT_GT(pictures, 0);
    EXPECT_TRUE(problems.empty()) << "not 24-bit uncompressed BMP:\n" << Join(problems);
}

TEST_F(StagedFormats, SoundsAre16BitMonoWavWithThe44ByteHeader) {
    std::vector<std::string> problems;
    const StageIndex stage(StageDir());
    for (const std::string& file : stage.Files()) {
        if (Lower(fs::path(file).extension().string()) != ".wav") {
            continue;
        }
        const auto wav = ReadCanonicalWav(file);
        // The data must fill the file exactly after the 44 byte header: 1000 data bytes need a
        // file of 1044. Extra chunks at the end or a cut-off file break the equation, and a sound
        // without samples is refused too.
        if (!wav || wav->channels != 1 || wav->bitsPerSample != 16 || wav->dataBytes == 0 ||
            wav->dataBytes + 44 != wav->fileBytes) {
            problems.push_back(file);
        }
    }
    EXPECT_TRUE(problems.empty()) << "not a canonical 16-bit mono WAV:\n" << Join(problems);
}

TEST_F(StagedFormats, HelpPagesAreWellFormedUtf8Html) {
    std::vector<std::string> problems;
    int pages = 0;
    const StageIndex stage(StageDir());
    for (const std::string& file : stage.Files()) {
        const std::string extension = Lower(fs::path(file).extension().string());
        // Files ending in .chm are read as text and held to the same HTML rules as the pages.
        if (extension != ".html" && extension != ".chm") {
            continue;
        }
        ++pages;
        // CheckHtml returns only the first fault of a page, so a page may show another one after a
        // correction.
        const std::string problem = CheckHtml(ReadText(file));
        if (!problem.empty()) {
            problems.push_back(file + ": " + problem);
        }
    }
    EXPECT_GT(pages, 0);
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Covers pictures as well as pages, because Links returns src values along with href values.
TEST_F(StagedFormats, HelpLinksLeadToStagedPages) {
    std::vector<std::string> problems;
    const StageIndex stage(StageDir());
    for (const std::string& file : stage.Files()) {
        const std::string extension = Lower(fs::path(file).extension().string());
        if (extension != ".html" && extension != ".chm") {
            continue;
        }
        for (const std::string& link : Links(ReadText(file))) {
            // Anything with "://" is an outside address and is not looked up. Other links are
            // taken relative to the folder of the page that holds them, as a browser does, and not
            // relative to the stage.
            if (link.find("://") == std::string::npos &&
                !fs::is_regular_file(fs::path(file).parent_path() / link)) {
                problems.push_back(file + " -> " + link);
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

}  // namespace
}  // namespace manifest

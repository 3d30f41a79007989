/*
 * Checks that WriteFileWhole replaces a file completely or leaves it untouched, and that
 * SystemErrorText words the error codes. The tests write below a temporary folder, read the file
 * back and count the folder's entries, so a leftover temporary file shows up. The disk failures
 * run inside SmallFileSystem::Run, whose callback reports by text: an empty answer means success.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "SmallFileSystem.h"
#include "TempFolder.h"
#include "platform/system/FileWrite.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, so comparing with a non-empty text also catches a
// missing file.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t EntriesIn(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

class FileWriteTest : public testing::Test {
protected:
    // The "small" folder does not exist at first; each test that uses this path creates it before
    // writing.
    fs::path File() const { return folder_.Path() / "small/отчёт.rtf"; }

    // What went wrong when a write that must fail ran over an earlier file.
    static std::string RefusedKeepingTheOld(const fs::path& file, int expectedError) {
        int error = 0;
        // The new content shares no text with "earlier report", so even a partial overwrite is
        // noticed below.
        if (WriteFileWhole(file.string(), std::string(64 * 1024, 'n'), &error))
            return "the write succeeded";
        if (error != expectedError) return "error " + std::to_string(error);
        if (Read(file) != "earlier report") return "the earlier file changed: " + Read(file);
        if (EntriesIn(file.parent_path()) != 1) return "a temporary file was left";
        return {};
    }

    TempFolder folder_;
};

TEST_F(FileWriteTest, WritesAndReplacesWholeKeepingTheMode) {
    fs::create_directories(File().parent_path());
    ASSERT_TRUE(WriteFileWhole(File().string(), "first"));
    // Narrowed to owner read and write between the two writes, so the second must carry this mode
    // over instead of applying a default.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileWhole(File().string(), "second"));
    EXPECT_EQ(Read(File()), "second");
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(EntriesIn(File().parent_path()), 1u);
}

TEST_F(FileWriteTest, ANewOnlyFileNeverReplacesOne) {
    fs::create_directories(File().parent_path());
    // With no file there yet, NewOnly must succeed; only the second call meets an existing file.
    ASSERT_TRUE(WriteFileWhole(File().string(), "earlier report", nullptr, FileWriteMode::NewOnly));
    int error = 0;
    EXPECT_FALSE(WriteFileWhole(File().string(), "other", &error, FileWriteMode::NewOnly));
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(Read(File()), "earlier report");
    EXPECT_EQ(EntriesIn(File().parent_path()), 1u);
}

TEST_F(FileWriteTest, AFailedWriteLeavesTheEarlierFileAsItWas) {
    struct Case {
        const char* what;
        int error;
        bool readOnly;
    };
    for (const Case& c :
         {Case{"a full disk", ENOSPC, false}, Case{"a read-only disk", EROFS, true}}) {
        fs::create_directories(File().parent_path());
        const fs::path file = File();
        const std::string answer =
            SmallFileSystem::Run(file.parent_path().string(), 16, [&](SmallFileSystem& small) {
                // The earlier file has to be written before the remount, after which no write
                // could succeed.
                if (!WriteFileWhole(file.string(), "earlier report"))
                    return std::string("no first write");
                if (c.readOnly && !small.MakeReadOnly()) return std::string("no read-only remount");
                return RefusedKeepingTheOld(file, c.error);
            });
        EXPECT_EQ(answer, "") << c.what;
    }
    // The parent folder is missing here: the write must report ENOENT, not create the folder.
    int error = 0;
    EXPECT_FALSE(WriteFileWhole((folder_.Path() / "нет/x.rtf").string(), "x", &error));
    EXPECT_EQ(error, ENOENT);
}

TEST(SystemErrorTextTest, SaysTheReasonInRussian) {
    EXPECT_EQ(SystemErrorText(ENOSPC), "на диске нет места");
    EXPECT_EQ(SystemErrorText(EROFS), "диск доступен только для чтения");
    EXPECT_EQ(SystemErrorText(EACCES), "нет прав доступа");
    // A code without a wording of its own is shown by its number.
    EXPECT_EQ(SystemErrorText(12345), "системная ошибка 12345");
}

}  // namespace
}  // namespace platform

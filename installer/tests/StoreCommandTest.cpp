/*
 * Runs the store tool's commands inside the test process on a store in a temporary folder, then
 * reads the output with the same functions drvsetup uses. This ties the two sides together: a
 * change to the listing's line layout or to the install output's ending that drvsetup could not
 * read fails here. Run keeps the output in a member, which Read converts to the tool's code page,
 * splits and searches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StoreCommand.h"
#include "StoreOutput.h"
#include "platform/system/tests/TempFolder.h"

namespace installer {
namespace {

std::string PackageFile() {
    // Binary keeps the bytes as they are; a file that cannot be opened gives an empty string.
    std::ifstream in(ORVENA_PACKAGE_FILE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StoreCommandTest : public testing::Test {
protected:
    StoreCommandTest() : store_(folder_.Path().string(), driverstore::MakeNoReloader()) {
        // One good package of the maker, one good package of another provider, and one with the
        // maker's provider but no devices.
        folder_.Write("unit/SiUSBXp.inf", PackageFile());
        folder_.Write("other/other.inf",
                      "[Version]\nProvider=Other Maker\n[Devices]\nUSB\\VID_1234&PID_0001\n");
        folder_.Write("broken/SiUSBXp.inf", "[Version]\nProvider=Silicon Laboratories Inc.\n");
    }

    int Run(const std::vector<std::string>& args) { return RunStoreCommand(args, store_, output_); }
    // The listing as drvsetup reads it: the bytes the tool prints.
    MakerPackages Read() const { return FindMakerPackages(SplitLines(StoreOutputBytes(output_))); }
    std::string Path(const std::string& relative) const {
        return (folder_.Path() / relative).string();
    }

    // Declared before store_, which is built from this folder's path; members are made in this
    // order.
    TempFolder folder_;
    driverstore::DriverStore store_;
    std::string output_;
};

TEST_F(StoreCommandTest, TheListingReadsAsDrvsetupReadsIt) {
    ASSERT_EQ(Run({"-e"}), 0);
    MakerPackages found = Read();
    EXPECT_EQ(found.missingLine, std::nullopt) << output_;
    EXPECT_TRUE(found.names.empty());

    for (const char* file : {"unit/SiUSBXp.inf", "other/other.inf", "unit/SiUSBXp.inf"}) {
        ASSERT_EQ(Run({"-i", "-a", Path(file)}), 0) << output_;
    }
    ASSERT_EQ(Run({"-e"}), 0);
    found = Read();
    EXPECT_EQ(found.missingLine, std::nullopt) << output_;
    EXPECT_EQ(found.names, (std::vector<std::string>{"70-oem1.rules", "70-oem3.rules"})) << output_;
    EXPECT_NE(output_.find("Other Maker"), std::string::npos);
    EXPECT_NE(output_.find("USB\\VID_10C4&PID_EA61"), std::string::npos);
}

TEST_F(StoreCommandTest, InstallEndsInOneOnlyWhenThePackageIsInTheStore) {
    struct Case {
        std::string path;
        int status;
        bool installed;
        const char* says;
    };
    const std::vector<Case> cases = {
        {Path("unit/SiUSBXp.inf"), 0, true, "70-oem1.rules"},
        {Path("broken/SiUSBXp.inf"), 1, false, "нет ни одного устройства"},
        {Path("missing/SiUSBXp.inf"), 1, false, "не удалось прочитать файл"},
        {Path("unit"), 1, false, "не удалось прочитать файл"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run({"-i", "-a", c.path}), c.status) << c.path;
        // The exit status and the text must agree, as drvsetup judges the install by the text
        // after the last colon.
        EXPECT_EQ(InstallSucceeded(output_), c.installed) << output_;
        EXPECT_NE(output_.find(c.says), std::string::npos) << output_;
    }
    EXPECT_EQ(store_.Packages().size(), 1u);
}

TEST_F(StoreCommandTest, APackageFileNameCannotAddARule) {
    // A file name may hold line breaks, and the second line of this one is a complete udev rule.
    // The content is the good package, so only the name can be the reason for the refusal.
    const std::string name = "evil.inf\nSUBSYSTEM==\"block\", MODE=\"0666\", GROUP=\"users\"\n#";
    folder_.Write(name, PackageFile());
    EXPECT_EQ(Run({"-i", "-a", Path(name)}), 1);
    EXPECT_FALSE(InstallSucceeded(output_)) << output_;
    EXPECT_NE(output_.find("управляющий символ"), std::string::npos) << output_;
    EXPECT_TRUE(store_.Packages().empty());
    EXPECT_FALSE(std::filesystem::exists(store_.RulesFolder() + "/70-oem1.rules"));
}

TEST_F(StoreCommandTest, RemoveTakesAListedNameOnly) {
    ASSERT_EQ(Run({"-i", "-a", Path("unit/SiUSBXp.inf")}), 0);
    // Only number 1 exists; the failed removal must leave it in place for the next one to succeed.
    EXPECT_EQ(Run({"-f", "-d", "70-oem2.rules"}), 1);
    EXPECT_NE(output_.find("не найден"), std::string::npos) << output_;
    EXPECT_EQ(Run({"-f", "-d", "70-oem1.rules"}), 0);
    EXPECT_NE(output_.find("Пакет драйвера удалён: 70-oem1.rules"), std::string::npos) << output_;
    EXPECT_TRUE(store_.Packages().empty());
}

TEST_F(StoreCommandTest, OutputIsPrintedInWindows1251WithAStandInForOtherCharacters) {
    EXPECT_EQ(StoreOutputBytes("Блок: 1\n"), "\xC1\xEB\xEE\xEA: 1\n");
    // The three bytes of one UTF-8 character become a single '?', so the replacement goes by
    // character, not by byte.
    EXPECT_EQ(StoreOutputBytes("/home/\xE6\x9D\x8E/Блок: 1"), "/home/?/\xC1\xEB\xEE\xEA: 1");
}

TEST_F(StoreCommandTest, OtherCommandLinesGetTheUsage) {
    // Covers no arguments, one too many, the right words in the wrong order, a missing path and an
    // unknown verb; each answers 2, apart from the 1 of a command that was understood but failed.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"-e", "x"}, {"-d", "-f", "a"}, {"-i", "-a"}, {"/c", "pnputil -e"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(output_.find("Использование"), std::string::npos);
    }
}

}  // namespace
}  // namespace installer

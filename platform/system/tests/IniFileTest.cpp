/*
 * Checks reading and writing of settings files against real files in a temporary folder. The
 * fixture writes a sample file for the lookups, and the parameterised writes compare the whole
 * file afterwards, so a change to any neighbouring line shows. The remaining tests use files of
 * their own for creation, line ends, file mode and failure.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/system/IniFile.h"

namespace {

// "splash" stands in both sections with different values, so an answer from the wrong section is
// noticed; spaces around "=", quotes and a comment line test the parsing.
constexpr const char* kSettings =
    "; Орвена-7\n"
    "[Setup]\n"
    "Splash = on\n"
    "virtkbd=\"off\"\n"
    "# kept as it is\n"
    "\n"
    "[other]\n"
    "splash=never\n"
    "name=Мельница\n";

class IniFileTest : public testing::Test {
protected:
    // The file is written after ini_ has been constructed, so these tests need an IniFile that
    // does not settle its content in the constructor.
    void SetUp() override { folder_.Write("orvena.ini", kSettings); }
    TempFolder folder_;
    platform::IniFile ini_{".\\orvena.ini"};
};

TEST_F(IniFileTest, ReadsKeysOfTheirOwnSectionIgnoringCase) {
    EXPECT_EQ(ini_.ReadString("setup", "splash", "x"), "on");
    EXPECT_EQ(ini_.ReadString("SETUP", "VirtKbd", "x"), "off");
    EXPECT_EQ(ini_.ReadString("other", "splash", "x"), "never");
    EXPECT_EQ(ini_.ReadString("other", "name", "x"), "Мельница");
    EXPECT_EQ(ini_.ReadString("setup", "name", "нет"), "нет");
    EXPECT_EQ(ini_.ReadString("missing", "splash", "нет"), "нет");
    EXPECT_EQ(ini_.ReadString("setup", "# kept as it is", "нет"), "нет");
}

struct WriteCase {
    const char* section;
    const char* key;
    const char* value;
    const char* expectedFile;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.section << "/" << c.key << "=" << c.value;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class IniWriteTest : public IniFileTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyTheLineItWrites) {
    const WriteCase& c = GetParam();
    ASSERT_TRUE(ini_.WriteString(c.section, c.key, c.value));
    EXPECT_EQ(folder_.Read("orvena.ini"), c.expectedFile);
    // The same object must answer with the new value, not with one it read earlier.
    EXPECT_EQ(ini_.ReadString(c.section, c.key, "x"), c.value);
}

// A changed line keeps the file's spelling of the key but loses the spaces around "=". A new key
// goes below the section's last non-blank line, before the gap, and a new section goes to the end
// after an empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteTest,
    testing::Values(
        WriteCase{"setup", "splash", "off",
                  "; Орвена-7\n[Setup]\nSplash=off\nvirtkbd=\"off\"\n# kept as it is\n\n"
                  "[other]\nsplash=never\nname=Мельница\n"},
        WriteCase{"setup", "stat", "on",
                  "; Орвена-7\n[Setup]\nSplash = on\nvirtkbd=\"off\"\n# kept as it is\nstat=on\n\n"
                  "[other]\nsplash=never\nname=Мельница\n"},
        WriteCase{"system", "tablet", "on",
                  "; Орвена-7\n[Setup]\nSplash = on\nvirtkbd=\"off\"\n# kept as it is\n\n"
                  "[other]\nsplash=never\nname=Мельница\n\n[system]\ntablet=on\n"}));

TEST(IniFile, WritingCreatesAMissingFileAndKeepsWindowsLineEnds) {
    TempFolder folder;
    platform::IniFile fresh(".\\new.ini");
    EXPECT_EQ(fresh.ReadString("setup", "splash", "def"), "def");
    ASSERT_TRUE(fresh.WriteString("setup", "splash", "on"));
    EXPECT_EQ(folder.Read("new.ini"), "[setup]\nsplash=on\n");

    folder.Write("Settings/crlf.ini", "[setup]\r\nsplash=on\r\n");
    // The name differs from the file on disk in case and separator, so writing must reach the
    // existing file.
    platform::IniFile crlf("settings\\CRLF.INI");
    ASSERT_TRUE(crlf.WriteString("setup", "splash", "off"));
    EXPECT_EQ(folder.Read("Settings/crlf.ini"), "[setup]\r\nsplash=off\r\n");
}

TEST(IniFile, ARewrittenFileKeepsItsMode) {
    TempFolder folder;
    folder.Write("orvena.ini", "[setup]\nsplash=on\n");
    const std::string path = (folder.Path() / "orvena.ini").string();
    // A mode unlike the usual 0644 for new files, so a replacement that took the default would be
    // noticed.
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(platform::IniFile(".\\orvena.ini").WriteString("setup", "splash", "off"));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The folder holds one entry, so rewriting has left no helper file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(IniFile, AFileThatCannotBeWrittenIsReported) {
    TempFolder folder;
    // WriteString is expected to fail when the folders are missing.
    platform::IniFile nowhere("no\\such\\folder\\orvena.ini");
    EXPECT_FALSE(nowhere.WriteString("setup", "splash", "on"));
}

}  // namespace

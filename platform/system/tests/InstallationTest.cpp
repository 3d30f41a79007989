/*
 * Builds a small fake installation tree in a temporary folder and checks how a program folder is
 * recognised as installed, where the user's working folder lies, what the first start copies into
 * it, and in which folders a path is looked up. XDG_DATA_HOME points into the same tree, so the
 * real home folder stays out of it. Entering the working folder changes state of the whole
 * process, so the fixture's destructor undoes the fallback folders and the variables, and
 * TempFolder puts the current folder back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/system/Installation.h"
#include "platform/system/Paths.h"

namespace {

namespace fs = std::filesystem;

class InstallationTest : public testing::Test {
protected:
    InstallationTest() {
        folder_.Write("usr/lib/orvena-7/VoxMenu", "", true);
        folder_.Write("usr/lib/orvena-7/sessreport/sessreport", "", true);
        folder_.Write("usr/share/orvena-7/defaults/orvena.ini", "[setup]\nsplash=on\n");
        folder_.Write("usr/share/orvena-7/defaults/user_data", "empty database");
        folder_.Write("usr/share/orvena-7/JPG/Games/Windmill/Windmill_0.bmp", "picture");
        setenv("XDG_DATA_HOME", (folder_.Path() / "home/anna/.local/share").c_str(), 1);
    }
    // An unset HOME was saved as an empty string, so an empty home_ means unsetting the variable
    // again. The body runs before folder_ is destroyed.
    ~InstallationTest() override {
        platform::SetFallbackFolders({});
        unsetenv("XDG_DATA_HOME");
        if (home_.empty()) {
            unsetenv("HOME");
        } else {
            setenv("HOME", home_.c_str(), 1);
        }
    }
    std::string At(const std::string& relative) const {
        return (folder_.Path() / relative).string();
    }

    TempFolder folder_;
    // Initialised before the constructor body and the test run, so it holds the value from before
    // a test changes HOME.
    std::string home_ = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
};

TEST_F(InstallationTest, ProgramsUnderLibOrvenaBesideAShareFolderAreInstalled) {
    struct Case {
        std::string programFolder;
        bool installed;
    };
    // The sessreport subfolder must lead up to the same installation as its parent, while usr/lib
    // itself and a build folder come back unchanged as not installed.
    const std::vector<Case> cases = {
        {At("usr/lib/orvena-7"), true},
        {At("usr/lib/orvena-7/sessreport"), true},
        {At("usr/lib"), false},
        {At("build/default/stage"), false},
    };
    for (const Case& c : cases) {
        const platform::Installation found = platform::FindInstallation(c.programFolder);
        EXPECT_EQ(found.installed, c.installed) << c.programFolder;
        if (!c.installed) {
            EXPECT_EQ(found.programFolder, c.programFolder);
            continue;
        }
        EXPECT_EQ(found.programFolder, At("usr/lib/orvena-7"));
        EXPECT_EQ(found.shareFolder, At("usr/share/orvena-7"));
        EXPECT_EQ(found.workingFolder, At("home/anna/.local/share/orvena-7"));
    }
}

TEST_F(InstallationTest, WorkingFolderFollowsXdgDataHomeOrTheHomeFolder) {
    EXPECT_EQ(platform::UserWorkingFolder(), At("home/anna/.local/share/orvena-7"));
    setenv("HOME", At("home/boris").c_str(), 1);
    // An empty value and a relative one both count as unusable, and the result then comes from
    // HOME, here home/boris/.local/share/orvena-7.
    for (const char* unusable : {"", "relative/data"}) {
        setenv("XDG_DATA_HOME", unusable, 1);
        EXPECT_EQ(platform::UserWorkingFolder(), At("home/boris/.local/share/orvena-7"));
    }
}

TEST_F(InstallationTest, FirstStartMakesTheWorkingFolderAndLaterStartsKeepIt) {
    const platform::Installation installation = platform::FindInstallation(At("usr/lib/orvena-7"));
    std::string error;
    ASSERT_TRUE(platform::EnterWorkingFolder(installation, error)) << error;
    EXPECT_EQ(fs::current_path().string(), installation.workingFolder);
    // The defaults end up in two places: orvena.ini at the top of the working folder, user_data in
    // its sessreport subfolder.
    EXPECT_EQ(folder_.Read("home/anna/.local/share/orvena-7/orvena.ini"), "[setup]\nsplash=on\n");
    EXPECT_EQ(folder_.Read("home/anna/.local/share/orvena-7/sessreport/user_data"),
              "empty database");

    // The user turns the splash off. If the second start copied the defaults again, splash=on
    // would be back.
    folder_.Write("home/anna/.local/share/orvena-7/orvena.ini", "[setup]\nsplash=off\n");
    ASSERT_TRUE(platform::EnterWorkingFolder(installation, error)) << error;
    EXPECT_EQ(folder_.Read("home/anna/.local/share/orvena-7/orvena.ini"), "[setup]\nsplash=off\n");
    EXPECT_EQ(platform::ReportFolder(installation, At("usr/lib/orvena-7/sessreport")),
              installation.workingFolder + "/sessreport");
}

TEST_F(InstallationTest, PathsReachTheShareAndProgramFoldersButNewFilesStayInTheWorkingFolder) {
    const platform::Installation installation = platform::FindInstallation(At("usr/lib/orvena-7"));
    std::string error;
    ASSERT_TRUE(platform::EnterWorkingFolder(installation, error)) << error;
    // The request is written in lower case and the share folder has JPG/Games/Windmill. A hit
    // outside the working folder comes back as an absolute path.
    EXPECT_EQ(platform::ResolvePath("jpg\\games\\windmill\\Windmill_0.bmp"),
              At("usr/share/orvena-7/JPG/Games/Windmill/Windmill_0.bmp"));
    EXPECT_EQ(platform::ResolvePath("sessreport\\sessreport.exe"),
              At("usr/lib/orvena-7/sessreport/sessreport"));
    // user_data was copied at the first start, so the working folder answers with a relative path.
    // test.raw exists nowhere and stays relative too, so creating it puts it in the working
    // folder.
    EXPECT_EQ(platform::ResolvePath("sessreport\\user_data"), "sessreport/user_data");
    EXPECT_EQ(platform::ResolvePath("test.raw"), "test.raw");
    EXPECT_EQ(platform::ResolvePath(".\\orvena.ini"), "orvena.ini");
    // A user's own copy comes first.
    folder_.Write("home/anna/.local/share/orvena-7/JPG/Games/Windmill/Windmill_0.bmp", "mine");
    EXPECT_EQ(platform::ResolvePath("JPG\\Games\\Windmill\\Windmill_0.bmp"),
              "JPG/Games/Windmill/Windmill_0.bmp");
}

TEST_F(InstallationTest, AWorkingFolderThatCannotBeMadeIsReported) {
    // A plain file named share blocks the creation of folders below it.
    folder_.Write("home/anna/.local/share", "a file where the folder should be");
    std::string error;
    EXPECT_FALSE(
        platform::EnterWorkingFolder(platform::FindInstallation(At("usr/lib/orvena-7")), error));
    EXPECT_NE(error.find("orvena-7"), std::string::npos) << error;
    // A program that is not installed needs no user folder, so the same blocked location does not
    // make it fail.
    EXPECT_TRUE(platform::EnterWorkingFolder(platform::FindInstallation(At("build")), error));
}

}  // namespace

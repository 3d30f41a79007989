/*
 * Checks how paths written the Windows way are matched to files on a file system that
 * distinguishes case. The table cases run against the tree made in SetUp, with the temporary
 * folder as current folder, and the last test covers absolute paths.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/system/Paths.h"

namespace {

struct PathCase {
    const char* windowsPath;
    const char* expected;  // relative to the temporary folder
    bool exists;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.windowsPath; }

class PathsTest : public testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        folder_.Write("JPG/Games/Windmill/Windmill_0.bmp", "bmp");
        // These two folder names differ only in case and hold different files. ExitUp.bmp asked
        // for under JPG\Buttons is missing in the exact match, so the search must go on to
        // jpg/buttons.
        folder_.Write("jpg/buttons/ExitUp.bmp", "bmp");
        folder_.Write("JPG/Buttons/ChevDown.bmp", "bmp");
        folder_.Write("sessreport/sessreport", "#!/bin/sh\n", true);
        folder_.Write("sessreport/user_data", "db");
        // This file keeps its .exe on disk, while sessreport above has none. The ending may be
        // dropped only when no file with it is found.
        folder_.Write("DX/Orvena.exe", "real exe");
        folder_.Write("orvena.ini", "[setup]\n");
        // Cyrillic names show that ignoring case goes beyond ASCII letters.
        folder_.Write("Справка/Мельница.html", "html");
    }
    TempFolder folder_;
};

TEST_P(PathsTest, ResolvesAgainstTheWorkingFolder) {
    const PathCase& c = GetParam();
    // The result is compared as text, so it must stay relative and use forward slashes, also for a
    // path that does not exist.
    EXPECT_EQ(platform::ResolvePath(c.windowsPath), c.expected);
    EXPECT_EQ(platform::PathExists(c.windowsPath), c.exists);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathsTest,
    testing::Values(
        PathCase{"JPG\\Games\\Windmill\\Windmill_0.bmp", "JPG/Games/Windmill/Windmill_0.bmp", true},
        PathCase{"jpg\\games\\WINDMILL\\windmill_0.BMP", "JPG/Games/Windmill/Windmill_0.bmp", true},
        // Two folders that differ only in case: the exact one wins, each one reaches its own files.
        PathCase{"jpg\\buttons\\ExitUp.bmp", "jpg/buttons/ExitUp.bmp", true},
        PathCase{"JPG\\Buttons\\ChevDown.bmp", "JPG/Buttons/ChevDown.bmp", true},
        PathCase{"JPG\\Buttons\\ExitUp.bmp", "jpg/buttons/ExitUp.bmp", true},
        PathCase{"jpg\\buttons\\ChevDown.bmp", "JPG/Buttons/ChevDown.bmp", true},
        PathCase{"sessreport\\sessreport.exe", "sessreport/sessreport", true},
        PathCase{"SessReport\\SESSREPORT.EXE", "sessreport/sessreport", true},
        // A file that really ends in .exe keeps its name.
        PathCase{"DX\\Orvena.exe", "DX/Orvena.exe", true},
        PathCase{"sessreport\\user_data", "sessreport/user_data", true},
        PathCase{".\\orvena.ini", "orvena.ini", true},
        PathCase{".\\ORVENA.INI", "orvena.ini", true},
        PathCase{"JPG/Games//Windmill/./Windmill_0.bmp", "JPG/Games/Windmill/Windmill_0.bmp", true},
        PathCase{"справка\\мельница.HTML", "Справка/Мельница.html", true},
        PathCase{"JPG\\Games", "JPG/Games", true},
        // Missing: the folders that exist are found, the rest stays as written.
        PathCase{"jpg\\games\\Windmill\\Missing.bmp", "JPG/Games/Windmill/Missing.bmp", false},
        PathCase{"NoSuch\\Folder\\x.bmp", "NoSuch/Folder/x.bmp", false},
        PathCase{"sessreport\\other.exe", "sessreport/other.exe", false}, PathCase{"", "", false}));

TEST(PathsAbsolute, AbsolutePathsAreMatchedFromTheRoot) {
    TempFolder folder;
    folder.Write("Sounds/Boat/01-s.wav", "wav");
    const std::string root = folder.Path().string();
    EXPECT_EQ(platform::ResolvePath(root + "/sounds\\BOAT\\01-S.wav"),
              root + "/Sounds/Boat/01-s.wav");
    // The folder exists and takes its real spelling, Sounds, while the missing file name stays as
    // written.
    EXPECT_EQ(platform::ResolvePath(root + "/sounds/none.wav"), root + "/Sounds/none.wav");
    // A relative path is completed with the current folder, which is root here because TempFolder
    // entered it.
    EXPECT_EQ(platform::AbsolutePath("SOUNDS\\boat"), root + "/Sounds/Boat");
    EXPECT_EQ(platform::AbsolutePath(root + "/Sounds"), root + "/Sounds");
}

}  // namespace

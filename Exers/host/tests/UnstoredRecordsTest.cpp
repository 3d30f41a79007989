/*
 * Checks how statistics records are saved as text when they cannot go into the database.
 * SaveRecordsAsText gets the records and the database path, writes one file into that path's
 * folder and returns the file's path, or nothing on failure. Record builds the input and Read
 * fetches the file back as raw bytes. The second test repeats the save on a file system too small
 * for the text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/UnstoredRecords.h"
#include "platform/system/tests/SmallFileSystem.h"
#include "platform/system/tests/TempFolder.h"

namespace vox {
namespace {

namespace fs = std::filesystem;

StatisticsRecord Record(const std::string& text) {
    StatisticsRecord record;
    record.exerciseText = "Лодка";
    record.timer = "3";
    record.fullText = text;
    return record;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(UnstoredRecordsTest, EveryRecordIsInTheTextBesideTheReportFolder) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "sessreport");
    const auto path = SaveRecordsAsText({Record("первое"), Record("второе")},
                                        folder.Path() / "sessreport" / "user_data");
    // The path is empty when the save failed, so it must be checked before it is dereferenced
    // below.
    ASSERT_TRUE(path);
    EXPECT_EQ(fs::path(*path).parent_path(), folder.Path() / "sessreport");
    const std::string text = Read(*path);
    EXPECT_NE(text.find("первое"), std::string::npos);
    EXPECT_NE(text.find("второе"), std::string::npos);
}

// A full disk: the save is refused and leaves no part of a file behind.
TEST(UnstoredRecordsTest, AFullDiskLeavesNoPartialFile) {
    TempFolder folder;
    const fs::path small = folder.Path() / "small";
    fs::create_directories(small);
    // The outcome travels back as text, and an empty answer means the save was refused and left
    // nothing beside user_data.
    const std::string answer =
        SmallFileSystem::Run(small.string(), 8, [&](SmallFileSystem&) -> std::string {
            fs::create_directories(small / "user_data");
            if (SaveRecordsAsText({Record(std::string(64 * 1024, 'x'))}, small / "user_data"))
                return "the save succeeded";
            for (const fs::directory_entry& entry : fs::directory_iterator(small))
                if (entry.path().filename() != "user_data")
                    return "left behind: " + entry.path().filename().string();
            return {};
        });
    EXPECT_EQ(answer, "");
}

}  // namespace
}  // namespace vox

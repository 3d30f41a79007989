// The statistics store against a real database file made from the
// installation's schema.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/StatisticsStore.h"
#include "platform/system/MessageService.h"
#include "support/LessonFolder.h"

namespace {

using hosttest::LessonFolder;
using vox::StatisticsStore;

struct InsertCase {
    const char* name;
    std::optional<std::string> title;
    std::optional<std::string> fullText;
    bool gtest;
    const char* expectedRow;
};

TEST(StatisticsStore, InsertStoresTextsUnchanged) {
    const InsertCase cases[] = {
        {"apostrophe", "Мельница", "Порог 10: д'Артаньян", false,
         "0|Мельница|2|Порог 10: д'Артаньян|<null>|0"},
        {"yo letter", "Костёр", "Выдох\r\nпауза", true, "0|Костёр|2|Выдох\r\nпауза|<null>|1"},
        {"statement in text", "Лифт", "'); DELETE FROM min_stats; --", false,
         "0|Лифт|2|'); DELETE FROM min_stats; --|<null>|0"},
        {"absent texts", std::nullopt, std::nullopt, false, "0|<null>|2|<null>|<null>|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LessonFolder folder;
        platform::MessageRecorder messages;
        StatisticsStore store("sessreport\\user_data");
        store.InsertStatistics(0, c.title, "2", c.fullText, std::nullopt, c.gtest);
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(folder.Rows(), std::vector<std::string>{c.expectedRow});
    }
}

TEST(StatisticsStore, YoIsStoredAsItsTwoUtf8Bytes) {
    LessonFolder folder;
    StatisticsStore store("sessreport\\user_data");
    store.InsertStatistics(0, "ё", "1", "x", std::nullopt, false);
    SQLite::Database db(folder.DatabasePath().string());
    EXPECT_EQ(db.execAndGet("SELECT hex(exercise_text) FROM min_stats").getString(), "D191");
}

TEST(StatisticsStore, ClearEmptiesTheTableAndKeepsOtherTables) {
    LessonFolder folder;
    folder.Execute("INSERT INTO pupils VALUES (1, 'a', 'b', 'c', 'd')");
    StatisticsStore store("sessreport\\user_data");
    EXPECT_TRUE(store.IsStatisticsEmpty());
    store.InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false);
    EXPECT_FALSE(store.IsStatisticsEmpty());
    store.ClearStatistics();
    EXPECT_TRUE(store.IsStatisticsEmpty());
    EXPECT_TRUE(folder.Rows().empty());
    SQLite::Database db(folder.DatabasePath().string());
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM pupils").getInt(), 1);
}

TEST(StatisticsStore, DatabaseErrorsAreShownAndSwallowed) {
    LessonFolder folder;
    StatisticsStore store("sessreport\\user_data");
    folder.Execute("DROP TABLE min_stats");
    platform::MessageRecorder messages;

    store.ClearStatistics();
    EXPECT_TRUE(store.IsStatisticsEmpty());  // a failed count lets the launcher close
    store.InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false);

    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[0].text, "Неизвестная ошибка очистки базы");
    EXPECT_EQ(messages.Messages()[1].text, "Неизвестная ошибка проверки базы");
    EXPECT_NE(messages.Messages()[2].text.find("min_stats"), std::string::npos)
        << "the database's own message: " << messages.Messages()[2].text;
}

TEST(StatisticsStore, OpeningNeverCreatesTheFile) {
    LessonFolder folder(/*withDatabase=*/false);
    EXPECT_THROW(StatisticsStore("sessreport\\user_data"), SQLite::Exception);
    EXPECT_FALSE(std::filesystem::exists(folder.DatabasePath()));
}

TEST(StatisticsStore, InsertWaitsForALockHeldByTheReportProgram) {
    LessonFolder folder;
    StatisticsStore store("sessreport\\user_data");
    platform::MessageRecorder messages;

    SQLite::Database other(folder.DatabasePath().string(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        other.exec("COMMIT");
    });
    store.InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false);
    release.join();

    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(folder.Rows().size(), 1u);
}

TEST(ActiveStore, ADatabaseThatCannotBeUsedIsReportedOnceAndLeavesNoStore) {
    const std::pair<const char*, std::optional<std::string>> files[] = {
        {"missing", std::nullopt},
        {"not a database", std::string(4096, 'x')},
        {"empty file", std::string()},
    };
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        LessonFolder folder(/*withDatabase=*/false);
        if (content) std::ofstream(folder.DatabasePath(), std::ios::binary) << *content;
        platform::MessageRecorder messages;
        EXPECT_EQ(vox::OpenActiveStore(), nullptr);
        EXPECT_EQ(vox::ActiveStore(), nullptr);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_NE(messages.Messages()[0].text.find("user_data"), std::string::npos);
    }
}

TEST(ActiveStore, OpeningEmptiesThePreviousLesson) {
    LessonFolder folder;
    folder.Execute("INSERT INTO min_stats (exercise_int, exercise_text) VALUES (0, 'old')");
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
    EXPECT_TRUE(folder.Rows().empty());
    vox::CloseActiveStore();
    EXPECT_EQ(vox::ActiveStore(), nullptr);
}

}  // namespace

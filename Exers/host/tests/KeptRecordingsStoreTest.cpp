// Recordings kept in the lesson's store beside its records: one message and
// the records untouched when the disk is full, gone with the records at the
// start of the next lesson or when the report program empties the lesson.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>

#include "host/StatisticsStore.h"
#include "platform/system/MessageService.h"
#include "support/LessonFolder.h"

namespace {

using hosttest::LessonFolder;
using vox::StatisticsStore;

// Builds the same recording on each call, so the one refused on a full disk can be offered again
// unchanged. A sine of amplitude 20000 gets a spread of 0 to 600 added, so the largest sample is
// 20600 and the cast to int16_t cannot overflow.
KeptRecordingDraft Draft(size_t samples) {
    KeptRecordingDraft draft;
    draft.exercise = "Интонограф";
    draft.label = "Мама пришла?";
    draft.sampleRate = 23438;
    for (size_t i = 0; i < samples; ++i)
        draft.samples.push_back(static_cast<int16_t>(
            std::lround(20000 * std::sin(0.05 * static_cast<double>(i))) + (i * 7919) % 601));
    // 94 pitch steps of 5000/94, about 53.2 ms, span 5 s whatever number of samples is asked for.
    draft.stepMs = 5000.0 / 94;
    draft.pitchHz.assign(94, 220);
    return draft;
}

// Reads through a connection of its own, so it sees only what the store has committed. The table
// name is joined into the text because SQL cannot bind a name as a parameter.
int Count(const LessonFolder& folder, const std::string& table) {
    SQLite::Database db(folder.DatabasePath().string());
    return db.execAndGet("SELECT count(*) FROM " + table).getInt();
}

// No file of the process may grow past the lesson's store as it is now,
// as on a full disk (the system answers with a write error).
class FullDisk {
public:
    explicit FullDisk(const std::filesystem::path& file) {
        // By default SIGXFSZ ends the process; once it is ignored, the write past the limit fails
        // with an error the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        // Only the soft limit is lowered, so the destructor may raise it again without privileges.
        // The file must already exist, because its present size plus 512 bytes becomes the limit.
        limit.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(file)) + 512;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before_); }
    // A copy would restore the limit when it is destroyed, while the first object still counts on
    // it.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
};

TEST(KeptRecordingsStore, AFullDiskIsToldOnceAndTheRecordsStayWhole) {
    LessonFolder folder;
    StatisticsStore store("sessreport\\user_data");
    store.InsertStatistics(0, "Интонограф", "3", "Пороги: 10", std::nullopt, false, 9,
                           R"({"a":1})");
    const std::vector<std::string> before = folder.Rows();
    platform::MessageRecorder messages;
    {
        // The limit holds for this block only. 200000 samples take 400000 bytes in memory, far
        // beyond the 512 spare ones.
        const FullDisk full(folder.DatabasePath());
        EXPECT_FALSE(store.KeepRecording(Draft(200000)));
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text.rfind("Запись не сохранена с занятием: ", 0), 0u)
        << messages.Messages()[0].text;
    EXPECT_EQ(folder.Rows(), before);
    EXPECT_EQ(Count(folder, "kept_recordings"), 0);
    // A fresh connection checks the file as the failed write left it.
    SQLite::Database db(folder.DatabasePath().string());
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");

    // With room again the same recording is kept, and the records go on.
    EXPECT_TRUE(store.KeepRecording(Draft(200000)));
    store.InsertStatistics(0, "Интонограф", "4", "Пороги: 20", std::nullopt, false);
    EXPECT_EQ(folder.Rows().size(), 2u);
    EXPECT_EQ(Count(folder, "kept_recordings"), 1);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST(KeptRecordingsStore, RecordingsLeaveWithTheLessonsRecords) {
    struct Case {
        const char* name;
        // Gets both the store and the folder, so a case can end the lesson through the store or by
        // SQL from outside it.
        std::function<void(StatisticsStore&, const LessonFolder&)> end;
    };
    const Case cases[] = {
        {"the next lesson starts",
         [](StatisticsStore& s, const LessonFolder&) { s.ClearStatistics(); }},
        {"the report program starts a new lesson",
         [](StatisticsStore&, const LessonFolder& f) { f.Execute("DELETE FROM min_stats"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LessonFolder folder;
        StatisticsStore store("sessreport\\user_data");
        store.InsertStatistics(0, "Интонограф", "3", "x", std::nullopt, false);
        store.InsertStatistics(0, "Интонограф", "4", "y", std::nullopt, false);
        ASSERT_TRUE(store.KeepRecording(Draft(1000)));
        // One of the two records goes; recordings must outlive a partial deletion and leave only
        // with the last record.
        folder.Execute("DELETE FROM min_stats WHERE timer = '3'");
        EXPECT_EQ(Count(folder, "kept_recordings"), 1) << "a record of two deleted: they stay";
        c.end(store, folder);
        EXPECT_EQ(Count(folder, "kept_recordings"), 0);
    }
}

// The table is dropped before the store opens. The test does not fix when it comes back, only that
// the first recording is kept without a message.
TEST(KeptRecordingsStore, ALessonStoreFromBeforeKeptRecordingsGainsTheirTable) {
    LessonFolder folder;
    folder.Execute("DROP TABLE kept_recordings");
    StatisticsStore store("sessreport\\user_data");
    platform::MessageRecorder messages;
    EXPECT_TRUE(store.KeepRecording(Draft(500)));
    EXPECT_EQ(Count(folder, "kept_recordings"), 1);
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace

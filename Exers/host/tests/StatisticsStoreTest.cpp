// The statistics store against a real database file made from the
// installation's schema.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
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

// One insert and the row expected back, in the form "number|title|timer|full text|note|gtest". The
// number, the timer "2" and the absent note are the same for all cases, an absent text reads as
// <null>, and gtest is stored as 0 or 1.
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
        // A new folder for each case means the table holds exactly the one row under test.
        LessonFolder folder;
        platform::MessageRecorder messages;
        StatisticsStore store("sessreport\\user_data");
        store.InsertStatistics(0, c.title, "2", c.fullText, std::nullopt, c.gtest);
        // The store reports a failed insert as a message instead of throwing, so an empty recorder
        // is part of the proof.
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(folder.Rows(), std::vector<std::string>{c.expectedRow});
    }
}

TEST(StatisticsStore, YoIsStoredAsItsTwoUtf8Bytes) {
    LessonFolder folder;
    StatisticsStore store("sessreport\\user_data");
    store.InsertStatistics(0, "ё", "1", "x", std::nullopt, false);
    SQLite::Database db(folder.DatabasePath().string());
    // hex() shows the stored bytes themselves, with no text conversion on the way back. The letter
    // is U+0451: its upper five bits 10001 go into D1 and its lower six bits 010001 into 91.
    EXPECT_EQ(db.execAndGet("SELECT hex(exercise_text) FROM min_stats").getString(), "D191");
}

TEST(StatisticsStore, ClearEmptiesTheTableAndKeepsOtherTables) {
    LessonFolder folder;
    // A row in a neighbouring table, which ClearStatistics must leave alone.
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
    // The table goes after the store has opened, so opening succeeds and each of the three calls
    // below meets the error by itself.
    folder.Execute("DROP TABLE min_stats");
    platform::MessageRecorder messages;

    store.ClearStatistics();
    EXPECT_TRUE(store.IsStatisticsEmpty());  // a failed count lets the launcher close
    store.InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false);

    // One message per failed call, in call order, and no exception reaches the caller. The
    // insert's message carries SQLite's own wording, so only the table name is looked for in it.
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[0].text, "Неизвестная ошибка очистки базы");
    EXPECT_EQ(messages.Messages()[1].text, "Неизвестная ошибка проверки базы");
    EXPECT_NE(messages.Messages()[2].text.find("min_stats"), std::string::npos)
        << "the database's own message: " << messages.Messages()[2].text;
}

// One text per stat_values row, in stat_id order.
std::vector<std::string> SideRows(const LessonFolder& folder, const std::string& expression) {
    // A connection of its own sees only what the store has committed.
    SQLite::Database db(folder.DatabasePath().string());
    // The expression must produce a single non-null text per row, since only column 0 is read.
    // Ordering by stat_id keeps the comparisons independent of how the table is stored.
    SQLite::Statement query(db, "SELECT " + expression + " FROM stat_values ORDER BY stat_id");
    std::vector<std::string> rows;
    while (query.executeStep()) rows.push_back(query.getColumn(0).getString());
    return rows;
}

// stat_values rows as "stat_id|exercise_type|stat_values".
std::vector<std::string> ValueRows(const LessonFolder& folder) {
    // In SQL, || gives null as soon as one operand is null, so this form suits rows in which all
    // three columns are filled.
    return SideRows(folder, "stat_id || '|' || exercise_type || '|' || stat_values");
}

TEST(StatisticsStore, ValuesGoBesideTheirRowAndLeaveWithIt) {
    LessonFolder folder;
    StatisticsStore store("sessreport\\user_data");
    store.InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false, 0, R"({"kind":4})");
    // This row has neither values nor tuning, so it gets no side row: the ids found below are 1
    // and 3.
    store.InsertStatistics(0, "Торт", "2", "y", std::nullopt, true, 3, std::nullopt);
    store.InsertStatistics(0, "Вертолёт", "1", "z", std::nullopt, false, 9, R"({"kind":5})");
    EXPECT_EQ(ValueRows(folder),
              (std::vector<std::string>{R"(1|0|{"kind":4})", R"(3|9|{"kind":5})"}));

    // The report program's "new report" and the next lesson empty min_stats
    // alone; a new row 1 must not meet the old row 1's values.
    folder.Execute("DELETE FROM min_stats");
    // No store call lies between the delete and this check, and the delete ran on another
    // connection, so the side rows have to leave by a rule kept in the database itself.
    EXPECT_TRUE(ValueRows(folder).empty());
    store.InsertStatistics(0, "Торт", "2", "y", std::nullopt, false, 3, std::nullopt);
    EXPECT_TRUE(ValueRows(folder).empty());
    store.ClearStatistics();
    EXPECT_TRUE(folder.Rows().empty());
}

// The tuning columns of stat_values as "stat_id|low|high|note|deviation".
std::vector<std::string> TuningRows(const LessonFolder& folder) {
    // coalesce turns each null column into '-', because a single null would make the whole joined
    // text null. A row with only a voice range reads "2|196|523|-|-".
    return SideRows(folder,
                    "stat_id || '|' || coalesce(voice_low, '-') || '|' || "
                    "coalesce(voice_high, '-') || '|' || coalesce(control_note, '-') || '|' || "
                    "coalesce(control_deviation, '-')");
}

// Both forms of the side table must end with the same rows, so a store that meets the older form
// has to supply the missing tuning columns without a message.
TEST(StatisticsStore, TuningAcceptedSoFarGoesBesideEachRow) {
    struct Case {
        const char* name;
        const char* oldSideTable;  // made by an earlier program, or nothing
    };
    const Case cases[] = {
        {"side table of the schema", nullptr},
        {"side table from before the tuning columns",
         "DROP TABLE stat_values; CREATE TABLE stat_values (stat_id INTEGER PRIMARY KEY, "
         "exercise_type INTEGER, written_at TEXT, stat_values TEXT)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LessonFolder folder;
        if (c.oldSideTable) folder.Execute(c.oldSideTable);
        platform::MessageRecorder messages;
        StatisticsStore store("sessreport\\user_data");
        // The same object is filled step by step between the inserts. Each row must hold what had
        // been accepted at its own insert: nothing, then the range 196 to 523, then the range
        // together with control sound 8 and 4.
        report::AcceptedTuning tuning;
        store.InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false, 17, "{}", tuning);
        tuning.voiceRange = report::AcceptedVoiceRange{196, 523};
        store.InsertStatistics(0, "Вертолёт", "1", "y", std::nullopt, false, 24, "{}", tuning);
        tuning.controlSound = report::AcceptedControlSound{8, 4};
        // A record without numbers still keeps what the dialogs accepted.
        store.InsertStatistics(0, "Лодка", "1", "z", std::nullopt, false, 29, std::nullopt, tuning);
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(TuningRows(folder),
                  (std::vector<std::string>{"1|-|-|-|-", "2|196|523|-|-", "3|196|523|8|4"}));
    }
}

// The statistics row matters more than its values: when the side table is gone the insert still
// succeeds and shows no message.
TEST(StatisticsStore, DatabasesWithoutTheSideTableKeepTheirRows) {
    struct Case {
        const char* name;
        bool dropAfterOpen;  // an older program's file, or one changed while open
    };
    for (const Case& c : {Case{"made without it", false}, Case{"dropped while open", true}}) {
        SCOPED_TRACE(c.name);
        LessonFolder folder;
        folder.Execute("DROP TABLE stat_values");
        platform::MessageRecorder messages;
        StatisticsStore store("sessreport\\user_data");
        // This second drop has something to remove only because opening the store made the table
        // again.
        if (c.dropAfterOpen) folder.Execute("DROP TABLE stat_values");
        store.InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false, 0, R"({"kind":4})");
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(folder.Rows(), std::vector<std::string>{"0|Мельница|1|x|<null>|0"});
        // With the table dropped while open, its later state is left unchecked; only the main row
        // is guaranteed.
        if (!c.dropAfterOpen) {
            EXPECT_EQ(ValueRows(folder).size(), 1u);  // made at opening
        }
    }
}

TEST(StatisticsStore, OpeningNeverCreatesTheFile) {
    LessonFolder folder(/*withDatabase=*/false);
    // The exception leaves the constructor, so no store object exists afterwards. An open that
    // allowed creation would instead succeed and leave an empty database behind.
    EXPECT_THROW(StatisticsStore("sessreport\\user_data"), SQLite::Exception);
    EXPECT_FALSE(std::filesystem::exists(folder.DatabasePath()));
}

// Another program holding the database, as the report program may.
class DatabaseHold {
public:
    explicit DatabaseHold(const LessonFolder& folder)
        : db_(folder.DatabasePath().string(), SQLite::OPEN_READWRITE) {
        // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement that
        // needs one, and the store could slip in before it.
        db_.exec("BEGIN EXCLUSIVE");
    }
    ~DatabaseHold() {
        // The thread uses db_ and must have finished before the members go; destroying a
        // std::thread that is still joinable would also end the program. Release then does nothing
        // if the thread was first.
        if (releaser_.joinable()) releaser_.join();
        Release();
    }
    // Lets go after `seconds` on a thread of its own.
    void ReleaseAfter(double seconds) {
        releaser_ = std::thread([this, seconds] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            Release();
        });
    }
    bool Released() const { return released_; }

private:
    void Release() {
        // The exchange lets only the first caller commit, whether that is the thread or the
        // destructor. A second COMMIT would fail, as no transaction is open any more.
        if (!released_.exchange(true)) db_.exec("COMMIT");
    }

    SQLite::Database db_;
    std::atomic<bool> released_{false};
    std::thread releaser_;
};

// Runs the UI thread's events until `done` holds or 20 s have passed.
template <typename Done>
bool PumpUntil(Done done) {
    // 2000 rounds with a sleep of 10 ms each give the 20 s. Events have to be processed here
    // because the test itself occupies the UI thread.
    for (int i = 0; i < 2000 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(StatisticsStore, RecordsOutlastALockLongerThanTheBusyTimeoutAndTheReportWaitsForThem) {
    LessonFolder folder;
    platform::MessageRecorder messages;
    StatisticsStore* store = vox::OpenActiveStore();
    ASSERT_NE(store, nullptr);
    DatabaseHold hold(folder);
    // The lock lasts one second longer than SQLite's own wait, so waiting out the busy timeout
    // once is not enough to get the records in.
    hold.ReleaseAfter(StatisticsStore::kBusyTimeoutMs / 1000.0 + 1.0);

    store->InsertStatistics(0, "Мельница", "1", "first", std::nullopt, false);
    store->InsertStatistics(0, "Торт", "2", "second", std::nullopt, true);
    vox::StartReportProgram();
    // The two inserts and the report start all came back with the lock still held, so none of them
    // waits until the database is free.
    EXPECT_FALSE(hold.Released()) << "the window closes while the lock is held";
    // Records still waiting count as statistics, although the table has not received them yet.
    EXPECT_FALSE(store->IsStatisticsEmpty());
    EXPECT_EQ(folder.ReportStarts(), 0);

    ASSERT_TRUE(PumpUntil([&] { return folder.ReportStarts() == 1; }));
    // The report starts only after both records are in the table, and they arrive in the order
    // they were inserted.
    EXPECT_EQ(folder.Rows(), (std::vector<std::string>{"0|Мельница|1|first|<null>|0",
                                                       "0|Торт|2|second|<null>|1"}));
    ASSERT_EQ(messages.Messages().size(), 1u) << "one word about the wait";
    EXPECT_NE(messages.Messages()[0].text.find("не потеряны"), std::string::npos);
    // The active store is shared by the whole process and would otherwise outlive this test's
    // folder.
    vox::CloseActiveStore();
}

TEST(StatisticsStore, RecordsTheDatabaseStillRefusesAtTheEndAreSavedAsText) {
    LessonFolder folder;
    platform::MessageRecorder messages;
    StatisticsStore* store = vox::OpenActiveStore();
    ASSERT_NE(store, nullptr);
    // ReleaseAfter is not called, so the lock lasts to the end of the test and the record cannot
    // reach the table.
    DatabaseHold hold(folder);
    store->InsertStatistics(0, "Мельница", "3", "Порог 10: 2 из 3", "устал", false);

    // After 600 ms the store gives up on the database and writes the waiting record to a text
    // file.
    store->FinishWrites(std::chrono::milliseconds(600));

    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
        if (entry.path().extension() == ".txt") saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    std::ifstream in(saved[0]);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* part : {"Мельница", "Время, мин: 3", "Порог 10: 2 из 3", "Примечание: устал"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The message names the file by its full path, so the user can find the saved records.
    EXPECT_NE(messages.Messages()[0].text.find(saved[0].string()), std::string::npos);
    vox::CloseActiveStore();
}

TEST(ActiveStore, ADatabaseThatCannotBeUsedIsReportedOnceAndLeavesNoStore) {
    // No content means that no file is made at all. The 4096 bytes of 'x' lack SQLite's header. A
    // file of zero length is a valid empty database to SQLite, so refusing it takes a check that
    // goes beyond opening.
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
        // A failed opening leaves no half-made store for later callers to pick up.
        EXPECT_EQ(vox::ActiveStore(), nullptr);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_NE(messages.Messages()[0].text.find("user_data"), std::string::npos);
    }
}

TEST(ActiveStore, OpeningEmptiesThePreviousLesson) {
    LessonFolder folder;
    // A row left by an earlier lesson; OpenActiveStore has to delete it, so each lesson starts
    // with an empty table.
    folder.Execute("INSERT INTO min_stats (exercise_int, exercise_text) VALUES (0, 'old')");
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
    EXPECT_TRUE(folder.Rows().empty());
    vox::CloseActiveStore();
    EXPECT_EQ(vox::ActiveStore(), nullptr);
}

}  // namespace

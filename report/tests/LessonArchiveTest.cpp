// The lesson archive: one lesson per lesson however often it is saved, its
// learners matched loosely, a versioned schema, and the copy from user_data.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "LessonArchive.h"
#include "LessonArchiving.h"
#include "ReportTestSupport.h"

namespace report {
namespace {

using testing::TestFolder;

// Each lesson built here has the same date and time; a test that depends on which lesson is later
// must set dateTime itself. The records carry no accepted tuning.
ArchivedLesson Lesson(const std::string& key, const std::string& learner,
                      std::vector<std::string> exercises, const std::string& reportPath = "") {
    ArchivedLesson lesson{key, "2026-12-20T10:00:00.000", learner, "3А", "Смирнова", reportPath, {},
                          {}};
    for (const std::string& exercise : exercises)
        lesson.records.push_back({exercise, "2", "Порог: 10", "", false, 0, R"({"kind":4})", {}});
    return lesson;
}

// Keeps the records' order, so comparing the result checks their positions as well as their names.
std::vector<std::string> Exercises(const ArchivedLesson& lesson) {
    std::vector<std::string> names;
    for (const ArchivedRecord& record : lesson.records) names.push_back(record.exercise);
    return names;
}

TEST(LessonArchiveTest, SavingALessonAgainReplacesItAndKeepsItsReport) {
    TestFolder folder;
    LessonArchive archive(folder.File("history.db"));
    archive.Store(Lesson("k1", "Петров", {"Мельница"}, "/отчёты/Петров.rtf"));
    // More exercises, a corrected name, and this time only the results saved.
    archive.Store(Lesson("k1", "Петров Петя", {"Мельница", "Торт"}));
    archive.Store(Lesson("k2", "Петров Петя", {"Вертолёт"}));

    // An empty key lists the lessons of all learners.
    const std::vector<ArchivedLesson> lessons = archive.Lessons("");
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0].learner, "Петров Петя");
    // The second save came with an empty report path. That must not wipe the path stored first,
    // while the name and the records are replaced.
    EXPECT_EQ(lessons[0].reportPath, "/отчёты/Петров.rtf");
    // Two exercises and not three: the records of a resave take the place of the old ones and are
    // not added to them.
    EXPECT_EQ(Exercises(lessons[0]), (std::vector<std::string>{"Мельница", "Торт"}));
    EXPECT_EQ(lessons[0].records[0].values, R"({"kind":4})");
    EXPECT_EQ(Exercises(lessons[1]), std::vector<std::string>{"Вертолёт"});
}

TEST(LessonArchiveTest, LearnersAreOneWhateverTheCaseAndSpacing) {
    TestFolder folder;
    LessonArchive archive(folder.File("history.db"));
    archive.Store(Lesson("a", "Иванова  Маша", {"Мельница"}));
    ArchivedLesson later = Lesson("b", " иванова МАША ", {"Торт"});
    // One day after the first lesson, which settles whose spelling of the name Learners() has to
    // show.
    later.dateTime = "2026-12-21T10:00:00.000";
    archive.Store(later);
    archive.Store(Lesson("c", "Ёлкин", {"Торт"}));

    const std::vector<LearnerEntry> learners = archive.Learners();
    ASSERT_EQ(learners.size(), 2u);
    // Found by its two lessons, as the order of the learners is not what is tested here.
    const LearnerEntry& masha = learners[1].lessons == 2 ? learners[1] : learners[0];
    EXPECT_EQ(masha.lessons, 2);
    EXPECT_EQ(masha.name, " иванова МАША ");  // as written at the latest lesson
    EXPECT_EQ(archive.Lessons(masha.key).size(), 2u);
    // A tab counts as spacing like a blank does, and Cyrillic capitals are folded too.
    EXPECT_EQ(LearnerKey("ИВАНОВА\tмаша"), LearnerKey("иванова маша"));
}

TEST(LessonArchiveTest, TwoCopiesArchivingTheSameLessonAtOnceKeepOne) {
    TestFolder folder;
    const std::string path = folder.File("history.db");
    // Opens the archive anew in each round, so the two threads compete in creating the file and
    // its schema as well as in storing. An exception leaving the lambda would end the whole test
    // program, so a lock that is not waited for cannot go unnoticed.
    auto save = [&] {
        for (int i = 0; i < 20; ++i)
            LessonArchive(path).Store(Lesson("same", "Петров", {"Мельница", "Торт"}));
    };
    std::thread first(save), second(save);
    first.join();
    second.join();
    const std::vector<ArchivedLesson> lessons = LessonArchive(path).Lessons("");
    ASSERT_EQ(lessons.size(), 1u);
    // Two records, as in a single save: the competing saves neither doubled the lesson's records
    // nor mixed them.
    EXPECT_EQ(lessons[0].records.size(), 2u);
}

TEST(LessonArchiveTest, SchemaIsVersionedAndANewerOneIsRefused) {
    TestFolder folder;
    const std::string path = folder.File("history.db");
    EXPECT_EQ(LessonArchive(path).SchemaVersion(), LessonArchive::kSchemaVersion);
    // Changed behind the archive's back on a connection of its own; the temporary archive of the
    // line before is already closed.
    SQLite::Database(path, SQLite::OPEN_READWRITE).exec("UPDATE schema_version SET version = 99");
    try {
        LessonArchive archive(path);
        FAIL() << "a newer archive opened";
    } catch (const SQLite::Exception& e) {
        EXPECT_EQ(ArchiveFailureText(e, 1000),
                  "ошибка базы данных: архив записан более новой версией программы");
    }
}

// Makes one record for each tuning, in the order given. An empty tuning stands for an exercise at
// which nothing was accepted.
ArchivedLesson TunedLesson(const std::string& key, const std::string& learner,
                           const std::string& dateTime, std::vector<AcceptedTuning> tunings) {
    ArchivedLesson lesson = Lesson(key, learner, {});
    lesson.dateTime = dateTime;
    for (const AcceptedTuning& tuning : tunings) {
        ArchivedRecord record{"Вертолёт", "1", "", "", false, 24, "{}", tuning};
        lesson.records.push_back(record);
    }
    return lesson;
}

constexpr AcceptedVoiceRange kLowVoice{147, 392};
constexpr AcceptedVoiceRange kHighVoice{262, 659};
constexpr AcceptedControlSound kD4{8, 4};

TEST(LessonArchiveTest, RememberedTuningIsTheLatestAcceptedPerLearner) {
    TestFolder folder;
    const std::string path = folder.File("history.db");
    {
        LessonArchive archive(path);
        // Stored out of date order: the lesson's time decides, not the saving.
        archive.Store(TunedLesson("later", "Петров Петя", "2026-12-21T10:00:00.000",
                                  {{kHighVoice, std::nullopt}, {std::nullopt, std::nullopt}}));
        // Saved second but dated a day before, and under another spelling of the same name. Its
        // second record is the only one of this learner with a control sound.
        archive.Store(TunedLesson("earlier", "петров  петя", "2026-12-20T10:00:00.000",
                                  {{kLowVoice, std::nullopt}, {kLowVoice, kD4}}));
        // Later than both of Петров's lessons, so a lookup that forgot the learner would answer
        // with this one.
        archive.Store(TunedLesson("other", "Иванова", "2026-12-22T10:00:00.000",
                                  {{kLowVoice, AcceptedControlSound{0, 0}}}));
        archive.Store(TunedLesson("untuned", "Сидоров", "2026-12-22T10:00:00.000",
                                  {{std::nullopt, std::nullopt}}));
    }
    LessonArchive reader = LessonArchive::OpenForReading(path, 1000);

    const RememberedTuning petrov = reader.Remembered(LearnerKey(" ПЕТРОВ петя"));
    EXPECT_EQ(petrov.voiceRange, kHighVoice);
    EXPECT_EQ(petrov.voiceRangeDate, "2026-12-21T10:00:00.000");
    // The later lesson accepted no control sound: the one before is remembered.
    EXPECT_EQ(petrov.controlSound, kD4);
    // Voice range and control sound are looked up separately, each with the date of its own
    // lesson, so the two may come from different days.
    EXPECT_EQ(petrov.controlSoundDate, "2026-12-20T10:00:00.000");

    // Two zeros are an accepted control sound like any other and must not be taken for "none".
    EXPECT_EQ(reader.Remembered(LearnerKey("Иванова")).controlSound, (AcceptedControlSound{0, 0}));
    // A learner who accepted nothing, one the archive has never seen, and an empty name. For
    // Remembered the empty key matches nobody, whereas Lessons("") lists everyone.
    for (const char* nothing : {"Сидоров", "Незнакомый", ""}) {
        SCOPED_TRACE(nothing);
        const RememberedTuning none = reader.Remembered(LearnerKey(nothing));
        EXPECT_FALSE(none.voiceRange);
        EXPECT_FALSE(none.controlSound);
    }
}

TEST(LessonArchiveTest, ReadingNeverCreatesNorMigrates) {
    TestFolder folder;
    const std::string path = folder.File("history.db");
    EXPECT_THROW(LessonArchive::OpenForReading(path, 100), SQLite::Exception);
    // SQLite would create a missing file if it were allowed to. Looking for remembered tuning must
    // not leave an empty archive behind.
    EXPECT_FALSE(std::filesystem::exists(path));

    // SQLite reads a file only when it is first needed, so OpenForReading has to look into the
    // database for the damage to show here and not at some later query.
    testing::WriteBytes(path, std::string(8192, 'x'));
    try {
        LessonArchive::OpenForReading(path, 100);
        FAIL() << "a damaged archive opened";
    } catch (const SQLite::Exception& e) {
        EXPECT_EQ(ArchiveFailureText(e, 100), "файл архива повреждён или не является базой данных");
    }
}

// An archive as the first version of the program left it, with one lesson.
void WriteFirstVersionArchive(const std::string& path) {
    // Written as plain SQL and not through LessonArchive, so that it keeps the old layout whatever
    // becomes of the class. The key 'old' has no archive id before it, and the records have no
    // columns for accepted tuning.
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE schema_version (version INTEGER NOT NULL);"
        "INSERT INTO schema_version VALUES (1);"
        "CREATE TABLE lessons (id INTEGER PRIMARY KEY, lesson_key TEXT NOT NULL UNIQUE,"
        " date_time TEXT NOT NULL, learner TEXT NOT NULL, learner_key TEXT NOT NULL,"
        " group_name TEXT NOT NULL, teacher TEXT NOT NULL, report_path TEXT);"
        "CREATE INDEX lessons_by_learner ON lessons (learner_key, date_time);"
        "CREATE TABLE records (lesson_id INTEGER NOT NULL REFERENCES lessons (id) ON DELETE "
        "CASCADE, position INTEGER NOT NULL, exercise TEXT NOT NULL, minutes TEXT NOT NULL,"
        " full_text TEXT NOT NULL, note TEXT NOT NULL, control INTEGER NOT NULL,"
        " exercise_type INTEGER NOT NULL, stat_values TEXT, PRIMARY KEY (lesson_id, position));"
        "INSERT INTO lessons VALUES (1, 'old', '2026-12-01T10:00:00.000', 'Петров', 'петров',"
        " '3А', 'Смирнова', '/отчёты/старый.rtf');"
        "INSERT INTO records VALUES (1, 0, 'Вертолёт', '2', 'Диапазон голоса: 220 - 600', '',"
        " 0, 24, '{\"kind\":5}');");
}

TEST(LessonArchiveTest, FirstVersionArchiveIsMigratedWithItsLessons) {
    TestFolder folder;
    const std::string path = folder.File("history.db");
    WriteFirstVersionArchive(path);
    // Looked at before any save: nothing remembered, and the file stays as it was.
    EXPECT_FALSE(LessonArchive::OpenForReading(path, 100).Remembered("петров").voiceRange);
    // Still 1 after the reading before it: only opening for writing migrates.
    EXPECT_EQ(LessonArchive::OpenForReading(path, 100).SchemaVersion(), 1);

    LessonArchive archive(path);
    EXPECT_EQ(archive.SchemaVersion(), LessonArchive::kSchemaVersion);
    std::vector<ArchivedLesson> lessons = archive.Lessons("петров");
    ASSERT_EQ(lessons.size(), 1u);
    // Its key now holds across workstations: this archive's own id before it.
    ASSERT_EQ(archive.OriginId().size(), 32u);
    // The stored 'old' turns into the 32 characters of the origin id, a space and "old".
    EXPECT_EQ(lessons[0].key, archive.OriginId() + " old");
    EXPECT_EQ(lessons[0].reportPath, "/отчёты/старый.rtf");
    ASSERT_EQ(lessons[0].records.size(), 1u);
    EXPECT_EQ(lessons[0].records[0].values, R"({"kind":5})");
    // The record's text does mention a voice range, but migration does not read tuning out of
    // texts: nothing counts as accepted.
    EXPECT_TRUE(lessons[0].records[0].tuning.Empty());

    // A tuning stored now shows that the migrated tables have the new columns and that they are
    // searched along with the old lesson.
    archive.Store(TunedLesson("new", "Петров", "2026-12-21T10:00:00.000", {{kLowVoice, kD4}}));
    EXPECT_EQ(archive.Lessons("петров").size(), 2u);
    EXPECT_EQ(archive.Remembered("петров").voiceRange, kLowVoice);
}

TEST(LessonArchiveTest, CollectedLessonIsKeyedByItsFirstRecord) {
    const std::vector<StatRecord> records = {{4, "Мельница", "2", "Порог: 10", "", false},
                                             {5, "Торт", "1", "Порог: 20", "молодец", true}};
    // Only the record with id 4 has values; the record with id 5 stays without, which gives it the
    // type -1 below.
    const std::map<int32_t, StatValues> values = {{4, {0, "2026-12-20T09:15:00.250", "{}", {}}}};
    const LessonHeader morning{"Петров", "3А", "Смирнова", "", "2026-12-20T09:40:00.000"};
    LessonHeader evening = morning;
    evening.now = "2026-12-20T18:00:00.000";

    const ArchivedLesson lesson = CollectLesson(records, values, morning);
    // The two headers differ only in their time of saving, so that time must not enter the key.
    // Otherwise each save of a lesson would make another one.
    EXPECT_EQ(lesson.key, CollectLesson(records, values, evening).key);
    EXPECT_EQ(lesson.dateTime, "2026-12-20T09:15:00.250");
    EXPECT_EQ(lesson.records[0].exerciseType, 0);
    EXPECT_EQ(lesson.records[1].exerciseType, -1);
    EXPECT_EQ(lesson.records[1].note, "молодец");
    EXPECT_TRUE(lesson.records[1].control);

    // A database without the side table: the first record itself keys the lesson.
    const ArchivedLesson old = CollectLesson(records, {}, morning);
    EXPECT_EQ(old.key, CollectLesson(records, {}, evening).key);
    // Another first record makes another lesson, even under the same header.
    EXPECT_NE(old.key, CollectLesson({records[1]}, {}, morning).key);
    // With no written time to go by, the lesson falls back on the time of saving.
    EXPECT_EQ(old.dateTime, morning.now);
}

}  // namespace
}  // namespace report

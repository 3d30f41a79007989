// The lesson archive: one lesson per lesson however often it is saved, its
// learners matched loosely, a versioned schema, and the copy from user_data.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <thread>

#include "LessonArchive.h"
#include "LessonArchiving.h"
#include "ReportTestSupport.h"

namespace report {
namespace {

using testing::TestFolder;

ArchivedLesson Lesson(const std::string& key, const std::string& learner,
                      std::vector<std::string> exercises, const std::string& reportPath = "") {
    ArchivedLesson lesson{key, "2026-12-20T10:00:00.000", learner, "3А", "Смирнова", reportPath,
                          {}};
    for (const std::string& exercise : exercises)
        lesson.records.push_back({exercise, "2", "Порог: 10", "", false, 0, R"({"kind":4})"});
    return lesson;
}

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

    const std::vector<ArchivedLesson> lessons = archive.Lessons("");
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0].learner, "Петров Петя");
    EXPECT_EQ(lessons[0].reportPath, "/отчёты/Петров.rtf");
    EXPECT_EQ(Exercises(lessons[0]), (std::vector<std::string>{"Мельница", "Торт"}));
    EXPECT_EQ(lessons[0].records[0].values, R"({"kind":4})");
    EXPECT_EQ(Exercises(lessons[1]), std::vector<std::string>{"Вертолёт"});
}

TEST(LessonArchiveTest, LearnersAreOneWhateverTheCaseAndSpacing) {
    TestFolder folder;
    LessonArchive archive(folder.File("history.db"));
    archive.Store(Lesson("a", "Иванова  Маша", {"Мельница"}));
    ArchivedLesson later = Lesson("b", " иванова МАША ", {"Торт"});
    later.dateTime = "2026-12-21T10:00:00.000";
    archive.Store(later);
    archive.Store(Lesson("c", "Ёлкин", {"Торт"}));

    const std::vector<LearnerEntry> learners = archive.Learners();
    ASSERT_EQ(learners.size(), 2u);
    const LearnerEntry& masha = learners[1].lessons == 2 ? learners[1] : learners[0];
    EXPECT_EQ(masha.lessons, 2);
    EXPECT_EQ(masha.name, " иванова МАША ");  // as written at the latest lesson
    EXPECT_EQ(archive.Lessons(masha.key).size(), 2u);
    EXPECT_EQ(LearnerKey("ИВАНОВА\tмаша"), LearnerKey("иванова маша"));
}

TEST(LessonArchiveTest, TwoCopiesArchivingTheSameLessonAtOnceKeepOne) {
    TestFolder folder;
    const std::string path = folder.File("history.db");
    auto save = [&] {
        for (int i = 0; i < 20; ++i)
            LessonArchive(path).Store(Lesson("same", "Петров", {"Мельница", "Торт"}));
    };
    std::thread first(save), second(save);
    first.join();
    second.join();
    const std::vector<ArchivedLesson> lessons = LessonArchive(path).Lessons("");
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].records.size(), 2u);
}

TEST(LessonArchiveTest, SchemaIsVersionedAndANewerOneIsRefused) {
    TestFolder folder;
    const std::string path = folder.File("history.db");
    EXPECT_EQ(LessonArchive(path).SchemaVersion(), LessonArchive::kSchemaVersion);
    SQLite::Database(path, SQLite::OPEN_READWRITE).exec("UPDATE schema_version SET version = 99");
    try {
        LessonArchive archive(path);
        FAIL() << "a newer archive opened";
    } catch (const SQLite::Exception& e) {
        EXPECT_EQ(ArchiveFailureText(e, 1000),
                  "ошибка базы данных: архив записан более новой версией программы");
    }
}

TEST(LessonArchiveTest, CollectedLessonIsKeyedByItsFirstRecord) {
    const std::vector<StatRecord> records = {{4, "Мельница", "2", "Порог: 10", "", false},
                                             {5, "Торт", "1", "Порог: 20", "молодец", true}};
    const std::map<int32_t, StatValues> values = {{4, {0, "2026-12-20T09:15:00.250", "{}"}}};
    const LessonHeader morning{"Петров", "3А", "Смирнова", "", "2026-12-20T09:40:00.000"};
    LessonHeader evening = morning;
    evening.now = "2026-12-20T18:00:00.000";

    const ArchivedLesson lesson = CollectLesson(records, values, morning);
    EXPECT_EQ(lesson.key, CollectLesson(records, values, evening).key);
    EXPECT_EQ(lesson.dateTime, "2026-12-20T09:15:00.250");
    EXPECT_EQ(lesson.records[0].exerciseType, 0);
    EXPECT_EQ(lesson.records[1].exerciseType, -1);
    EXPECT_EQ(lesson.records[1].note, "молодец");
    EXPECT_TRUE(lesson.records[1].control);

    // A database without the side table: the first record itself keys the lesson.
    const ArchivedLesson old = CollectLesson(records, {}, morning);
    EXPECT_EQ(old.key, CollectLesson(records, {}, evening).key);
    EXPECT_NE(old.key, CollectLesson({records[1]}, {}, morning).key);
    EXPECT_EQ(old.dateTime, morning.now);
}

}  // namespace
}  // namespace report

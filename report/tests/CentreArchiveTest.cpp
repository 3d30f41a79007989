// The centre's archive against a real PostgreSQL server the test starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTableWidget>
#include <memory>
#include <set>

#include "ArchiveImport.h"
#include "ArchiveKeptRecordings.h"
#include "ArchiveLocation.h"
#include "HistoryForm.h"
#include "LessonArchiving.h"
#include "LessonOutbox.h"
#include "MemoryKeptRecordings.h"
#include "PostgresServer.h"
#include "ReportTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// libpqxx 6.4 does not free libpq's error result when a connection is lost
// in the middle of a session (one small block per loss), which these tests cause.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpqxx-6.4.so\n"; }
#endif

namespace report {
namespace {

using testing::PostgresServer;
using testing::TestFolder;

// The key doubles as the day of January: "2" gives "written 2" on 2027-01-02. It therefore has to
// be a single digit from 1 to 9, and a higher key is a later lesson.
ArchivedLesson Lesson(const std::string& key, const std::string& learner) {
    ArchivedLesson lesson{
        "written " + key, "2027-01-0" + key + "T10:00:00", learner, "3А", "Смирнова", "", {}, ""};
    lesson.records.push_back({"Мельница", "2", "Порог: 10", "", false, 4, R"({"kind":4})", {}});
    return lesson;
}

// GoogleTest builds a new fixture for each test, so server, folder and settings do not carry over.
// Server() and Held() open a fresh connection at each call and so see what has been committed, not
// what some open archive object has in hand.
class CentreArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.CreateDatabase("centre");
        settings_.onServer = true;
        settings_.server = server_.ServerFor("centre");
    }

    LessonArchive Server() { return LessonArchive(ConnectToServer(settings_.server)); }

    // Answers the first column of the last row, or 0 when there is none. The temporary archive
    // lives to the end of the full expression, so its connection is still open while the callback
    // runs.
    int64_t Count(const std::string& sql) {
        int64_t count = 0;
        Server().Sql().Query(sql, {}, [&](const SqlRow& row) { count = row.Int(0); });
        return count;
    }

    int Held() {
        LessonArchive local(LocalArchive());
        return LessonOutbox(local).Count();
    }

    std::string LocalArchive() const { return folder_.File("history.db"); }

    // An empty answer does not prove that the lesson reached the server: a second lesson held
    // during the same outage gives it too. Tests that care check Held() or Count() as well.
    std::optional<ArchiveNotice> Keep(const ArchivedLesson& lesson) {
        return KeepLesson(lesson, settings_, LocalArchive(), 1000);
    }

    PostgresServer server_;
    TestFolder folder_;
    ArchiveSettings settings_;
};

TEST_F(CentreArchiveTest, SchemaIsMadeByAPlainRoleAndOwnedByTheCentre) {
    EXPECT_EQ(Server().SchemaVersion(), LessonArchive::kSchemaVersion);
    // Any therapist of the centre may migrate later: the tables are not the first one's.
    EXPECT_EQ(Count("SELECT count(*) FROM pg_tables WHERE schemaname = 'public' "
                    "AND tableowner <> 'orvena_centre'"),
              0);
    // Shows that ordinary rights were enough to make the schema; with a superuser the ownership
    // check above would say little.
    EXPECT_EQ(Count("SELECT count(*) FROM pg_roles WHERE rolname = 'therapist' AND rolsuper"), 0);
}

TEST_F(CentreArchiveTest, ThePreviousSchemaVersionIsMigratedWithItsLessons) {
    // Makes the schema at version 2 only. The temporary closes at the end of the statement, so the
    // rows below go into the old layout before Server() opens the archive again and migrates it.
    LessonArchive(ConnectToServer(settings_.server), 2);
    // The record refers to lesson 1, which relies on the serial key starting at 1 in a new
    // database. The values 220 and 600 are the ones expected back as the voice range.
    server_.AsAdmin("centre",
                    "INSERT INTO lessons (lesson_key, date_time, learner, learner_key, "
                    "group_name, teacher) VALUES ('written 1', '2026-12-01T10:00:00', 'Петров', "
                    "'петров', '3А', 'Смирнова');"
                    "INSERT INTO records VALUES (1, 0, 'Вертолёт', '2', 'Диапазон', '', 0, 24, "
                    "NULL, 220, 600, NULL, NULL)");
    LessonArchive archive = Server();
    EXPECT_EQ(archive.SchemaVersion(), LessonArchive::kSchemaVersion);
    const std::vector<ArchivedLesson> lessons = archive.Lessons("петров");
    ASSERT_EQ(lessons.size(), 1u);
    // The migration puts the archive's origin id in front of the old key, so "written 1" becomes
    // the id, a space and "written 1".
    EXPECT_EQ(lessons[0].key, archive.OriginId() + " written 1");
    ASSERT_EQ(lessons[0].records.size(), 1u);
    EXPECT_EQ(lessons[0].records[0].tuning.voiceRange, (AcceptedVoiceRange{220, 600}));
    EXPECT_EQ(Count("SELECT count(*) FROM learners WHERE learner_key = 'петров'"), 1);
    // A new lesson of the same learner joins the learner the migration made.
    archive.Store(Lesson("2", "ПЕТРОВ"));
    // "Петров" and "ПЕТРОВ" come down to the same learner key, so the two lessons must share one
    // learner_id.
    EXPECT_EQ(Count("SELECT count(DISTINCT learner_id) FROM lessons"), 1);
}

TEST_F(CentreArchiveTest, EightWorkstationsSavingAtOnceKeepEveryLessonOnceAndEachLearnerOnce) {
    // Separate processes give each writer its own connections, as real workstations have. Eight
    // writers of 100 lessons must leave 800 lessons and, at three a lesson, 2400 records. The
    // learners are numbered i % 20, so there are 20 of them, although odd and even workers spell
    // the names differently. Each even i is saved twice, the second time by "Иванова", which makes
    // 400 lessons hers.
    constexpr int kWriters = 8, kLessons = 100;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < kWriters; ++i) {
        // All writers use the same 100 lesson keys, so the expected 800 lessons depend on each
        // having a local archive file of its own.
        const std::string local = folder_.File("workstation" + std::to_string(i) + ".db");
        auto& writer = writers.emplace_back(std::make_unique<QProcess>());
        // The writer prints a failed save's notice to its error channel; forwarding puts it into
        // the test's output.
        writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer->start(ORVENA_ARCHIVE_WRITER, {QString::fromStdString(settings_.server.host),
                                              "centre", QString::fromStdString(local),
                                              QString::number(i), QString::number(kLessons)});
    }
    for (auto& writer : writers) {
        // Waits up to four minutes per writer. If the assertion ends the test early, destroying
        // the remaining QProcess objects kills their processes.
        ASSERT_TRUE(writer->waitForFinished(240000));
        EXPECT_EQ(writer->exitCode(), 0);
    }
    EXPECT_EQ(Count("SELECT count(*) FROM lessons"), kWriters * kLessons);
    EXPECT_EQ(Count("SELECT count(*) FROM records"), kWriters * kLessons * 3);
    EXPECT_EQ(Count("SELECT count(*) FROM learners"), 20);
    EXPECT_EQ(Count("SELECT count(DISTINCT learner_id) FROM lessons"), 20);
    // The second save of a lesson replaced the first.
    EXPECT_EQ(Count("SELECT count(*) FROM lessons WHERE teacher = 'Иванова'"),
              kWriters * kLessons / 2);
    EXPECT_EQ(Count("SELECT count(DISTINCT workstation) FROM lessons"), 1);  // one computer here
    const std::vector<LearnerEntry> learners = Server().Learners();
    ASSERT_EQ(learners.size(), 20u);
    // A learner's number comes up 5 times among a writer's 100 lessons, so eight writers give 40
    // lessons each.
    for (const LearnerEntry& learner : learners)
        EXPECT_EQ(learner.lessons, kWriters * kLessons / 20);
}

TEST_F(CentreArchiveTest, ALessonSavedWhileTheServerIsAwayReachesItOnceWhenItAnswers) {
    {
        // The server goes away in the middle of a save: nothing of it is kept there.
        LessonArchive connected = Server();
        // Stopped only after connecting, so it is Store on an open session that fails and not the
        // connecting; a connection lost this way must be reported as Unreachable too.
        server_.Stop();
        try {
            connected.Store(Lesson("1", "Петров"));
            ADD_FAILURE() << "stored on a stopped server";
        } catch (const ArchiveServerError& e) {
            EXPECT_EQ(e.kind(), ArchiveServerError::Kind::Unreachable);
        }
    }
    // The failed Store above went straight to the server and left nothing in the outbox, so the
    // two Keep calls here account for both lessons counted as held.
    const std::optional<ArchiveNotice> first = Keep(Lesson("1", "Петров"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->heldForServer);
    EXPECT_EQ(first->text, "сервер архива не отвечает (" + ServerName(settings_.server) +
                               "). Занятие сохранено на этом компьютере и будет отправлено на "
                               "сервер, когда он ответит");
    // Told once: the next lesson held says nothing.
    EXPECT_EQ(Keep(Lesson("2", "Сидоров")), std::nullopt);
    EXPECT_EQ(Held(), 2);
    // Held lessons are in the local history as well as in the outbox. An empty learner key asks
    // for the lessons of all learners.
    EXPECT_EQ(LessonArchive(LocalArchive()).Lessons("").size(), 2u);

    server_.Start();
    // Answers how many lessons were sent. The second call finds the outbox empty, so nothing is
    // sent twice.
    EXPECT_EQ(SendHeldLessons(settings_, LocalArchive()), 2);
    EXPECT_EQ(SendHeldLessons(settings_, LocalArchive()), 0);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM lessons"), 2);
    // Saved again with the server there: still that one lesson.
    EXPECT_EQ(Keep(Lesson("1", "Петров")), std::nullopt);
    EXPECT_EQ(Count("SELECT count(*) FROM lessons"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM records"), 2);
}

TEST_F(CentreArchiveTest, TheHistoryWindowShowsTheLearnersOfTheWholeCentre) {
    // Two workstations of their own (two archive files), one learner in common.
    const std::string other = folder_.File("other.db");
    ASSERT_EQ(KeepLesson(Lesson("1", "Петров Петя"), settings_, LocalArchive(), 1000),
              std::nullopt);
    // Differs from "Петров Петя" in case and by a doubled space, and comes from another archive
    // file, yet must count as the same learner.
    ArchivedLesson second = Lesson("2", "петров  петя");
    second.teacher = "Иванова";
    ASSERT_EQ(KeepLesson(second, settings_, other, 1000), std::nullopt);
    ASSERT_EQ(KeepLesson(Lesson("3", "Сидорова Аня"), settings_, other, 1000), std::nullopt);
    ASSERT_TRUE(WriteArchiveSettings(settings_, folder_.File("orvena.ini")));

    THistoryForm form(QString::fromStdString(LocalArchive()), nullptr, folder_.File("orvena.ini"));
    ASSERT_EQ(form.ListLearners->count(), 2);
    // By the name as written at the learner's latest lesson.
    EXPECT_EQ(form.ListLearners->item(0)->text(), "Сидорова Аня — 1");
    EXPECT_EQ(form.ListLearners->item(1)->text(), "петров  петя — 2");
    form.ChooseLearner(1);
    ASSERT_EQ(form.GridLessons->rowCount(), 2);
    // Row 1 is the later of the two lessons, the one of January 2. The cell holds the teacher and,
    // on a second line, the workstation.
    EXPECT_EQ(form.GridLessons->item(1, 2)->text().toStdString(), "Иванова\n" + WorkstationName());
}

// One way for the server to refuse a save. The arrange function may change the settings, the
// server or the process environment; being a plain function pointer, it accepts only lambdas
// without captures. The message is just the beginning of the expected notice, since the test
// compares it with StartsWith.
struct RefusalCase {
    const char* name;
    void (*arrange)(ArchiveSettings&, PostgresServer&);
    const char* message;
};

class CentreRefusalTest : public CentreArchiveTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CentreRefusalTest, IsToldInRussianAndTheLessonWaitsInTheOutbox) {
    GetParam().arrange(settings_, server_);
    const std::optional<ArchiveNotice> notice = Keep(Lesson("1", "Петров"));
    // Undoes the wrong_password case, whose change to the environment would otherwise last for the
    // whole process. It stands before the assertion because a failing ASSERT leaves the test at
    // once.
    setenv("PGPASSFILE", server_.PassFile().c_str(), 1);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->heldForServer);
    EXPECT_THAT(notice->text, ::testing::StartsWith(GetParam().message));
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(LessonArchive(LocalArchive()).Lessons("петров").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, CentreRefusalTest,
    ::testing::Values(RefusalCase{"wrong_password",
                                  [](ArchiveSettings&, PostgresServer& server) {
                                      // libpq looks up the password in the file this variable
                                      // names, so the settings themselves stay as they were.
                                      setenv("PGPASSFILE", server.PassFile(false).c_str(), 1);
                                  },
                                  "сервер архива не принял пароль пользователя «therapist»"},
                      RefusalCase{"unknown_database",
                                  [](ArchiveSettings& settings, PostgresServer&) {
                                      settings.server.database = "nosuch";
                                  },
                                  "на сервере архива нет базы данных «nosuch»"},
                      RefusalCase{"tls_refused",
                                  [](ArchiveSettings& settings, PostgresServer& server) {
                                      // libpq uses TLS over TCP only, not over a Unix socket, so
                                      // the server has to listen on loopback first. The settings
                                      // are then fetched again for the new address, and
                                      // verifiedTls is set last because that assignment replaces
                                      // the whole server entry.
                                      server.ListenOnLoopback();
                                      settings.server = server.ServerFor("centre");
                                      settings.server.verifiedTls = true;
                                  },
                                  "защищённое соединение (TLS) с сервером архива не установлено"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(CentreArchiveTest, ImportingALocalArchiveTwiceCopiesItOnce) {
    const std::string file = folder_.File("old-history.db");
    {
        // The block closes this archive before the same file is opened again as the source of the
        // import.
        LessonArchive old(file);
        for (const char* key : {"1", "2", "3"}) {
            // Lessons 1 and 2 belong to one learner and 3 to another. Only lesson 2 carries a
            // recording, so the import meets lessons both with and without one.
            ArchivedLesson lesson = Lesson(key, key[0] == '3' ? "Сидоров" : "Петров");
            if (key[0] == '2') {
                lesson.recordings = std::vector<ArchivedRecording>{testing::StoredForm(
                    testing::SpokenRecording({LearnerKey("Петров"), "", "", "Мама пришла?"}))};
            }
            old.Store(lesson);
        }
    }
    LessonArchive from(file), to = Server();
    const ImportCount first = ImportArchive(from, to);
    EXPECT_EQ(first.copied, 3);
    EXPECT_EQ(first.present, 0);
    // The recordings kept with a lesson go with it.
    const std::vector<KeptRecordingInfo> kept =
        ArchiveKeptRecordings(to).Recordings(LearnerKey("Петров"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].label, "Мама пришла?");
    // The recording's id is looked up in each archive separately, so the samples are compared
    // without expecting the import to keep the id.
    EXPECT_EQ(ArchiveKeptRecordings(to).Samples(kept[0].id),
              ArchiveKeptRecordings(from).Samples(
                  ArchiveKeptRecordings(from).Recordings(LearnerKey("Петров"))[0].id));

    // The IT person's command line, in a folder whose orvena.ini names the server.
    ASSERT_TRUE(WriteArchiveSettings(settings_, folder_.File("orvena.ini")));
    // The second import, done by the real program: all three lessons are on the server by now, so
    // it must report 0 copied and 3 present, and the counts below must not grow.
    QProcess command;
    command.setWorkingDirectory(QString::fromStdString(folder_.Path()));
    command.start(ORVENA_SESSREPORT, {"--import-archive", QString::fromStdString(file)});
    ASSERT_TRUE(command.waitForFinished(60000));
    EXPECT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();
    EXPECT_EQ(command.readAllStandardOutput().toStdString(),
              "Перенесено занятий: 0, уже были на сервере: 3.\n");
    EXPECT_EQ(Count("SELECT count(*) FROM lessons"), 3);
    EXPECT_EQ(Count("SELECT count(*) FROM learners"), 2);
}

}  // namespace
}  // namespace report

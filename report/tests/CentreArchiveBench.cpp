// The history window and saving against a generated centre archive, on a
// PostgreSQL server of its own and on the SQLite file, at several sizes:
// 200 learners with 50, 200 and 500 lessons each, ten records a lesson.
// centre_archive_bench [lessons per learner ...]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "ArchiveLocation.h"
#include "HistoryForm.h"
#include "LessonArchiving.h"
#include "PostgresServer.h"

namespace {

using report::ArchiveSql;

// The generator and the printed record count share these numbers: 50 lessons a learner make 200 *
// 50 * 10 = 100000 records.
constexpr int kLearners = 200;
constexpr int kRecordsPerLesson = 10;

// The same statements fill either engine: rows made by a recursive query.
void Generate(ArchiveSql& sql, int lessonsPerLearner) {
    report::SqlTransaction transaction(sql, report::SqlLock::Write);
    // Lessons go in first because the other two inserts select from them. The recursion yields 0
    // to $1 - 1, and i % $2 deals the lessons out to the learners in turn: with 50 lessons each,
    // learner 7 gets i = 7, 207 and so on up to 9807. Adding 1000000 keeps the fraction at seven
    // digits, so the dates sort as text in the order of i.
    sql.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < $1) "
        "INSERT INTO lessons (lesson_key, date_time, learner, learner_key, group_name, teacher, "
        "workstation) SELECT 'bench ' || i, '2026-01-01T10:00:00.' || (1000000 + i), "
        "'Ученик ' || (i % $2), 'ученик ' || (i % $2), '3А', 'Смирнова', 'bench@centre' FROM n",
        {int64_t{kLearners} * lessonsPerLearner, int64_t{kLearners}});
    // The learner's key serves as the id too, so one row per distinct key is enough and both
    // engines get the same ids.
    sql.Execute(
        std::string("INSERT INTO learners (learner_key, learner_id) SELECT DISTINCT "
                    "learner_key, learner_key FROM lessons"));
    // The cross join gives each lesson positions 0 to 9, the two exercises alternating. The
    // threshold is the lesson's id % 30, so it is the same within a lesson and varies from 0 to 29
    // between lessons.
    sql.Execute(
        "WITH RECURSIVE p(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM p WHERE k + 1 < $1) "
        "INSERT INTO records (lesson_id, position, exercise, minutes, full_text, note, control, "
        "exercise_type, stat_values) SELECT id, k, CASE WHEN k % 2 = 0 THEN 'Мельница' "
        "ELSE 'Торт' END, '2', 'Порог: 10', '', 0, 4, "
        "'{\"thresholds\":[{\"threshold\":' || (id % 30) || ',\"good\":3,\"bad\":1}]}' "
        "FROM lessons CROSS JOIN p",
        {int64_t{kRecordsPerLesson}});
    transaction.Commit();
}

// Nanoseconds divided by 1e6 keep the fraction of a millisecond that a whole-millisecond reading
// would lose.
double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Works on its own copy, so the caller's list keeps its order. The list must not be empty. The
// callers pass 5 or 21 runs, odd numbers, so the middle element (index 2 or 10) is the exact
// median and a single slow run hardly moves it.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Opening the window lists the learners and draws the first one's chart.
double WindowMs(const QString& localPath, const std::string& settingsPath) {
    // The form is built and destroyed inside the timed work, so closing it is part of each run.
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(
            Milliseconds([&] { report::THistoryForm form(localPath, nullptr, settingsPath); }));
    return Median(runs);
}

// Where the window's time on the server goes: the connection (with its
// schema check), the learners' list, one learner's lessons.
void PrintServerParts(const report::ArchiveServer& server) {
    std::vector<double> connect, learners, lessons;
    for (int i = 0; i < 5; ++i) {
        // The optional lets the connection be made inside the timed call and still serve the two
        // measurements after it. It ends with the round, so each round connects anew.
        std::optional<report::LessonArchive> archive;
        connect.push_back(Milliseconds([&] { archive.emplace(report::ConnectToServer(server)); }));
        std::string key;
        // front() needs at least one learner, which Generate has provided; the key feeds the next
        // measurement.
        learners.push_back(Milliseconds([&] { key = archive->Learners().front().key; }));
        lessons.push_back(Milliseconds([&] { archive->Lessons(key); }));
    }
    std::printf("    server: connect %.1f ms, learners %.1f ms, one learner's lessons %.1f ms\n",
                Median(connect), Median(learners), Median(lessons));
}

// The learner's name is one that Generate also writes, so these lessons go to somebody who already
// has a history. The number i makes the key: a different i is a different lesson.
report::ArchivedLesson SavedLesson(int i) {
    report::ArchivedLesson lesson{"written save " + std::to_string(i),
                                  "2027-01-01T10:00:00",
                                  "Ученик 7",
                                  "3А",
                                  "Смирнова",
                                  "",
                                  {},
                                  ""};
    for (int k = 0; k < kRecordsPerLesson; ++k)
        lesson.records.push_back({"Мельница", "2", "Порог: 10", "", false, 4, "{}", {}});
    return lesson;
}

// The whole save step as the report program runs it: the local copy, the
// connection to the server, its schema check, the lesson sent.
double SaveMs(const report::ArchiveSettings& settings, const std::string& localPath) {
    std::vector<double> runs;
    for (int i = 0; i < 21; ++i)
        runs.push_back(
            Milliseconds([&] { report::KeepLesson(SavedLesson(i), settings, localPath, 5000); }));
    return Median(runs);
}

// Only the lesson's statements, on a connection already open.
double StoreMs(report::LessonArchive& archive) {
    std::vector<double> runs;
    // Numbers 100 to 120 keep clear of the 0 to 20 used by SaveMs, so these are new lessons and
    // not replacements of those it sent.
    for (int i = 0; i < 21; ++i)
        runs.push_back(Milliseconds([&] { archive.Store(SavedLesson(100 + i)); }));
    return Median(runs);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is built, since that is when Qt picks its platform plugin;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes = {50, 200, 500};
    // Sizes given on the command line replace the default list instead of adding to it.
    if (argc > 1) sizes.assign({});
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));

    report::testing::PostgresServer server;
    std::printf(
        "lessons/learner  records   window PG ms  window file ms  save PG ms  (of it store)  "
        "save file ms\n");
    for (const int size : sizes) {
        // Each size has its own database and temporary folder, so no measurement meets the rows of
        // an earlier size.
        const std::string database = "bench" + std::to_string(size);
        server.CreateDatabase(database);
        QTemporaryDir folder;
        const std::string file = folder.filePath("history.db").toStdString();
        const std::string serverIni = folder.filePath("server.ini").toStdString();
        const std::string localIni = folder.filePath("local.ini").toStdString();
        report::ArchiveSettings settings;
        settings.onServer = true;
        settings.server = server.ServerFor(database);
        report::WriteArchiveSettings(settings, serverIni);
        report::WriteArchiveSettings(report::ArchiveSettings{}, localIni);
        {
            // The block closes both filling connections before any timing starts.
            report::LessonArchive onServer(report::ConnectToServer(settings.server));
            Generate(onServer.Sql(), size);
            // Refreshes the planner's statistics after the bulk insert; without it the timings
            // could reflect a plan chosen on poor row estimates.
            onServer.Sql().Execute("ANALYZE");
            report::LessonArchive local(file);
            Generate(local.Sql(), size);
            local.Sql().Execute("ANALYZE");
        }
        // The windows are timed before the saves, while the archives hold just the generated rows.
        const double windowPg = WindowMs(QString::fromStdString(file), serverIni);
        const double windowFile = WindowMs(QString::fromStdString(file), localIni);
        const double savePg = SaveMs(settings, file);
        const double saveFile = SaveMs(report::ArchiveSettings{}, file);
        report::LessonArchive open(report::ConnectToServer(settings.server));
        const double storePg = StoreMs(open);
        std::printf("%15d  %8d  %12.1f  %14.1f  %10.1f  %13.1f  %12.1f\n", size,
                    kLearners * size * kRecordsPerLesson, windowPg, windowFile, savePg, storePg,
                    saveFile);
        PrintServerParts(settings.server);
        // Output to a pipe or file is buffered, so without this a finished size might not show
        // until much later in a long run.
        std::fflush(stdout);
    }
    return 0;
}

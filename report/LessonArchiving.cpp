/*
 * Copies a lesson from its own database into the local archive and, when the settings ask for it,
 * on to the server. ArchiveLessonTo gathers records, values and kept recordings into one
 * ArchivedLesson, and KeepLesson stores that locally before any network work, then puts its key in
 * the outbox and sends all that is held. The key grows on the way: the lesson's own part comes
 * first, and KeepLesson puts the archive's id in front. SendHeldLessons runs the same sending
 * without a new lesson. Database and server failures come back as notices or a zero count instead
 * of exceptions.
 */
#include "LessonArchiving.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <pwd.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSysInfo>

#include "ArchiveLocation.h"
#include "LessonOutbox.h"

namespace report {
namespace {

// Joins the day and a SHA-1 of three texts of the record. A time of "2024-05-01T10:20:00" gives
// "record 2024-05-01 " and the hash, so saving again that day finds the same key, while a save on
// another day makes a new one.
std::string FirstRecordKey(const StatRecord& first, const std::string& now) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const std::string* part : {&first.exerciseText, &first.timer, &first.fullText}) {
        hash.addData(QByteArray::fromStdString(*part));
        // The zero byte ends each part, so "ab" + "c" and "a" + "bc" hash differently.
        hash.addData(QByteArrayView("\0", 1));
    }
    return "record " + now.substr(0, 10) + " " + hash.result().toHex().toStdString();
}

// Built from pointer and length, so zero bytes inside the blob survive; the copy is needed because
// SQLite's pointer is valid only until the next step.
std::string BlobOf(const SQLite::Column& column) {
    return std::string(static_cast<const char*>(column.getBlob()),
                       static_cast<size_t>(column.getBytes()));
}

}  // namespace

ArchivedLesson CollectLesson(const std::vector<StatRecord>& records,
                             const std::map<int32_t, StatValues>& values,
                             const LessonHeader& header) {
    ArchivedLesson lesson;
    lesson.learner = header.learner;
    lesson.group = header.group;
    lesson.teacher = header.teacher;
    lesson.reportPath = header.reportPath;
    lesson.dateTime = header.now;
    for (const StatRecord& record : records) {
        ArchivedRecord archived;
        archived.exercise = record.exerciseText;
        archived.minutes = record.timer;
        archived.fullText = record.fullText;
        archived.note = record.note;
        archived.control = record.control;
        // A record with no entry in `values` is still archived, with these three fields left at
        // their defaults.
        if (const auto found = values.find(record.id); found != values.end()) {
            archived.exerciseType = found->second.exerciseType;
            archived.values = found->second.values;
            archived.tuning = found->second.tuning;
        }
        lesson.records.push_back(std::move(archived));
    }
    // The key stays unset here; ArchiveLessonTo supplies it from the first kept recording.
    if (records.empty()) return lesson;
    const auto first = values.find(records.front().id);
    if (first != values.end() && !first->second.writtenAt.empty()) {
        // The leading word keeps the kinds of key apart: "written", "record" and "kept" can never
        // collide, even for equal times.
        lesson.key = "written " + first->second.writtenAt;
        // A lesson saved again hours later keeps the time it was held, not the time of the save.
        lesson.dateTime = first->second.writtenAt;
    } else {
        lesson.key = FirstRecordKey(records.front(), header.now);
    }
    return lesson;
}

std::vector<ArchivedRecording> ReadKeptRecordings(const std::string& databasePath,
                                                  std::string* firstKeptAt) {
    std::vector<ArchivedRecording> recordings;
    SQLite::Database db(databasePath, SQLite::OPEN_READONLY, ReportDatabase::kBusyTimeoutMs);
    if (!db.tableExists("kept_recordings")) return recordings;
    // The column numbers below follow the order of this list, so a column added in the middle
    // shifts all after it.
    SQLite::Statement query(db,
                            "SELECT written_at, exercise, label, box, sample_rate, sample_count, "
                            "step_ms, loudness_threshold_db, voice_low, voice_high, samples_flac, "
                            "pitch_hz, loudness_db FROM kept_recordings ORDER BY id");
    while (query.executeStep()) {
        // The list is empty only on the first row, since each row is pushed at the end of the
        // loop. With no rows `firstKeptAt` is left untouched.
        if (firstKeptAt && recordings.empty()) *firstKeptAt = query.getColumn(0).getString();
        ArchivedRecording recording;
        KeptRecordingInfo& info = recording.info;
        info.exercise = query.getColumn(1).getString();
        info.label = query.getColumn(2).getString();
        info.box = query.getColumn(3).getInt();
        info.sampleRate = query.getColumn(4).getInt();
        info.sampleCount = query.getColumn(5).getInt64();
        recording.stepMs = query.getColumn(6).getDouble();
        info.loudnessThresholdDb = query.getColumn(7).getDouble();
        info.rangeLowHz = query.getColumn(8).getInt();
        info.rangeHighHz = query.getColumn(9).getInt();
        recording.flac = BlobOf(query.getColumn(10));
        recording.pitch = BlobOf(query.getColumn(11));
        recording.loudness = BlobOf(query.getColumn(12));
        recordings.push_back(std::move(recording));
    }
    return recordings;
}

std::string WorkstationName() {
    // getpwuid answers null for a user id without an account entry, which gives "?@computer".
    const passwd* user = getpwuid(getuid());
    return std::string(user ? user->pw_name : "?") + "@" +
           QSysInfo::machineHostName().toStdString();
}

std::optional<ArchiveNotice> KeepLesson(ArchivedLesson lesson, const ArchiveSettings& settings,
                                        const std::string& archivePath, int busyTimeoutMs) {
    // Declared outside the try block so that the archive opened there stays open for the outbox
    // below.
    std::optional<LessonArchive> local;
    try {
        local.emplace(archivePath, busyTimeoutMs);
        // Lessons of several computers meet on one server, where two may share a written time; the
        // id in front keeps their keys apart.
        lesson.key = local->OriginId() + " " + lesson.key;
        lesson.workstation = WorkstationName();
        // The local copy comes before any contact with the server, so a failure there cannot cost
        // the lesson.
        local->Store(lesson);
        if (!settings.onServer) return std::nullopt;
    } catch (const SQLite::Exception& e) {
        return ArchiveNotice{ArchiveFailureText(e, busyTimeoutMs), false};
    }
    LessonOutbox outbox(*local);
    bool firstHeld = false;
    try {
        // Counted before Hold, because afterwards the outbox holds at least this lesson. With two
        // already waiting, the count is 2 and a failure below stays silent.
        firstHeld = outbox.Count() == 0;
        outbox.Hold(lesson.key);
        LessonArchive server(ConnectToServer(settings.server));
        // Sends this lesson together with those left from earlier failures.
        outbox.SendTo(server);
        KeepConnection(settings.server, server.TakeSql());  // for a second save
        return std::nullopt;
    } catch (const std::exception& e) {
        if (!firstHeld) return std::nullopt;  // told when the first lesson was held
        return ArchiveNotice{ArchiveFailureText(e, busyTimeoutMs) +
                                 ". Занятие сохранено на этом компьютере и будет отправлено "
                                 "на сервер, когда он ответит",
                             true};
    }
}

std::optional<ArchiveNotice> ArchiveLessonTo(const ArchiveSettings& settings,
                                             const std::string& databasePath,
                                             const std::string& archivePath,
                                             const LessonHeader& header, int busyTimeoutMs) {
    ArchivedLesson lesson;
    std::string firstKeptAt;
    try {
        ReportDatabase database(databasePath);
        lesson = CollectLesson(database.ReadAllRecords(), database.ReadAllValues(), header);
        lesson.recordings = ReadKeptRecordings(databasePath, &firstKeptAt);
    } catch (const SQLite::Exception& e) {
        return ArchiveNotice{
            "не удалось прочитать статистику занятия (" + std::string(e.what()) + ")", false};
    }
    // Without records the first kept recording gives both key and date, as in "kept
    // 2024-05-01T10:20:00"; with neither there is nothing to archive.
    if (lesson.records.empty()) {
        if (lesson.recordings->empty()) return std::nullopt;
        lesson.key = "kept " + firstKeptAt;
        lesson.dateTime = firstKeptAt;
    }
    return KeepLesson(std::move(lesson), settings, archivePath, busyTimeoutMs);
}

// Relies on default-built ArchiveSettings leaving `onServer` off, so only the text of the notice
// matters.
std::optional<std::string> ArchiveLesson(const std::string& databasePath,
                                         const std::string& archivePath, const LessonHeader& header,
                                         int busyTimeoutMs) {
    const std::optional<ArchiveNotice> notice =
        ArchiveLessonTo(ArchiveSettings{}, databasePath, archivePath, header, busyTimeoutMs);
    if (!notice) return std::nullopt;
    return notice->text;
}

int SendHeldLessons(const ArchiveSettings& settings, const std::string& archivePath,
                    int busyTimeoutMs) {
    if (!settings.onServer) return 0;
    try {
        // Connecting comes before the look at the local file, so the connection is kept for the
        // next save even when nothing is held.
        LessonArchive server(ConnectToServer(settings.server));
        int sent = 0;
        if (QFileInfo::exists(QString::fromStdString(archivePath))) {
            LessonArchive local(archivePath, busyTimeoutMs);
            sent = LessonOutbox(local).SendTo(server);
        }
        KeepConnection(settings.server, server.TakeSql());
        return sent;
    } catch (const std::exception&) {
        // The count is lost on failure: if the third of five lessons fails, two have left the
        // outbox and the answer is still 0.
        return 0;  // still away: the next save tries again
    }
}

}  // namespace report

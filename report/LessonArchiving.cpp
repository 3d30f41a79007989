/*
 * Gathers the lesson's records and their side values into one ArchivedLesson and stores it in the
 * archive, turning database errors into Russian text for the caller. ArchiveLesson reads both
 * tables, has CollectLesson join them by record id and pick the lesson's key, then passes the
 * result to LessonArchive. The key decides whether a later save replaces the archived lesson or
 * adds another.
 */
#include "LessonArchiving.h"

#include <SQLiteCpp/Exception.h>

#include <QCryptographicHash>

namespace report {
namespace {

// The key holds the day and a SHA-1 over the first record, such as "record 2026-12-21 " and 40 hex
// digits. Saving again on the same day finds the same lesson; on another day the key differs.
std::string FirstRecordKey(const StatRecord& first, const std::string& now) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const std::string* part : {&first.exerciseText, &first.timer, &first.fullText}) {
        hash.addData(QByteArray::fromStdString(*part));
        // The zero byte ends each part, so "ab" + "c" and "a" + "bc" hash differently. The length
        // is given because a bare literal would be read as empty.
        hash.addData(QByteArrayView("\0", 1));
    }
    return "record " + now.substr(0, 10) + " " + hash.result().toHex().toStdString();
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
        // A record without a side row is still archived; it keeps exerciseType -1 and empty
        // values.
        if (const auto found = values.find(record.id); found != values.end()) {
            archived.exerciseType = found->second.exerciseType;
            archived.values = found->second.values;
            archived.tuning = found->second.tuning;
        }
        lesson.records.push_back(std::move(archived));
    }
    // An empty lesson leaves with an empty key, since front() below needs a record.
    if (records.empty()) return lesson;
    const auto first = values.find(records.front().id);
    if (first != values.end() && !first->second.writtenAt.empty()) {
        lesson.key = "written " + first->second.writtenAt;
        lesson.dateTime = first->second.writtenAt;
    } else {
        lesson.key = FirstRecordKey(records.front(), header.now);
    }
    return lesson;
}

std::optional<std::string> ArchiveLesson(const std::string& databasePath,
                                         const std::string& archivePath, const LessonHeader& header,
                                         int busyTimeoutMs) {
    ArchivedLesson lesson;
    try {
        ReportDatabase database(databasePath);
        lesson = CollectLesson(database.ReadAllRecords(), database.ReadAllValues(), header);
    } catch (const SQLite::Exception& e) {
        return "не удалось прочитать статистику занятия (" + std::string(e.what()) + ")";
    }
    // Leaves before the archive is opened, because opening it would create the file.
    if (lesson.records.empty()) return std::nullopt;
    try {
        LessonArchive(archivePath, busyTimeoutMs).Store(lesson);
    } catch (const SQLite::Exception& e) {
        return ArchiveFailureText(e, busyTimeoutMs);
    }
    return std::nullopt;
}

}  // namespace report

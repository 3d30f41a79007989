#include "ArchiveExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace report {
namespace {

constexpr const char* kBom = "\xEF\xBB\xBF";

// A spreadsheet takes a field that starts with one of these for a formula
// and may run it: such a field gets an apostrophe in front, so it stays text.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// RFC 4180: every field quoted, quotes doubled; line breaks stay inside.
std::string CsvField(const std::string& text) {
    std::string field = "\"";
    if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos) field += '\'';
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        row += CsvField(fields[i]);
    }
    return row + "\r\n";
}

// "2026-12-20T10:00:00.000" as "2026-12-20 10:00"; a shorter stored text
// gives what it has.
std::string ExportedDate(const std::string& dateTime) {
    std::string date = dateTime.substr(0, 10);
    if (dateTime.size() > 11) date += " " + dateTime.substr(11, 5);
    return date;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

QJsonObject RecordJson(const ArchivedRecord& record) {
    QJsonObject json{{QStringLiteral("exercise"), Text(record.exercise)},
                     {QStringLiteral("minutes"), Text(record.minutes)},
                     {QStringLiteral("control"), record.control},
                     {QStringLiteral("results"), Text(record.fullText)},
                     {QStringLiteral("note"), Text(record.note)}};
    if (record.exerciseType >= 0) json.insert(QStringLiteral("exerciseType"), record.exerciseType);
    const QJsonDocument values = QJsonDocument::fromJson(QByteArray::fromStdString(record.values));
    json.insert(QStringLiteral("values"),
                values.isObject() ? QJsonValue(values.object()) : QJsonValue());
    // What the tuning dialogs had accepted when the record was written.
    if (const auto& range = record.tuning.voiceRange)
        json.insert(QStringLiteral("voiceRangeAccepted"),
                    QJsonObject{{QStringLiteral("low"), range->low},
                                {QStringLiteral("high"), range->high}});
    if (const auto& sound = record.tuning.controlSound)
        json.insert(QStringLiteral("controlSoundAccepted"),
                    QJsonObject{{QStringLiteral("note"), sound->note},
                                {QStringLiteral("deviation"), sound->deviation}});
    return json;
}

}  // namespace

std::string ArchiveCsv(const std::vector<ArchivedLesson>& lessons) {
    std::string csv = kBom;
    csv += CsvRow({"Дата", "Обучающийся", "Класс/группа", "Преподаватель", "Упражнение",
                   "Время (мин.)", "Контрольный срез", "Результаты", "Примечания", "Тип упражнения",
                   "Показатели", "Рабочее место"});
    for (const ArchivedLesson& lesson : lessons) {
        const std::string date = ExportedDate(lesson.dateTime);
        for (const ArchivedRecord& record : lesson.records) {
            csv +=
                CsvRow({date, lesson.learner, lesson.group, lesson.teacher, record.exercise,
                        record.minutes, record.control ? "да" : "нет", record.fullText, record.note,
                        record.exerciseType >= 0 ? std::to_string(record.exerciseType) : "",
                        record.values, lesson.workstation});
        }
    }
    return csv;
}

std::string ArchiveJson(const std::vector<ArchivedLesson>& lessons) {
    QJsonArray array;
    for (const ArchivedLesson& lesson : lessons) {
        QJsonArray records;
        for (const ArchivedRecord& record : lesson.records) records.append(RecordJson(record));
        array.append(QJsonObject{{QStringLiteral("dateTime"), Text(lesson.dateTime)},
                                 {QStringLiteral("learner"), Text(lesson.learner)},
                                 {QStringLiteral("group"), Text(lesson.group)},
                                 {QStringLiteral("teacher"), Text(lesson.teacher)},
                                 {QStringLiteral("workstation"), Text(lesson.workstation)},
                                 {QStringLiteral("report"), Text(lesson.reportPath)},
                                 {QStringLiteral("records"), records}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("lessons"), array}})
        .toJson(QJsonDocument::Indented)
        .toStdString();
}

}  // namespace report

/*
 * Builds the whole export in memory as one UTF-8 string, either CSV or JSON. The CSV needs two
 * passes over the lessons: the first finds which indicator columns are needed, the second writes
 * one row per record with the lesson's own fields repeated in each. A lesson without records
 * therefore leaves no trace in the CSV, while the JSON still lists it with an empty array. Dates
 * and numbers are reshaped for reading in the CSV only; the JSON carries the stored date text
 * unchanged.
 */
#include "ArchiveExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>

#include "ProgressSeries.h"

namespace report {
namespace {

constexpr const char* kBom = "\xEF\xBB\xBF";

// A spreadsheet takes a field that starts with one of these for a formula
// and may run it: such a field gets an apostrophe in front, so it stays text.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// RFC 4180: every field quoted, quotes doubled; line breaks stay inside.
std::string CsvField(const std::string& text) {
    std::string field = "\"";
    // The empty check must come first, since front() on an empty string is undefined. The text
    // =1+"a" leaves here as "'=1+""a""" with the apostrophe inside the quotes.
    if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos) field += '\'';
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

// An empty field is still written as a pair of quotes, so later fields keep their column. The last
// row ends with a line break too.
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
    // The size test keeps substr(11) from throwing on a bare date of 10 characters, and avoids a
    // trailing blank when only the "T" follows it.
    if (dateTime.size() > 11) date += " " + dateTime.substr(11, 5);
    return date;
}

// Reads the bytes as UTF-8, matching toStdString() on the way out, so Cyrillic survives the round
// trip.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// As a Russian spreadsheet reads a number: "2,5", no thousands blank.
std::string CsvNumber(double value) {
    // Ten significant digits hide binary rounding: 0.1 + 0.2 gives "0,3". The decimal comma is
    // also the field separator, so the result has to pass through CsvField.
    QLocale russian(QLocale::Russian);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    return russian.toString(value, 'g', 10).toStdString();
}

// The indicators any of the records has, in the charts' order.
std::vector<std::string> UsedIndicators(const std::vector<ArchivedLesson>& lessons) {
    std::vector<std::string> used;
    for (const ArchivedLesson& lesson : lessons) {
        for (const ArchivedRecord& record : lesson.records) {
            for (const Indicator& indicator : RecordIndicators(record)) {
                if (std::find(used.begin(), used.end(), indicator.name) == used.end())
                    used.push_back(indicator.name);
            }
        }
    }
    // The names were gathered in the order met; walking IndicatorNames() puts them in chart order.
    // If the records have C, then A, and the charts list A, B, C, the columns are A, C. A name the
    // charts don't list gets no column.
    std::vector<std::string> ordered;
    for (const std::string& name : IndicatorNames()) {
        if (std::find(used.begin(), used.end(), name) != used.end()) ordered.push_back(name);
    }
    return ordered;
}

// The record's value under each name, empty where it has none.
std::vector<std::string> IndicatorFields(const ArchivedRecord& record,
                                         const std::vector<std::string>& names) {
    // One slot per column, filled by position, keeps the row as wide as the header. For names A,
    // B, C and a record with only B = 2.5 the result is "", "2,5", "".
    std::vector<std::string> fields(names.size());
    for (const Indicator& indicator : RecordIndicators(record)) {
        const auto at = std::find(names.begin(), names.end(), indicator.name);
        if (at != names.end()) fields[at - names.begin()] = CsvNumber(indicator.value);
    }
    return fields;
}

QJsonObject RecordJson(const ArchivedRecord& record) {
    QJsonObject json{{QStringLiteral("exercise"), Text(record.exercise)},
                     {QStringLiteral("minutes"), Text(record.minutes)},
                     {QStringLiteral("control"), record.control},
                     {QStringLiteral("results"), Text(record.fullText)},
                     {QStringLiteral("note"), Text(record.note)}};
    // A negative type means that none is known, so the key is left out; 0 is a real type and is
    // written.
    if (record.exerciseType >= 0) json.insert(QStringLiteral("exerciseType"), record.exerciseType);
    // The stored values are themselves JSON text, parsed here so that they nest as an object
    // instead of an escaped string. Text that doesn't parse, or holds something other than an
    // object, gives null, and the key is present either way.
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
    // Chosen over all lessons before the first row is written, because every row must have the
    // same columns as the header.
    const std::vector<std::string> indicators = UsedIndicators(lessons);
    std::vector<std::string> header = {
        "Дата",         "Обучающийся",      "Класс/группа", "Преподаватель", "Упражнение",
        "Время (мин.)", "Контрольный срез", "Результаты",   "Примечания",    "Тип упражнения"};
    header.insert(header.end(), indicators.begin(), indicators.end());
    header.push_back("Рабочее место");
    // The mark stands before the first quote, outside CsvField, as it counts as a byte-order mark
    // only at the very start.
    std::string csv = kBom + CsvRow(header);
    for (const ArchivedLesson& lesson : lessons) {
        const std::string date = ExportedDate(lesson.dateTime);
        for (const ArchivedRecord& record : lesson.records) {
            // The order must follow the ten fixed headings above. With two indicators a row has 10
            // + 2 + 1 = 13 fields, the workstation last.
            std::vector<std::string> row = {
                date,
                lesson.learner,
                lesson.group,
                lesson.teacher,
                record.exercise,
                record.minutes,
                record.control ? "да" : "нет",
                record.fullText,
                record.note,
                record.exerciseType >= 0 ? std::to_string(record.exerciseType) : ""};
            const std::vector<std::string> values = IndicatorFields(record, indicators);
            row.insert(row.end(), values.begin(), values.end());
            row.push_back(lesson.workstation);
            csv += CsvRow(row);
        }
    }
    return csv;
}

std::string ArchiveJson(const std::vector<ArchivedLesson>& lessons) {
    QJsonArray array;
    for (const ArchivedLesson& lesson : lessons) {
        QJsonArray records;
        // Filled before the lesson's object is built, since that object takes the array by value.
        for (const ArchivedRecord& record : lesson.records) records.append(RecordJson(record));
        array.append(QJsonObject{{QStringLiteral("dateTime"), Text(lesson.dateTime)},
                                 {QStringLiteral("learner"), Text(lesson.learner)},
                                 {QStringLiteral("group"), Text(lesson.group)},
                                 {QStringLiteral("teacher"), Text(lesson.teacher)},
                                 {QStringLiteral("workstation"), Text(lesson.workstation)},
                                 {QStringLiteral("report"), Text(lesson.reportPath)},
                                 {QStringLiteral("records"), records}});
    }
    // The top level is an object even when there are no lessons; "lessons" is then an empty array.
    return QJsonDocument(QJsonObject{{QStringLiteral("lessons"), array}})
        .toJson(QJsonDocument::Indented)
        .toStdString();
}

}  // namespace report

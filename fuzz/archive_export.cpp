// Lessons of any text: the CSV export read back by a plain RFC 4180 reader
// gives every field as it was (the numbers as their indicator columns), one
// row per record, and the JSON export read
// back gives the lessons' texts as Qt keeps them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ArchiveExport.h"
#include "FuzzFile.h"

namespace {

using report::ArchivedLesson;
using report::ArchivedRecord;

std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::exchange(field, {}));
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(std::exchange(field, {}));
            rows.emplace_back();
            ++i;
        } else {
            std::abort();  // every field is quoted
        }
    }
    if (quoted || !field.empty() || !rows.back().empty()) std::abort();
    rows.pop_back();
    return rows;
}

// A field a spreadsheet would take for a formula comes back behind an apostrophe.
std::string AsCsvShowsIt(const std::string& text) {
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
    return formula ? "'" + text : text;
}

std::string AsQtKeepsIt(const std::string& text) {
    return QString::fromStdString(text).toStdString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> p =
        fuzz::NulSeparatedParts(std::string_view(reinterpret_cast<const char*>(data), size), 9);
    ArchivedRecord record{p[4], p[5], p[6], p[7], !p[8].empty(), 3, p[8], {}};
    const ArchivedLesson lesson{"1", p[0], p[1], p[2], p[3], "", {record, record}};

    const std::string csv = report::ArchiveCsv({lesson});
    if (csv.rfind("\xEF\xBB\xBF", 0) != 0) std::abort();
    const auto rows = ReadCsv(std::string_view(csv).substr(3));
    if (rows.size() != 3) std::abort();
    for (size_t row = 1; row < rows.size(); ++row) {
        const std::vector<std::string>& r = rows[row];
        if (r.size() != rows[0].size() || r[1] != AsCsvShowsIt(p[1]) ||
            r[2] != AsCsvShowsIt(p[2]) || r[3] != AsCsvShowsIt(p[3]) ||
            r[4] != AsCsvShowsIt(p[4]) || r[5] != AsCsvShowsIt(p[5]) ||
            r[7] != AsCsvShowsIt(p[6]) || r[8] != AsCsvShowsIt(p[7]) ||
            r[6] != (record.control ? "да" : "нет") || !r.back().empty() ||
            r[0].size() > 17)  // "yyyy-MM-dd hh:mm", behind an apostrophe at most
            std::abort();
        for (const std::string& field : r) {
            if (!field.empty() && std::string_view("=+-@").find(field[0]) != std::string_view::npos)
                std::abort();  // a spreadsheet would run it
        }
    }

    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromStdString(report::ArchiveJson({lesson})));
    const QJsonObject read = json.object()["lessons"].toArray()[0].toObject();
    if (read["dateTime"].toString().toStdString() != AsQtKeepsIt(p[0]) ||
        read["learner"].toString().toStdString() != AsQtKeepsIt(p[1]) ||
        read["teacher"].toString().toStdString() != AsQtKeepsIt(p[3]) ||
        read["records"].toArray().size() != 2 ||
        read["records"].toArray()[0].toObject()["note"].toString().toStdString() !=
            AsQtKeepsIt(p[7]))
        std::abort();
    return 0;
}

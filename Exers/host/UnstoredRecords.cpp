/*
 * Formats the records as one UTF-8 text in memory, then writes it to a time-stamped file in a
 * single call. The path comes back only when that write reports success.
 */
#include "host/UnstoredRecords.h"

#include <QDateTime>
#include <sstream>

#include "platform/system/FileWrite.h"

namespace vox {
namespace {

std::string TextOr(const std::optional<std::string>& text, const char* absent) {
    return text ? *text : absent;
}

void WriteRecord(std::ostream& out, const StatisticsRecord& record) {
    out << "Упражнение: " << TextOr(record.exerciseText, "—") << "\n"
        << "Время, мин: " << TextOr(record.timer, "—") << "\n"
        << "Контрольный срез: " << (record.isGtest ? "да" : "нет") << "\n";
    // Without a note the whole line is left out, while a missing exercise text or timer shows as a
    // dash.
    if (record.note) out << "Примечание: " << *record.note << "\n";
    out << TextOr(record.fullText, "") << "\n\n";
}

}  // namespace

std::optional<std::string> SaveRecordsAsText(const std::vector<StatisticsRecord>& records,
                                             const std::filesystem::path& reportFolder) {
    const QDateTime now = QDateTime::currentDateTime();
    const std::string stamp = now.toString("yyyy-MM-dd HH-mm-ss").toStdString();
    // For reportFolder "lesson/sessreport" the file lands in "lesson"; a trailing slash would make
    // parent_path() return the report folder itself.
    const std::filesystem::path path =
        reportFolder.parent_path() / ("Статистика занятия " + stamp + ".txt");
    std::ostringstream out;
    out << "Статистика занятия " << now.toString("dd.MM.yyyy HH:mm").toStdString()
        << ", не записанная в базу sessreport\\user_data\n\n";
    for (const StatisticsRecord& record : records) WriteRecord(out, record);
    if (!platform::WriteFileWhole(path.string(), out.str())) return std::nullopt;
    return path.string();
}

}  // namespace vox

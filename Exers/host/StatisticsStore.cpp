#include "host/StatisticsStore.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cstring>

#include "platform/system/CodePage.h"
#include "platform/system/MessageService.h"
#include "platform/system/Paths.h"
#include "platform/system/Process.h"

namespace vox {
namespace {

constexpr const char* kDatabasePath = "sessreport\\user_data";
constexpr const char* kReportProgram = "sessreport\\sessreport.exe";
constexpr int kKeyWidth = 4;
constexpr int kShortText = 40;
constexpr int kLongText = 256;

std::unique_ptr<StatisticsStore>& Slot() {
    static std::unique_ptr<StatisticsStore> store;
    return store;
}

void BindText(SQLite::Statement& query, int index, const std::optional<std::string>& text) {
    if (text)
        query.bind(index, *text);
    else
        query.bind(index);  // NULL
}

// A bounded string copy: zero bytes after a shorter text, no terminator
// after one that fills the field.
void CopyField(char* field, int width, const std::string& text) {
    const size_t n = std::min(text.size(), static_cast<size_t>(width));
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, width - n);
}

}  // namespace

StatisticsStore::StatisticsStore(const std::string& windowsPath)
    : db_(platform::ResolvePath(windowsPath), SQLite::OPEN_READWRITE, kBusyTimeoutMs) {
    // SQLite reads a file only when asked: make sure it is a lesson database.
    SQLite::Statement probe(db_, "SELECT count(*) FROM min_stats");
    probe.executeStep();
}

void StatisticsStore::ClearStatistics() {
    try {
        db_.exec("DELETE FROM min_stats; VACUUM;");
    } catch (const std::exception&) {
        platform::ShowMessage("Неизвестная ошибка очистки базы");
    }
}

bool StatisticsStore::IsStatisticsEmpty() {
    try {
        SQLite::Statement query(db_, "SELECT count(*) FROM min_stats;");
        query.executeStep();
        return query.getColumn(0).getInt64() == 0;
    } catch (const std::exception&) {
        platform::ShowMessage("Неизвестная ошибка проверки базы");
        return true;
    }
}

void StatisticsStore::InsertStatistics(int32_t exerciseInt,
                                       const std::optional<std::string>& exerciseText,
                                       const std::optional<std::string>& timer,
                                       const std::optional<std::string>& fullText,
                                       const std::optional<std::string>& note, bool isGtest) {
    try {
        SQLite::Statement insert(db_,
                                 "INSERT INTO min_stats (exercise_int, exercise_text, timer, "
                                 "full_text, note, is_gtest) VALUES (?, ?, ?, ?, ?, ?)");
        insert.bind(1, exerciseInt);
        BindText(insert, 2, exerciseText);
        BindText(insert, 3, timer);
        BindText(insert, 4, fullText);
        BindText(insert, 5, note);
        insert.bind(6, isGtest ? 1 : 0);
        insert.exec();
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

std::vector<char> StatisticsStore::Records(const char* countSql, const char* selectSql,
                                           const std::vector<int>& textWidths, int32_t& count) {
    count = 0;
    SQLite::Statement counter(db_, countSql);
    counter.executeStep();
    count = counter.getColumn(0).getInt();
    if (count <= 0) return {};

    int recordSize = kKeyWidth;
    for (int width : textWidths) recordSize += width;
    std::vector<char> records(static_cast<size_t>(count) * recordSize, 0);

    SQLite::Statement rows(db_, selectSql);
    for (int32_t i = 0; i < count; ++i) {
        if (!rows.executeStep()) return {};  // the table shrank meanwhile; count keeps its value
        char* record = records.data() + static_cast<size_t>(i) * recordSize;
        const int32_t key = rows.getColumn(0).getInt();
        std::memcpy(record, &key, kKeyWidth);
        char* field = record + kKeyWidth;
        for (size_t c = 0; c < textWidths.size(); ++c) {
            const std::string text = rows.getColumn(static_cast<int>(c) + 1).getString();
            CopyField(field, textWidths[c], platform::Utf8ToCp1251(text));
            field += textWidths[c];
        }
    }
    return records;
}

std::vector<char> StatisticsStore::PupilRecords(int32_t& count) {
    return Records("SELECT COUNT(*) FROM pupils", "SELECT * FROM pupils",
                   {kShortText, kShortText, kShortText, kLongText}, count);
}

std::vector<char> StatisticsStore::UserRecords(int32_t& count) {
    return Records("SELECT COUNT(*) FROM users", "SELECT * FROM users",
                   {kShortText, kShortText, kShortText}, count);
}

StatisticsStore* ActiveStore() { return Slot().get(); }

StatisticsStore* OpenActiveStore() {
    try {
        Slot() = std::make_unique<StatisticsStore>(kDatabasePath);
    } catch (const std::exception&) {
        platform::ShowMessage(
            "Не удалось открыть базу статистики \"sessreport\\user_data\". "
            "Занятие пройдёт без записи статистики.");
        Slot().reset();
        return nullptr;
    }
    Slot()->ClearStatistics();
    return Slot().get();
}

void CloseActiveStore() { Slot().reset(); }

void StartReportProgram() { platform::StartProgram(kReportProgram, {}); }

}  // namespace vox

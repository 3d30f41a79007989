/*
 * Keeps the lesson's statistics in the SQLite database, and starts the report program that reads
 * it. OpenActiveStore puts one store in the slot and clears the previous lesson's rows;
 * ActiveStore is null before that and after a failed open or a close. Records are inserted
 * directly while the writer has nothing pending and otherwise queue behind it, so their order
 * holds. A report start goes through the same writer to wait for them. lastReportPid links the
 * latest start to the later question whether that report was saved.
 */
#include "host/StatisticsStore.h"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QProgressDialog>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>

#include "host/KeptRecordings.h"
#include "host/LessonLearner.h"
#include "host/UnstoredRecords.h"
#include "platform/system/Clock.h"
#include "platform/system/CodePage.h"
#include "platform/system/MessageService.h"
#include "platform/system/Paths.h"
#include "platform/system/Process.h"
#include "report/ReportExitStatus.h"

namespace vox {
namespace {

constexpr const char* kDatabasePath = "sessreport\\user_data";
constexpr const char* kReportProgram = "sessreport\\sessreport.exe";
// The key is copied as a raw int32_t, so this must stay equal to its size.
constexpr int kKeyWidth = 4;
constexpr int kShortText = 40;
constexpr int kLongText = 256;

// The report program started after the latest record; -1 when a record came
// after it or its start still waits for records on their way. Written where
// the start happens (the store's writer may run it).
std::atomic<int> lastReportPid{-1};

// The function-local static is built at first use, so the slot does not depend on the
// initialisation order of other files.
std::unique_ptr<StatisticsStore>& Slot() {
    static std::unique_ptr<StatisticsStore> store;
    return store;
}

// A bounded string copy: zero bytes after a shorter text, no terminator
// after one that fills the field.
void CopyField(char* field, int width, const std::string& text) {
    const size_t n = std::min(text.size(), static_cast<size_t>(width));
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, width - n);
}

std::string KeepFailureText(const SQLite::Exception& failure) {
    // An extended result code keeps its primary code in the low byte: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, SQLITE_IOERR. Without the mask such codes would miss their case and
    // show SQLite's own text.
    switch (failure.getErrorCode() & 0xff) {
        case SQLITE_FULL:
            return "на диске не хватает места";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "база статистики занята другой программой";
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return "базу статистики нельзя изменить";
        case SQLITE_IOERR:
            return "не удалось записать на диск (нет места или ошибка диска)";
        default:
            return failure.what();
    }
}

}  // namespace

// Opened without the create flag, so a missing file throws instead of leaving a new empty database
// behind. The probe below throws as well when the file is no database or has no min_stats table;
// either way no store comes into being.
StatisticsStore::StatisticsStore(const std::string& windowsPath)
    : db_(platform::ResolvePath(windowsPath), SQLite::OPEN_READWRITE, kBusyTimeoutMs),
      reportFolder_(std::filesystem::absolute(platform::ResolvePath(windowsPath)).parent_path()),
      writer_(platform::ResolvePath(windowsPath)) {
    // SQLite reads a file only when asked: make sure it is a lesson database.
    SQLite::Statement probe(db_, "SELECT count(*) FROM min_stats");
    probe.executeStep();
    try {
        CreateValuesTable(db_);
        CreateKeptRecordingsTable(db_);
    } catch (const SQLite::Exception&) {
        // A database that cannot take the side tables keeps its rows alone.
    }
}

void StatisticsStore::ClearStatistics() {
    try {
        db_.exec("DELETE FROM min_stats;");
        // The trigger on min_stats does not fire when that table was already empty, so recordings
        // kept in a lesson without records are deleted here. The table may be missing, because the
        // constructor tolerates a failure to create it.
        if (db_.tableExists("kept_recordings")) db_.exec("DELETE FROM kept_recordings;");
        // Rewrites the file so that the space of the deleted rows is given back; a plain DELETE
        // leaves the file at its size.
        db_.exec("VACUUM;");
    } catch (const std::exception&) {
        platform::ShowMessage("Неизвестная ошибка очистки базы");
    }
}

bool StatisticsStore::IsStatisticsEmpty() {
    // Records still with the writer are not in the table yet, so counting rows alone would call
    // the statistics empty too early. A failed query is reported and then counts as empty.
    if (writer_.Pending()) return false;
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
                                       const std::optional<std::string>& note, bool isGtest,
                                       int32_t exerciseType, std::optional<std::string> values,
                                       report::AcceptedTuning tuning) {
    lastReportPid = -1;  // a report saved before this record did not hold it
    StatisticsRecord record{exerciseInt,
                            exerciseText,
                            timer,
                            fullText,
                            note,
                            isGtest,
                            exerciseType,
                            std::move(values),
                            platform::IsoDateTime(platform::Now()),
                            tuning};
    if (writer_.Pending()) {  // keeps the records in their order
        writer_.Add(std::move(record));
        return;
    }
    try {
        // This insert waits for a lock by its own limit; both the normal path and the handler put
        // the usual timeout back, so that later calls on the connection are not affected. A
        // failure judged worth retrying hands the record to the writer, and from then on new
        // records queue behind it.
        db_.setBusyTimeout(kInsertWaitMs);
        InsertRecord(db_, record);
        db_.setBusyTimeout(kBusyTimeoutMs);
    } catch (const SQLite::Exception& e) {
        db_.setBusyTimeout(kBusyTimeoutMs);
        if (WorthRetrying(e))
            writer_.Add(std::move(record));
        else
            platform::ShowMessage(e.what());
    }
}

bool StatisticsStore::KeepRecording(const KeptRecordingDraft& draft) {
    try {
        InsertKeptRecording(db_, draft, platform::IsoDateTime(platform::Now()));
        // SQLite::Exception derives from std::runtime_error, so its handler has to come first;
        // otherwise the general one would take it and the teacher would see the raw SQLite text.
        return true;
    } catch (const SQLite::Exception& e) {
        platform::ShowMessage("Запись не сохранена с занятием: " + KeepFailureText(e) + ".");
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("Запись не сохранена с занятием: ") + e.what() + ".");
    }
    return false;
}

void StatisticsStore::WhenStored(std::function<void()> then) {
    writer_.WhenStored(std::move(then));
}

void StatisticsStore::FinishWrites(std::chrono::milliseconds wait) {
    if (!writer_.Pending()) return;
    // The null button text leaves out the cancel button, and the equal limits 0 and 0 make a busy
    // bar without a percentage. It closes by itself when the function returns.
    QProgressDialog notice(QString::fromUtf8("Сохранение статистики…"), QString(), 0, 0);
    notice.setWindowTitle(QString::fromUtf8("Орвена-7"));
    notice.setMinimumDuration(0);
    notice.show();
    if (writer_.WaitUntilStored(wait)) return;
    notice.hide();
    // Past the time limit, the records are copied out and written as text before Discard drops
    // them from the writer. The order matters: after Discard, Unstored could no longer supply
    // them.
    const std::vector<StatisticsRecord> unstored = writer_.Unstored();
    const std::optional<std::string> saved = SaveRecordsAsText(unstored, reportFolder_);
    writer_.Discard();
    platform::ShowMessage(saved ? "Статистику занятия не удалось записать в базу. Она сохранена в "
                                  "файле \"" +
                                      *saved + "\"."
                                : "Статистику занятия не удалось записать ни в базу, ни в файл "
                                  "рядом с папкой sessreport.");
}

// Packs a table into one block of fixed-width records: a 4-byte key, then each text in its width.
// For widths 40, 40, 40 a record has 4 + 120 = 124 bytes, its texts start at 4, 44 and 84, and
// record 2 starts at byte 248. Column 0 must be the integer key and the texts must follow in the
// order of textWidths. SQLite exceptions pass to the caller.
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
    // Reads no more rows than were counted, since the block was sized for them; a row added in
    // between is left out.
    for (int32_t i = 0; i < count; ++i) {
        if (!rows.executeStep()) return {};  // the table shrank meanwhile; count keeps its value
        char* record = records.data() + static_cast<size_t>(i) * recordSize;
        const int32_t key = rows.getColumn(0).getInt();
        std::memcpy(record, &key, kKeyWidth);
        char* field = record + kKeyWidth;
        for (size_t c = 0; c < textWidths.size(); ++c) {
            const std::string text = rows.getColumn(static_cast<int>(c) + 1).getString();
            // Converted before the cut, because the widths count bytes of the code page: 40 bytes
            // hold 40 Cyrillic letters, whereas in UTF-8 they would hold 20 and the cut could
            // split a letter.
            CopyField(field, textWidths[c], platform::Utf8ToCp1251(text));
            field += textWidths[c];
        }
    }
    return records;
}

std::vector<char> StatisticsStore::PupilRecords(int32_t& count) {
    // One record takes 4 + 3 * 40 + 256 = 380 bytes.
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
        // When the constructor throws, the assignment never happens and a store from an earlier
        // open would stay in the slot; the reset makes ActiveStore null, which callers take as
        // statistics off.
        Slot().reset();
        return nullptr;
    }
    Slot()->ClearStatistics();
    return Slot().get();
}

void CloseActiveStore() { Slot().reset(); }

void StartReportProgram() {
    // Forgets the previous report first, so that until the new process has started, or if it
    // cannot start, LastReportSaved does not answer for the old one.
    lastReportPid = -1;
    // The report shows what the database holds: it waits for records still on their way.
    auto start = [] {
        platform::StartedProcess started;
        if (platform::StartProgram(kReportProgram, TakeReportProgramArguments(), &started))
            lastReportPid = started.pid;
    };
    if (StatisticsStore* store = ActiveStore())
        store->WhenStored(start);
    else
        start();
}

std::optional<int> LastReportExitStatus() {
    const int pid = lastReportPid.load();
    // The value -1 stands for no report to ask about and must not reach the process query.
    return pid > 0 ? platform::EndedWithStatus({pid}) : std::nullopt;
}

bool LastReportSaved() {
    // An empty optional never equals one with a value, so the answer is false without a report or
    // without an exit status.
    return LastReportExitStatus() == std::optional(report::kReportSavedExitStatus);
}

}  // namespace vox

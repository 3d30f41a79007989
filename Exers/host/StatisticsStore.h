#pragma once
// The lesson's statistics records in the SQLite file shared with the report
// program. UI thread only; the polling thread never touches the store.
// Texts are UTF-8, as the database keeps them.
#include <SQLiteCpp/Database.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/LessonServices.h"
#include "host/StatisticsWriter.h"

namespace vox {

class StatisticsStore {
public:
    // How long an operation waits for a lock held by the report program.
    static constexpr int kBusyTimeoutMs = 5000;
    // An insert waits this long, then leaves its record to the writer.
    static constexpr int kInsertWaitMs = 200;
    // How long the end of the lesson waits for records still on their way.
    static constexpr std::chrono::milliseconds kFinishWait{15000};

    // Opens an existing database read-write, never creating it. The path is
    // written the Windows way ("sessreport\user_data"). Throws
    // SQLite::Exception when the file cannot be opened or read, or holds no
    // min_stats table.
    explicit StatisticsStore(const std::string& windowsPath);

    // Deletes every min_stats row and every kept recording, and compacts the file. A failure is
    // shown to the user; the rows then stay.
    void ClearStatistics();
    // True when min_stats has no row and none is on its way; a failure is
    // shown and answers true.
    bool IsStatisticsEmpty();
    // Adds one min_stats row; an absent text is stored as NULL. The exercise
    // type, the record's values (JSON) and the tuning dialogs' accepted
    // values go beside it into stat_values. A
    // record the database cannot take for now (a lock, a full disk) goes to
    // the writer, which keeps trying; another failure is shown with the
    // database's message.
    void InsertStatistics(int32_t exerciseInt, const std::optional<std::string>& exerciseText,
                          const std::optional<std::string>& timer,
                          const std::optional<std::string>& fullText,
                          const std::optional<std::string>& note, bool isGtest,
                          int32_t exerciseType = -1,
                          std::optional<std::string> values = std::nullopt,
                          report::AcceptedTuning tuning = {});

    // Keeps a recording beside the records (KeptRecordings), waiting for a
    // lock of the report program as every operation does. A failure is shown
    // once and answers false; the records stay as they were.
    bool KeepRecording(const KeptRecordingDraft& draft);

    // Records of the pupils and users tables, packed as the record layouts
    // of GetAllPupils (380 bytes) and GetAllUsers (124 bytes); texts in
    // Windows-1251. Empty when a table has no row. Throws SQLite::Exception.
    std::vector<char> PupilRecords(int32_t& count);
    std::vector<char> UserRecords(int32_t& count);

    // Runs `then` on the UI thread once every record is stored.
    void WhenStored(std::function<void()> then);
    // At the end of the lesson: waits for records still on their way with a
    // visible notice; what the database still refuses is saved as a text file
    // beside the report folder, and the teacher is told where.
    void FinishWrites(std::chrono::milliseconds wait = kFinishWait);

private:
    std::vector<char> Records(const char* countSql, const char* selectSql,
                              const std::vector<int>& textWidths, int32_t& count);

    SQLite::Database db_;
    std::filesystem::path reportFolder_;
    StatisticsWriter writer_;
};

// The store InitExers opened, or null: statistics off at InitExers, or the
// file could not be opened. With no store, records are dropped.
StatisticsStore* ActiveStore();
// Opens the lesson's store on "sessreport\user_data" and empties it. On
// failure shows one message and leaves no store. Returns the store or null.
StatisticsStore* OpenActiveStore();
void CloseActiveStore();

// Starts "sessreport\sessreport.exe" detached once the active store holds
// every record; a failure is not reported.
void StartReportProgram();

// How the report program started after the latest record ended; nullopt
// while none was, while it runs, or when a fault ended it.
std::optional<int> LastReportExitStatus();
// Whether that report program saved the report or the results.
bool LastReportSaved();

}  // namespace vox

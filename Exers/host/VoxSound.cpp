// The exercise library's exports. All run on the launcher's UI thread.
#include "host/VoxSound.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "driver/OrvenaSoundProcessor.h"
#include "framework/FormScaling.h"
#include "framework/GameForm.h"
#include "host/ExerciseCatalogue.h"
#include "host/ExerciseWindows.h"
#include "host/HostState.h"
#include "host/LessonLearner.h"
#include "host/SoundOutput.h"
#include "host/StatisticsStore.h"
#include "host/UnitWatch.h"
#include "host/VoxThread.h"
#include "platform/system/MessageService.h"

using namespace vox;

namespace {

constexpr const char* kTitle = "Орвена-7";

// Holds null while no polling thread exists; the reference lets callers replace or reset the
// thread.
std::unique_ptr<VoxThread>& PollingThread() {
    static std::unique_ptr<VoxThread> thread;
    return thread;
}

// Present from the first open of the unit until ProcessorClose.
std::unique_ptr<UnitWatch>& Watch() {
    static std::unique_ptr<UnitWatch> watch;
    return watch;
}

// Waits for the polling thread, so that it no longer calls into a window.
void EndPolling() {
    // Stop() ends the checks but keeps the watch, so Lost() can still be asked afterwards.
    if (Watch()) Watch()->Stop();
    if (auto& thread = PollingThread()) {
        thread->Terminate();
        thread->WaitFor();
        thread.reset();
    }
}

// An earlier thread is ended first, so two never poll at once. The new watch starts with Lost()
// false, which forgets an earlier loss.
void StartPolling() {
    EndPolling();
    PollingThread() = std::make_unique<VoxThread>();
    Watch() = std::make_unique<UnitWatch>();
}

bool OpenUnit() {
    unitOpen.store(::Open() != 0);
    return unitOpen.load();
}

void CloseUnit() {
    // The order matters: with measuring cleared, AwaitPass() lets a pass under way finish, and a
    // later one sees the flag under the lock and leaves the driver alone. Only then are the scan
    // stopped and the driver closed.
    measuring.store(false);
    VoxThread::AwaitPass();
    ::StopScan();
    ::Close();
    unitOpen.store(false);
}

// After a pulled cable the unit is opened afresh; false, and said so, while
// it is still gone.
bool ReopenLostUnit() {
    CloseUnit();
    EndPolling();
    // On failure the old watch stays in place with Lost() still true, so the next
    // ProcessorCreateTest tries to reopen again.
    if (!OpenUnit()) {
        platform::ShowMessage(UnitWatch::LostText());
        return false;
    }
    StartPolling();
    return true;
}

// A caller-owned copy of records (released with free()), or null.
void* Handover(const std::vector<char>& records) {
    if (records.empty()) return nullptr;
    // Allocated with malloc because the caller releases it with free(), which a vector's own
    // buffer would not allow.
    void* copy = std::malloc(records.size());
    if (copy) std::memcpy(copy, records.data(), records.size());
    return copy;
}

using RecordReader = std::vector<char> (StatisticsStore::*)(int32_t&);

void* AllRecords(RecordReader read, int32_t* count) {
    int32_t ignored = 0;
    int32_t& n = count ? *count : ignored;
    // Zeroed before the store is looked up, so a null answer for want of a store comes with a
    // count of 0. A null count pointer is accepted too.
    n = 0;
    StatisticsStore* store = ActiveStore();
    if (!store) return nullptr;
    try {
        return Handover((store->*read)(n));
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
        return nullptr;
    }
}

}  // namespace

extern "C" {

int32_t BlockOpen() {
    if (!OpenUnit()) return 0;
    StartPolling();
    return 1;
}

int32_t BlockClose() {
    CloseUnit();
    EndPolling();
    return 1;
}

int32_t ProcessorOpen() {
    if (!OpenUnit()) return 0;
    // Missing sound does not fail the opening: the user is told, and polling starts all the same.
    soundReady = OpenSound();
    if (!soundReady)
        platform::ShowMessageBox(
            kTitle,
            "Ошибка при инициализации звуковой карты компьютера. Звук в упражнениях "
            "\"Звуковой след\" и \"Словесное ударение\" воспроизводиться не будет!");
    StartPolling();
    return 1;
}

int32_t ProcessorClose() {
    CloseUnit();
    CloseSound();
    soundReady = false;
    EndPolling();
    // Reset only after EndPolling(), which still stops this watch's timer.
    Watch().reset();
    if (StatisticsStore* store = ActiveStore()) {
        // Waiting records are stored or saved as text before the rows are deleted; clearing first
        // would leave late records in the emptied table.
        store->FinishWrites();
        store->ClearStatistics();
    }
    // The windows go after the polling thread has been joined, since its passes call into them.
    ExerciseWindows::Instance().DestroyAll();
    return 1;
}

void InitExers() {
    if (!unitOpen.load()) return;
    ExerciseWindows::Instance().CreateAll();
    // Without its database the lesson runs without statistics.
    if (statsEnabled && !OpenActiveStore()) statsEnabled = false;
}

int32_t ProcessorCreateTest(int32_t type) {
    if (Watch() && Watch()->Lost() && !ReopenLostUnit()) return 0;
    if (!unitOpen.load()) return 0;
    // Set before the exercise runs, because the polling thread picks the window and the route by
    // this type. A type without a window makes its pass find nothing.
    currentType.store(type);
    const ExerciseEntry* entry = ExerciseOfType(type);
    TGameForm* window = ExerciseWindows::Instance().ExerciseWindow(type);
    if (entry && window) {
        window->RunExercise(entry->buttons, KeysWord(*entry, onScreenSetting),
                            std::string(entry->helpPage));
    } else {
        platform::ShowMessageBox("Обратитесь к разработчику",
                                 "Данная игра не реализована в этой версии программы");
    }
    return 1;
}

int32_t ProcessorVersion() { return ::GetProcessorVersion(); }

int32_t ProcessorTest() { return unitOpen.load() ? 1 : 0; }

void SetSettings(bool onScreenKeys) { onScreenSetting = onScreenKeys; }

void SetStatSettings(bool statisticsOn) { statsEnabled = statisticsOn; }

void SetDialogScaling(bool on) { vox::SetDialogScaling(on); }

void SetLearner(const char* name) { SetLessonLearner(name ? name : ""); }

// The sense is inverted: on clears bit 0, off sets it.
int32_t ChangeBT(bool on) { return on ? ::ClrP2Bit(0) : ::SetP2Bit(0); }

bool OnClosing() {
    if (!statsEnabled || !statsPending) return true;
    StatisticsStore* store = ActiveStore();
    // IsStatisticsEmpty() also answers true on a database failure, so such a failure does not hold
    // up closing.
    if (!store || store->IsStatisticsEmpty()) return true;
    // Every record came before the report that was saved: nothing to remind of.
    if (LastReportSaved()) return true;
    platform::ShowMessage("Не забудьте сохранить отчёт");
    StartReportProgram();
    // The reminder comes once: with the flag cleared, a second call returns true at the first test
    // unless statsPending has been set again meanwhile.
    statsPending = false;
    return false;
}

void* GetAllPupils(int32_t* count) { return AllRecords(&StatisticsStore::PupilRecords, count); }

void* GetAllUsers(int32_t* count) { return AllRecords(&StatisticsStore::UserRecords, count); }

}  // extern "C"

/*
 * Connects the exercise windows' lesson services to the library's flags, the active statistics
 * store, the learner's memory and the driver. One object is installed by a static initialiser at
 * load. ActiveStore may be null: a record is then dropped without a word, while a recording is
 * refused with a message. StartScan and StopScan keep the measuring flag in step with the driver
 * for the polling thread.
 */
#include "host/HostLessonServices.h"

#include <optional>

#include "driver/OrvenaSoundProcessor.h"
#include "framework/ControlSoundForm.h"
#include "framework/VoiceLevelForm.h"
#include "host/HostState.h"
#include "host/LessonLearner.h"
#include "host/StatisticsStore.h"
#include "host/VoxThread.h"
#include "platform/system/MessageService.h"

namespace vox {
namespace {

// What the teacher accepted in the lesson's tuning dialogs so far.
report::AcceptedTuning DialogsTuning() {
    // Each part stays unset until its dialog has an accepted result, so a record may carry one,
    // both or neither.
    report::AcceptedTuning tuning;
    if (const auto range = TVoiceLevelForm::TeacherAcceptedRange())
        tuning.voiceRange = report::AcceptedVoiceRange{range->low, range->high};
    if (const auto tone = TControlSoundForm::TeacherAcceptedTone())
        tuning.controlSound = report::AcceptedControlSound{tone->note, tone->deviation};
    return tuning;
}

}  // namespace

bool HostLessonServices::StatisticsOn() { return statsEnabled; }

void HostLessonServices::SaveRecord(const LessonRecord& record) {
    StatisticsStore* store = ActiveStore();
    if (!store) return;
    std::optional<std::string> values;
    if (!record.values.empty()) values = record.values;
    store->InsertStatistics(0, record.exercise, record.minutes, record.text, std::nullopt,
                            record.controlSlice, currentType.load(), std::move(values),
                            DialogsTuning());
}

void HostLessonServices::MarkReportDue() { statsPending = true; }

void HostLessonServices::StartReportProgram() { vox::StartReportProgram(); }

bool HostLessonServices::StartScan() {
    // The leading :: picks the global function; without it the method would call itself. The flag
    // rises only when that call returns non-zero.
    measuring = ::StartScan() != 0;
    return measuring;
}

void HostLessonServices::StopScan() {
    // Cleared before the wait, so that no pass along the route follows the one being awaited; the
    // global StopScan runs after that.
    measuring = false;
    VoxThread::AwaitPass();  // the window resets what its operations write next
    ::StopScan();
}

LearnerMemory HostLessonServices::Remembered() { return RememberedOfLearner(); }

bool HostLessonServices::KeepsRecordings() {
    return !LessonLearner().empty() && ActiveStore() != nullptr;
}

bool HostLessonServices::KeepRecording(const KeptRecordingDraft& draft) {
    StatisticsStore* store = ActiveStore();
    if (!store) {
        platform::ShowMessage(
            "Запись не сохранена с занятием: база статистики занятия не открыта (статистика "
            "выключена).");
        return false;
    }
    return store->KeepRecording(draft);
}

namespace {

// Never destroyed: a window may close while the library unloads.
const bool kInstalled = (SetLessonServices(new HostLessonServices), true);

}  // namespace

}  // namespace vox

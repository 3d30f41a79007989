// Measuring: the batch entry points the polling thread calls, the hooks
// they run, and the debug log any thread may write to.
#include <QThread>
#include <algorithm>

#include "framework/GameForm.h"
#include "framework/LessonServices.h"
#include "platform/forms/Memo.h"

// Batches from the polling thread first pass an overridable hook; unless it answers false, they go
// on to the mailbox, where the window's timers pick them up. Loudness skips the mailbox: its batch
// is reduced at once to a maximum in level and a first value in currentLevel. Log lines from other
// threads are queued to the window's own thread, where the memo is written.
void TGameForm::StartMeasuring() {
    // Forgotten before the scan starts, so that no batch of the new scan is discarded as old.
    mailbox.Forget();
    Lesson().StartScan();
}

void TGameForm::StopMeasuring() { Lesson().StopScan(); }

void TGameForm::AddAmplitudeData(const double* values, int32_t count) {
    if (!OnPollingLoudnessBatch(values, count)) return;
    // An empty batch therefore stores the floor in level, while currentLevel keeps its last value.
    double largest = kLevelFloor;
    for (int32_t i = 0; i < count; ++i) largest = std::max(largest, values[i]);
    level.store(largest);
    if (count < 1) return;
    // The cast cuts towards zero: a batch of -12.7, -9.5 gives -12 here and -9.5 in level, given a
    // lower floor.
    pollingCurrentLevel = static_cast<int>(values[0]);
    currentLevel.Put(pollingCurrentLevel);
}

void TGameForm::AddFreqData(const double* values, int32_t count) {
    if (OnPollingFrequencyBatch(values, count)) mailbox.PutFreq(values, count);
}

void TGameForm::AddF0Data(const double* values, int32_t count) {
    if (OnPollingPitchBatch(values, count)) mailbox.PutF0(values, count);
}

void TGameForm::AddSpectre(const double* values, int32_t count) {
    if (OnPollingSpectrumBatch(values, count)) mailbox.PutSpectrum(values, count);
}

void TGameForm::AddADCData(const int16_t* values, int32_t count) {
    if (OnPollingSamplesBatch(values, count)) mailbox.PutSamples(values, count);
}

bool TGameForm::OnPollingLoudnessBatch(const double*, int32_t) { return true; }
bool TGameForm::OnPollingFrequencyBatch(const double*, int32_t) { return true; }
bool TGameForm::OnPollingPitchBatch(const double*, int32_t) { return true; }
bool TGameForm::OnPollingSpectrumBatch(const double*, int32_t) { return true; }
bool TGameForm::OnPollingSamplesBatch(const int16_t*, int32_t) { return true; }

void TGameForm::LogMessage(const QString& text) {
    if (!debugMode) return;
    if (QThread::currentThread() == thread()) {
        ShowLogLine(text);
        return;
    }
    // The lambda owns a copy of the text, since the caller's string may be gone when the event
    // loop runs it.
    QMetaObject::invokeMethod(
        this, [this, text] { ShowLogLine(text); }, Qt::QueuedConnection);
}

void TGameForm::ShowLogLine(const QString& text) { MLog->AddLine(text); }

/*
 * Records a spoken word over a fixed time and draws its loudness as a row of bars. Space clears
 * the old attempt, opens the value queue and starts the game timer, while the polling thread only
 * queues values. On the UI thread a tick moves samples into recordBuffer and loudness into
 * ampValues, draws the new bars and ends the recording once enough values are counted. Playback
 * and keeping read what the recording left in those two members.
 */
#include "WaveGameForm.h"

#include <QLabel>
#include <QTimer>

#include "framework/GameFormBar.h"
#include "framework/VoiceLevelForm.h"
#include "host/ExerciseRegistration.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"
#include "voice/WaveExercise.h"

namespace {
constexpr int kGameTimerMs = 20;
// At scale 1 the bars stand 8.53 pixels apart at 5 s and 4.27 at 10 s, so bars of this width
// overlap at 10 s.
constexpr int kBarWidth = 7;
constexpr forms::TColor kBarColour = 0x008000;  // green
}  // namespace

TWaveGameForm::TWaveGameForm()
    : TWaveGameForm(QStringLiteral("Словесное ударение"), 20,
                    "JPG\\Games\\Wave\\Wave_background.bmp") {}

TWaveGameForm::TWaveGameForm(const QString& caption, int playTimerMs, std::string background)
    : TWaveBoxesGameForm(caption, 7, playTimerMs), backgroundPath(std::move(background)) {
    GameTimer = MakeTimer("GameTimer", kGameTimerMs, [this] { GameTimerTimer(); });
}

void TWaveGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& page) {
    threshold = 10;
    controlTime = 5;
    pause = 0;
    xStep = wave::DefaultXStep(scaleX, controlTime);
    recordBuffer.Clear();
    PlayTimer->stop();
    GameTimer->stop();
    ScaleLayoutOnce();
    LoadBackground(backgroundPath);
    DrawBoxesOnBackground(true);
    PlaceVirtualKeysAboveBoxes();
    ShowExercise(buttons, keys, page);
}

bool TWaveGameForm::OnPollingLoudnessBatch(const double* values, int32_t count) {
    QueueValues(ampQueue, values, count);
    return true;
}

// Space during a recording comes here too and starts over. Trace and queue are emptied before
// measuring starts, so the attempt holds no earlier values, and recording is set before the timer
// runs, because a tick does nothing without it.
void TWaveGameForm::StartRecording() {
    StopPlayback();
    PrepareRecording();
    ampValues.Restart(wave::ValuesPerRecording(controlTime), false);
    const int k = ThresholdIndex();
    thresholdUsed[k] = true;
    attemptStat[k][controlTime - 1].used = true;
    OpenQueues({&ampQueue});
    StartMeasuring();
    recording = true;
    GameTimer->start();
}

void TWaveGameForm::PrepareRecording() {
    ClearBox(layout.lowerBox);
    recordBuffer.Clear();
}

// Closing the queue first keeps late values out. The samples and bars stay for Play, Ctrl+C and
// Ctrl+S.
void TWaveGameForm::StopRecording() {
    CloseQueues();
    StopMeasuring();
    GameTimer->stop();
    recording = false;
}

void TWaveGameForm::GameTimerTimer() {
    if (!recording) return;
    DrainSamples(recordBuffer);
    DrainMeasures();
    DrawTraces();
    // Checked after drawing, so the values that complete the recording still get their bars.
    if (RecordingComplete()) StopRecording();
}

void TWaveGameForm::DrainMeasures() { DrainValues(ampQueue, ampValues); }

void TWaveGameForm::DrawTraces() { DrawLoudnessBars(); }

bool TWaveGameForm::RecordingComplete() const {
    // Not a test for equality, since one tick can take several values at once.
    return ampValues.Current().count >= wave::ValuesPerRecording(controlTime);
}

void TWaveGameForm::DrawLoudnessBars() {
    const auto at = ampValues.Current();
    const int zeroLine = wave::WaveThreshold(threshold);
    for (int32_t i = ampValues.Drawn(); i < at.count; ++i) {
        const double x = i * xStep + wave::kTraceLeft * scaleX;
        // Bars that would start at or past the right edge are left out but still count. At scale 1
        // and step 8.53, value 86 at x 767.9 is the last one drawn.
        if (x >= wave::kTraceRight * scaleX) continue;
        DrawBar(x, wave::BarTop(ampValues.At(i), zeroLine, scaleY), kBarColour, kBarWidth);
    }
    ampValues.MarkDrawn(at);
}

void TWaveGameForm::ResetAttempt() {
    CloseQueues();
    StopMeasuring();
    ClearBox(layout.lowerBox);
    recordBuffer.Clear();
    ampValues.Restart(wave::ValuesPerRecording(controlTime), false);
    recording = false;
    GameTimer->stop();
}

void TWaveGameForm::ChangeControlSlice(bool) { ResetAttempt(); }

void TWaveGameForm::FormClose(forms::TCloseAction& action) {
    StopPlayback();
    CloseQueues();
    recordBuffer.Clear();
    recording = false;
    GameTimer->stop();
    TGameForm::FormClose(action);
}

void TWaveGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    if (HandleBarKey(key, shift)) return;
    const bool ctrl = (shift & forms::kSsCtrl) != 0;
    if (key == forms::kVkSpace) {
        StartRecording();
    } else if (key == forms::kVkReturn) {
        // Refused while recording, because bars already marked as drawn would not come back. Only
        // the picture goes; the samples can still be played.
        if (!recording) ClearBox(layout.lowerBox);
    } else if (key == forms::kVkDelete) {
        ClearBox(layout.upperBox);
    } else if (ctrl && key == 'C') {
        CopyLiveToKept();
    } else if (ctrl && key == 'X') {
        // Copied before the live box is cleared, or the kept box would receive an empty picture.
        CopyLiveToKept();
        ClearBox(layout.lowerBox);
        StopPlayback();
        recordBuffer.Clear();
    }
    TGameForm::FormKeyDown(key, shift);
}

void TWaveGameForm::SpeedButtonPlayClick() {
    // A second Play while one runs would restart the cursor under the sound.
    if (recording || Playing()) return;
    StartPlayback(recordBuffer);
}

KeptRecordingDraft TWaveGameForm::LiveRecordingDraft() {
    KeptRecordingDraft draft = DraftOf(recordBuffer);
    draft.loudnessDb = ampValues.InTimeOrder();
    const VoiceRange range = TVoiceLevelForm::AcceptedRange();
    draft.rangeLowHz = range.low;
    draft.rangeHighHz = range.high;
    return draft;
}

double TWaveGameForm::CursorX(uint32_t elapsedMs) const {
    return wave::WholeCursorX(elapsedMs, controlTime, scaleX);
}

void TWaveGameForm::SpeedButtonControlTimePlusClick() {
    if (recording) return;
    // Has to run before the step is set below, because it puts the default step of 8.53 or 4.27
    // into xStep.
    ChangeControlTime(true);
    // The plus button of this window steps in whole pixels: 8 at 5 s, 4 at 10 s.
    xStep = (42 / controlTime) * scaleX;
}

void TWaveGameForm::SpeedButtonControlTimeMinusClick() {
    if (recording) return;
    ChangeControlTime(false);
}

void TWaveGameForm::ChangeControlTime(bool) {
    controlTime = controlTime == 5 ? 10 : 5;
    ApplyControlTime();
}

void TWaveGameForm::ApplyControlTime() {
    StopPlayback();
    recordBuffer.Clear();
    LabelControlTime->setText(vox::PaddedNumber(controlTime));
    xStep = wave::DefaultXStep(scaleX, controlTime);
    DrawBoxesOnBackground(true);
    CopyBackgroundToScreen();
}

ORVENA_REGISTER_EXERCISE(WaveGameForm, kWaveExercise);

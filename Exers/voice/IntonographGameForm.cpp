/*
 * Records the voice and draws its pitch contour, in one view together with loudness bars, into the
 * lower box, while the upper box keeps another recording. The polling thread queues pitch and
 * loudness; each GameTimer tick moves them into two rings and the samples into the live recording,
 * draws what is new and stops a limited recording once a ring is full. ringSize and xStep come
 * from ApplyControlTime, which has to run before recording starts. activeBuffer tells which of
 * recordA and recordB belongs to the lower box.
 */
#include "IntonographGameForm.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "TestRecording.h"
#include "framework/GameFormBar.h"
#include "framework/VoiceLevelForm.h"
#include "host/ExerciseRegistration.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/MessageService.h"
#include "voice/IntonographExercise.h"

namespace {
constexpr int kGameTimerMs = 20;
constexpr int kPlayTimerMs = 50;
constexpr forms::TColor kBarColour = 0x800080;    // purple
constexpr forms::TColor kPitchColour = 0xFFFF00;  // aqua
}  // namespace

TIntonographGameForm::TIntonographGameForm()
    : TWaveBoxesGameForm(QStringLiteral("Интонограф"), 9, kPlayTimerMs) {
    GameTimer = MakeTimer("GameTimer", kGameTimerMs, [this] { GameTimerTimer(); });
}

void TIntonographGameForm::RunExercise(int32_t, int16_t keys, const std::string& page) {
    threshold = 10;
    controlTime = 5;
    pause = 0;
    // Done on the first run only: swapArea is scaled in place, and a later showing would scale it
    // again.
    if (!ITmp.Width()) {
        ScaleRect(swapArea);
        ITmp.SetSize(swapArea.Width(), swapArea.Height());
    }
    ScaleLayoutOnce();
    recordA.Clear();
    recordB.Clear();
    PlayTimer->stop();
    GameTimer->stop();
    TakeVoiceRange();
    LoadBackground("JPG\\Games\\Intonograph\\Intonograph_background.bmp");
    PlaceVirtualKeysAboveBoxes();
    // A new showing lays the bar out again with Play in its place.
    playHidden = false;
    // Needs controlTime and the loaded background: it derives ringSize and xStep from the one and
    // draws the boxes on the other.
    ApplyControlTime();
    DropCurrentWaveStat();
    ShowExercise(kButtons, keys, page);
}

void TIntonographGameForm::TakeVoiceRange() {
    const VoiceRange range = TVoiceLevelForm::AcceptedRange();
    rangeLow = range.low;
    rangeHigh = range.high;
}

bool TIntonographGameForm::OnPollingLoudnessBatch(const double* values, int32_t count) {
    QueueValues(ampQueue, values, count);
    return true;
}

bool TIntonographGameForm::OnPollingPitchBatch(const double* values, int32_t count) {
    // While the voice level dialog is shown it takes the values, and they stay out of the contour.
    if (count > 0 && !TVoiceLevelForm::PassWhileShown(values, count))
        QueueValues(pitchQueue, values, count);
    return false;
}

// --- Recording -------------------------------------------------------------

void TIntonographGameForm::StartRecording() {
    StopPlayback();
    // This also clears the recording flag and stops GameTimer, so both are switched on only at the
    // end.
    ClearLiveBox();
    MarkRecordingInStatistics();
    // The contour's first line segment starts from this point, the left edge at the base of the
    // bars.
    pitchX = wave::kTraceLeft * scaleX;
    pitchY = wave::kBarBase * scaleY;
    pitchValues.Restart(ringSize, Unlimited());
    ampValues.Restart(ringSize, Unlimited());
    // The rings hold the contour of one recording at a time, so a new recording takes the mark
    // away from the other buffer.
    contoursOf = {};
    contoursOf[LiveIndex()] = true;
    SpeedButtonViewMode->setEnabled(false);
    SpeedButtonPlay->setEnabled(false);
    // Opened before measuring starts, so the queues are ready for the first values.
    OpenQueues({&pitchQueue, &ampQueue});
    StartMeasuring();
    recording = true;
    GameTimer->start();
}

void TIntonographGameForm::MarkRecordingInStatistics() {
    // Slots are indexed by controlTime minus one: 5 uses slot[4], 10 uses slot[9].
    const int s = controlTime - 1;
    const int k = ThresholdIndex();
    const bool both = viewMode;
    ChangeCurrentWaveStat(rangeLow, rangeHigh, [&](WaveStatData& record, bool isNew) {
        if (isNew) LogMessage(QStringLiteral("new rec"));
        WaveStatSlot& slot = record.slot[s];
        slot.used = true;
        if (both) {
            slot.volumeFreqGraph = true;
        } else {
            slot.volumeGraph = true;
        }
        slot.thresholdUsed[k] = true;
    });
    LogMessage(QStringLiteral("change rec"));
}

void TIntonographGameForm::StopRecording() {
    // Only the input ends here. The samples and both rings stay, since playback and
    // LiveRecordingDraft read them later.
    CloseQueues();
    StopMeasuring();
    GameTimer->stop();
    recording = false;
}

void TIntonographGameForm::EnableAfterRecording(bool play) {
    SpeedButtonViewMode->setEnabled(true);
    // An unlimited recording passes false, which leaves Play disabled.
    if (play) SpeedButtonPlay->setEnabled(true);
}

bool TIntonographGameForm::RecordingComplete() const {
    // An unlimited recording has no full state; Space ends it.
    if (Unlimited()) return false;
    // Either full ring ends the recording. Loudness counts only in viewMode, because DrainMeasures
    // stores none otherwise.
    return pitchValues.Current().count >= ringSize ||
           (viewMode && ampValues.Current().count >= ringSize);
}

void TIntonographGameForm::DrainMeasures() {
    // Both rings have the same size and are drawn with the same xStep, so they have to fill at the
    // same pace.
    DrainValues(pitchQueue, pitchValues, 2);  // pitch comes half as often as loudness
    // The contour-only view stores no loudness.
    if (viewMode) {
        DrainValues(ampQueue, ampValues);
    } else {
        // Loudness keeps arriving in this view too, so the queue is emptied to keep it from
        // growing.
        ampQueue.Discard();
    }
}

void TIntonographGameForm::GameTimerTimer() {
    if (!recording) return;
    DrainSamples(LiveRecording());
    DrainMeasures();
    const bool newPitch = pitchValues.Undrawn(pitchValues.Current()) > 0;
    const bool newLoudness = ampValues.Undrawn(ampValues.Current()) > 0;
    // With bars shown, drawing waits until both kinds of value are new. The bars are drawn first,
    // so the contour lies over them, and the scroll they return keeps the contour from scrolling
    // the box a second time.
    if (newPitch && (!viewMode || newLoudness)) DrawPitchContour(viewMode ? DrawLoudnessBars() : 0);
    // Checked after drawing, so the values that fill the ring are handled before the recording
    // stops.
    if (RecordingComplete()) {
        StopRecording();
        EnableAfterRecording(true);
    }
}

// --- Drawing ---------------------------------------------------------------

int TIntonographGameForm::BarWidth() const {
    // Equal to the unlimited xStep, so neighbouring bars touch without overlapping.
    if (Unlimited()) return 2;
    return controlTime == 10 ? 5 : 7;
}

// Draws the bars not drawn yet and returns by how many pixels the box was scrolled, 0 until the
// ring wraps. Before the wrap, value i stands at left + i * xStep; after it, the old picture moves
// left and the new bars take the right end.
int TIntonographGameForm::DrawLoudnessBars() {
    const auto at = ampValues.Current();
    const int zeroLine = wave::WaveThreshold(threshold);
    const int width = BarWidth();
    const double left = wave::kTraceLeft * scaleX;
    int shift = 0;
    if (!at.Wrapped()) {
        // Keeps half a bar and one more pixel free at the frame: with Right 800 and width 7 the
        // limit is 800 - 3 - 1 = 796.
        const double limit = layout.lowerBox.Right - width / 2 - 1;
        for (int32_t i = ampValues.Drawn(); i < at.count; ++i) {
            const double x = i * xStep + left;
            if (x < limit)
                DrawBar(x, wave::BarTop(ampValues.At(i), zeroLine, scaleY), kBarColour, width);
        }
    } else {
        const int32_t n = ampValues.Undrawn(at);
        // With an xStep of 2, three new values scroll the box by 6 pixels.
        shift = static_cast<int>(xStep * n);
        ShiftLiveBoxLeft(shift);
        for (int32_t i = 0; i < n; ++i) {
            // New values take the last n places: with ringSize 400 and n 3 these are places 397,
            // 398 and 399.
            const double x = (ringSize - n + i) * xStep + left;
            // The read position runs round the ring: with ringSize 400 and Drawn() at 398, three
            // values come from 398, 399 and 0.
            const double a = ampValues.At((ampValues.Drawn() + i) % ringSize);
            if (x < wave::kTraceRight * scaleX)
                DrawBar(x, wave::BarTop(a, zeroLine, scaleY), kBarColour, width);
        }
    }
    ampValues.MarkDrawn(at);
    return shift;
}

// Extends the contour by the values not drawn yet. shifted is the scroll already done by
// DrawLoudnessBars; 0 means that after a wrap this method has to scroll the box itself.
void TIntonographGameForm::DrawPitchContour(int shifted) {
    const auto at = pitchValues.Current();
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetPenColor(kPitchColour);
    canvas.SetPenWidth(wave::CurvePenWidth(scaleY));
    const double left = wave::kTraceLeft * scaleX;
    const double right = wave::kTraceRight * scaleX;
    if (!at.Wrapped()) {
        // Resumes at the last point of the previous tick, so the pieces join into one line.
        canvas.MoveTo(static_cast<int>(pitchX), static_cast<int>(pitchY));
        for (int32_t i = pitchValues.Drawn(); i < at.count; ++i) {
            pitchX = i * xStep + left;
            // Values past the right edge are skipped here but still marked as drawn at the end, so
            // they are not tried again.
            if (pitchX >= right) continue;
            pitchY = wave::PitchY(pitchValues.At(i), rangeLow, rangeHigh, scaleY);
            canvas.LineTo(static_cast<int>(pitchX), static_cast<int>(pitchY));
        }
    } else {
        const int32_t n = pitchValues.Undrawn(at);
        int shift = shifted;
        if (shift == 0) {
            shift = static_cast<int>(xStep * n);
            ShiftLiveBoxLeft(shift);
        }
        // The last point moved left with the picture, so the line resumes there: a pitchX of 690
        // after a scroll of 6 becomes 684.
        canvas.MoveTo(static_cast<int>(pitchX - shift), static_cast<int>(pitchY));
        for (int32_t i = 0; i < n; ++i) {
            const double x = (ringSize - n + i) * xStep + left;
            if (x >= right) continue;
            pitchX = x;
            // The scrolled contour stays in the voice range, as before the wrap.
            pitchY = wave::PitchY(pitchValues.At((pitchValues.Drawn() + i) % ringSize), rangeLow,
                                  rangeHigh, scaleY);
            canvas.LineTo(static_cast<int>(pitchX), static_cast<int>(pitchY));
        }
    }
    pitchValues.MarkDrawn(at);
}

void TIntonographGameForm::ShiftLiveBoxLeft(int pixels) {
    if (pixels <= 0) return;
    // Inside the left and right frame lines; the frame rows move onto themselves.
    const forms::TRect& box = layout.lowerBox;
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    // With a box from 100 to 700 and 6 pixels, the columns from 107 up to 699 move to 101 up to
    // 693.
    canvas.CopyRect(forms::Rect(box.Left + 1, box.Top, box.Right - 1 - pixels, box.Bottom), canvas,
                    forms::Rect(box.Left + 1 + pixels, box.Top, box.Right - 1, box.Bottom));
}

// --- Boxes and recordings --------------------------------------------------

void TIntonographGameForm::ClearLiveBox() {
    ClearBox(layout.lowerBox);
    recording = false;
    GameTimer->stop();
    LiveRecording().Clear();
}

void TIntonographGameForm::ClearKeptBox() {
    ClearBox(layout.upperBox);
    recording = false;
    GameTimer->stop();
    KeptRecording().Clear();
}

void TIntonographGameForm::SwapBoxes() {
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    forms::TCanvas& tmp = ITmp.Canvas();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    tmp.SetCopyMode(forms::TCopyMode::SrcCopy);
    // The upper box is set aside first, because the next copy overwrites it.
    tmp.CopyRect(swapArea, canvas, layout.upperBox);
    canvas.CopyRect(layout.upperBox, canvas, layout.lowerBox);
    canvas.CopyRect(layout.lowerBox, tmp, swapArea);
    // Turns 1 into 2 and 2 into 1, so the recordings change boxes along with their pictures and no
    // samples are copied.
    activeBuffer = 3 - activeBuffer;
}

void TIntonographGameForm::CopyLiveRecordingToKept() {
    CopyLiveToKept();
    KeptRecording().CopyFrom(LiveRecording());
    // Both buffers now hold the same samples, so the contour in the rings fits both or neither.
    contoursOf[1 - LiveIndex()] = contoursOf[LiveIndex()];
}

void TIntonographGameForm::CutLiveRecordingToKept() {
    CopyLiveToKept();
    ClearLiveBox();
    activeBuffer = 3 - activeBuffer;
    LiveRecording().Clear();
}

void TIntonographGameForm::SaveLiveRecording() {
    // Buffer A only, whichever box it belongs to now.
    const wave::SaveOutcome outcome = wave::SaveTestRecording(recordA.Data(), recordA.Count());
    for (const QString& message : outcome.messages) platform::ShowMessage(message.toStdString());
}

KeptRecordingDraft TIntonographGameForm::LiveRecordingDraft() {
    KeptRecordingDraft draft = DraftOf(LiveRecording());
    // Past the ring's length the contour holds the latest values, the samples
    // the first 15 s: they no longer match, and the samples go alone.
    if (contoursOf[LiveIndex()] && !pitchValues.Current().Wrapped() &&
        !ampValues.Current().Wrapped()) {
        draft.pitchHz = pitchValues.InTimeOrder();
        draft.loudnessDb = ampValues.InTimeOrder();  // empty unless bars were drawn
    }
    // The voice range goes along even when the contour is left out.
    draft.rangeLowHz = rangeLow;
    draft.rangeHighHz = rangeHigh;
    return draft;
}

// --- Keys and buttons ------------------------------------------------------

void TIntonographGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    // A key that the bar handles goes no further, not even to the base form.
    if (HandleBarKey(key, shift)) return;
    const bool ctrl = (shift & forms::kSsCtrl) != 0;
    if (key == forms::kVkSpace) {
        if (!recording) {
            // During a limited recording Space starts and stops nothing; the full ring ends it.
            StartRecording();
        } else if (Unlimited()) {
            StopRecording();
            EnableAfterRecording(false);
        }
    } else if (!recording && key == forms::kVkReturn) {
        ClearLiveBox();
    } else if (!recording && key == forms::kVkDelete) {
        ClearKeptBox();
    } else if (!recording && ctrl && key == 'A') {
        SwapBoxes();
    } else if (!recording && ctrl && key == 'C') {
        CopyLiveRecordingToKept();
    } else if (!recording && ctrl && key == 'X') {
        CutLiveRecordingToKept();
    } else if (key == forms::kVkF11) {
        SaveLiveRecording();
        return;
    } else if (key == forms::kVkF12) {
        SpeedButtonVoiceLevelClick();
        return;
    }
    TGameForm::FormKeyDown(key, shift);
}

void TIntonographGameForm::SpeedButtonPlayClick() {
    // The button's state counts here as well: Play stays disabled after an unlimited recording.
    if (recording || Playing() || !SpeedButtonPlay->isEnabled()) return;
    StartPlayback(LiveRecording());
}

double TIntonographGameForm::CursorX(uint32_t elapsedMs) const {
    return wave::SmoothCursorX(elapsedMs, controlTime, scaleX);
}

void TIntonographGameForm::SpeedButtonViewModeClick() {
    TGameForm::SpeedButtonViewModeClick();
    // Only the picture is cleared, since it was drawn for the previous view; the live samples
    // stay.
    if (!recording) ClearBox(layout.lowerBox);
}

void TIntonographGameForm::SpeedButtonVoiceLevelClick() {
    // The dialog takes the voice while it is open; a recording would be left
    // without its measures.
    if (recording) return;
    // The dialog gets its values through OnPollingPitchBatch, so measuring has to run while it is
    // open. The range is read again afterwards because it may have changed there.
    StartMeasuring();
    TGameForm::SpeedButtonVoiceLevelClick();
    StopMeasuring();
    TakeVoiceRange();
}

void TIntonographGameForm::SpeedButtonControlTimePlusClick() { ChangeControlTime(+5); }

void TIntonographGameForm::SpeedButtonControlTimeMinusClick() { ChangeControlTime(-5); }

void TIntonographGameForm::ChangeControlTime(int step) {
    if (recording) return;
    StopPlayback();
    controlTime += step;
    // The choice runs in a circle: a step above kUnlimited leads to 5, and a step below 5 leads to
    // kUnlimited.
    if (controlTime > kUnlimited) controlTime = 5;
    if (controlTime < 5) controlTime = kUnlimited;
    // Samples taken with the old time do not fit the new one, so they go before the ring size and
    // step change.
    LiveRecording().Clear();
    ClearBox(layout.lowerBox);
    ApplyControlTime();
    // ApplyControlTime draws the boxes on the background only; this copy brings them to the
    // screen.
    CopyBackgroundToScreen();
}

void TIntonographGameForm::ApplyControlTime() {
    ringSize = wave::ValuesPerRecording(controlTime);
    const bool unlimited = Unlimited();
    if (unlimited) {
        // Without a fixed length there is no time to spread over the box, so each value takes 2
        // pixels and the picture scrolls.
        xStep = 2;
    } else {
        LabelControlTime->setText(vox::PaddedNumber(controlTime));
        xStep = wave::DefaultXStep(scaleX, controlTime);
    }
    IInfinity->setVisible(unlimited);
    LabelControlTime->setVisible(!unlimited);
    DrawBoxesOnBackground(!unlimited);
    ShowPlayButton(!unlimited);
}

void TIntonographGameForm::ShowPlayButton(bool shown) {
    // Returns when the button is already in the wanted state; otherwise each repeated call would
    // push the other buttons further.
    if (shown == !playHidden) return;
    playHidden = !shown;
    SpeedButtonPlay->setVisible(shown);
    // With a button 40 pixels wide, hiding it moves the buttons after it 40 pixels left, and
    // showing it moves them back.
    const int step = shown ? SpeedButtonPlay->width() : -SpeedButtonPlay->width();
    const std::initializer_list<QWidget*> after = {SpeedButtonViewMode,   SpeedButtonVoiceLevel,
                                                   SpeedButtonStatistics, SbContr,
                                                   SpeedButtonHelp,       SpeedButtonExit};
    for (QWidget* button : after) button->move(button->x() + step, button->y());
    PlaceKeepButton();
}

void TIntonographGameForm::ResetAttempt() {
    CloseQueues();
    StopMeasuring();
    ClearBox(layout.lowerBox);
    // Restarted with the current ringSize, so the next contour starts from empty rings. The live
    // samples are not cleared here.
    pitchValues.Restart(ringSize, Unlimited());
    ampValues.Restart(ringSize, Unlimited());
    EnableAfterRecording(true);
    recording = false;
    GameTimer->stop();
    DropCurrentWaveStat();
}

// The direction of the change does not matter: either way the attempt starts over.
void TIntonographGameForm::ChangeControlSlice(bool) { ResetAttempt(); }

void TIntonographGameForm::FormClose(forms::TCloseAction& action) {
    // Playback and the queues end before the recordings are cleared, so nothing still works on
    // them.
    StopPlayback();
    CloseQueues();
    recordA.Clear();
    recordB.Clear();
    recording = false;
    GameTimer->stop();
    TGameForm::FormClose(action);
}

ORVENA_REGISTER_EXERCISE(IntonographGameForm, kIntonographExercise);

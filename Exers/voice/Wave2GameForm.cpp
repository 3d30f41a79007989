/*
 * Adds a frequency curve to the loudness recording of the base window. Frequencies go from the
 * polling thread into freqQueue, are drained into freqValues on the UI side, and are drawn from
 * there as a white line. Each override runs the base step and adds the same step for the
 * frequency.
 */
#include "Wave2GameForm.h"

#include "host/ExerciseRegistration.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"
#include "voice/Wave2Exercise.h"

TWave2GameForm::TWave2GameForm()
    : TWaveGameForm(QStringLiteral("Звуковой след"), 50,
                    "JPG\\Games\\Wave2\\Wave2_background.bmp") {}

bool TWave2GameForm::OnPollingFrequencyBatch(const double* values, int32_t count) {
    QueueValues(freqQueue, values, count);
    return false;
}

void TWave2GameForm::PrepareRecording() {
    ResetAttempt();
    // Values left over from an earlier recording would otherwise be drained into the start of the
    // new curve.
    freqQueue.Discard();
}

void TWave2GameForm::ResetAttempt() {
    TWaveGameForm::ResetAttempt();
    freqValues.Restart(wave::ValuesPerRecording(controlTime), false);
    freqX = wave::kTraceLeft * scaleX;
    freqY = wave::kBarBase * scaleY;
}

bool TWave2GameForm::BeforeChangeControlSlice(bool) {
    ResetAttempt();
    return true;
}

// The reset came before the change.
void TWave2GameForm::ChangeControlSlice(bool) {}

void TWave2GameForm::DrainMeasures() {
    TWaveGameForm::DrainMeasures();
    DrainValues(freqQueue, freqValues);
}

void TWave2GameForm::DrawTraces() {
    // The bars come first, so that the white curve lies over them.
    TWaveGameForm::DrawTraces();
    DrawFrequencyCurve();
}

bool TWave2GameForm::RecordingComplete() const {
    // Either trace being full ends the recording. The test is >= because one drain can carry the
    // count past the limit.
    return TWaveGameForm::RecordingComplete() ||
           freqValues.Current().count >= wave::ValuesPerRecording(controlTime);
}

void TWave2GameForm::DrawFrequencyCurve() {
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetPenColor(forms::kClWhite);
    canvas.SetPenWidth(wave::CurvePenWidth(scaleY));
    // Picks up the pen where the last call left it. With 10 values drawn and 13 present, the loop
    // adds points 10, 11 and 12, joined to point 9.
    canvas.MoveTo(static_cast<int>(freqX), static_cast<int>(freqY));
    const auto at = freqValues.Current();
    for (int32_t i = freqValues.Drawn(); i < at.count; ++i) {
        freqX = i * xStep + wave::kTraceLeft * scaleX;
        // Points past the right edge are not drawn, yet MarkDrawn below still counts them, so they
        // are not tried again.
        if (freqX >= wave::kTraceRight * scaleX) continue;
        freqY = wave::FrequencyY(freqValues.At(i), scaleY);
        canvas.LineTo(static_cast<int>(freqX), static_cast<int>(freqY));
    }
    freqValues.MarkDrawn(at);
}

KeptRecordingDraft TWave2GameForm::LiveRecordingDraft() {
    KeptRecordingDraft draft = TWaveGameForm::LiveRecordingDraft();
    draft.pitchHz = freqValues.InTimeOrder();
    return draft;
}

// Both buttons keep the step that fills the box.
void TWave2GameForm::SpeedButtonControlTimePlusClick() {
    // RecordingComplete measures the end by controlTime, so the step is refused while a recording
    // runs.
    if (recording) return;
    ChangeControlTime(true);
}

void TWave2GameForm::ChangeControlTime(bool plus) {
    ClearBox(layout.lowerBox);
    TWaveGameForm::ChangeControlTime(plus);
}

ORVENA_REGISTER_EXERCISE(Wave2GameForm, kWave2Exercise);

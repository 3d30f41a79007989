/*
 * Turns pitch batches into movement of a picture. On the polling thread a batch is offered to the
 * voice-range dialog, then checked for loudness, smoothed if there is a ring, and passed to
 * PlacePitch; the game timer on the UI thread later draws the stored state. The threshold and
 * range go the other way through setupSent, at each start, after the dialog and on each tick.
 */
#include "voice/PitchGameForm.h"

#include "framework/StatisticsText.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"

TPitchGameForm::TPitchGameForm(const Member& config, voice::PitchRing* ring)
    : TAnimatedGameForm(config.caption, vox::kStatVoiceRanges, config.formClass, config.background,
                        config.timerMs),
      pitchHistory(ring),
      member(config) {}

void TPitchGameForm::PrepareShowing() {
    TakeRange();
    DropCurrentWaveStat();
    PutAtStart();
}

void TPitchGameForm::TakeRange() {
    range = TVoiceLevelForm::AcceptedRange();
    SendSetup();
}

// Threshold 30 becomes step 3, which stands for -35 dB. The step has to stay within 1 to 6,
// because step - 1 also indexes the statistics flags.
void TPitchGameForm::SendSetup() { setupSent.Put({threshold / 10, range}); }

bool TPitchGameForm::OnPollingPitchBatch(const double* values, int32_t count) {
    if (count < 1) return true;
    if (TVoiceLevelForm::PassWhileShown(values, count)) return false;  // the dialog's batch
    // Only the first value of the batch counts; 0 (no pitch found) too.
    FollowPitch(values[0]);
    return true;  // the mailbox keeps the raw batch
}

void TPitchGameForm::FollowPitch(double pitch) {
    // Taken ahead of the loudness check, so a quiet batch carries out the request as well.
    if (historyForget.Take() && pitchHistory) pitchHistory->Clear();
    const PitchSetup& setup = setupSent.Get();
    const int k = setup.thresholdStep;
    if (CurrentLevelOnPollingThread() < levelThresholds[k]) {
        if (!member.silenceWritesZero) return;
        pitchHistory->Push(0.0);  // silence pulls the average down
        PlacePitch(pitchHistory->Average());
        return;
    }
    MarkVoicedValue(k, setup.range);
    if (!pitchHistory) {
        PlacePitch(pitch);
        return;
    }
    // Unwritten places weigh on the mean: in a ring of four, a first value of 200 Hz places the
    // picture at 50 Hz.
    pitchHistory->Push(pitch);
    PlacePitch(pitchHistory->Average());
}

void TPitchGameForm::MarkVoicedValue(int k, const VoiceRange& r) {
    // Carries the new-record flag out of the callback, so the log lines are written after the
    // change.
    bool opened = false;
    ChangeCurrentWaveStat(r.low, r.high, [&](WaveStatData& record, bool isNew) {
        record.slot[0].used = true;
        record.slot[0].thresholdUsed[k - 1] = true;
        opened = isNew;
    });
    if (member.log == RecordLog::None) return;
    if (opened) {
        LogMessage(QStringLiteral("new rec"));
        if (member.log != RecordLog::Plain)
            LogMessage(QStringLiteral("%1 - %2").arg(r.low).arg(r.high));
    }
    LogMessage(QStringLiteral("change rec"));
    if (member.log == RecordLog::WithRangeAndThreshold) LogMessage(QString::number(k - 1));
}

void TPitchGameForm::ChangeControlSlice(bool) { ResetAttempt(); }

void TPitchGameForm::SpeedButtonVoiceLevelClick() {
    TGameForm::SpeedButtonVoiceLevelClick();
    // Has to follow the base call, which runs the dialog; before it, the old range would be read.
    TakeRange();
}

void TPitchGameForm::GameTimerTimer() {
    // The polling thread reads the threshold from here; a change reaches it
    // within one tick.
    SendSetup();
    DrawPitchPicture();
}

double TPitchGameForm::ThresholdLevel() const { return levelThresholds[threshold / 10]; }

void TPitchGameForm::CopyPicture(const forms::TBitmap& picture, int x, int y) {
    if (picture.Empty()) return;
    vox::DrawWhole(ImagePrimaryTop->Canvas(),
                   forms::Bounds(x, y, picture.Width(), picture.Height()), picture);
}

void TPitchGameForm::CopyPicture(const forms::TImage* picture, int x, int y) {
    CopyPicture(picture->Picture(), x, y);
}

void TPitchGameForm::RestoreBackground(const forms::TRect& rect) {
    // The same rectangle serves as source and target, so both images must share one pixel layout.
    ImagePrimaryTop->Canvas().CopyRect(rect, ImageBackGround->Canvas(), rect);
}

void TPitchGameForm::RestoreColumn(int x, int top, int width) {
    RestoreBackground(forms::TRect{x, top, x + width, ImagePrimaryTop->height()});
}

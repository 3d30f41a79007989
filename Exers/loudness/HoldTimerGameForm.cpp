/*
 * Runs one tick of the hold rule and lets the derived class draw the result: MovePicture while the
 * hold lasts, HoldRanOut otherwise.
 */
#include "loudness/HoldTimerGameForm.h"

#include "framework/StatisticsText.h"
#include "loudness/HoldWithPauseRule.h"

THoldTimerGameForm::THoldTimerGameForm(const QString& caption, const char* formClass,
                                       const char* background, int timerMs,
                                       const LoudnessLimits& limits)
    : TThresholdLineGameForm(caption, vox::kStatPauses, formClass, background, timerMs),
      limits(limits) {}

void THoldTimerGameForm::GameTimerTimer() {
    if (!HoldWithPause(holdTicks, pause, level.load(), Limit(limits), OnTheLimit::kHolds)) {
        HoldRanOut();
        return;
    }
    // Ticks without a hold have returned above, so they mark no setting as used.
    MarkThresholdAndPauseUsed();
    MovePicture();
}

void THoldTimerGameForm::TurnFrames(int& frameIndex, int frames, const char* pattern) {
    // Steps before drawing: with 4 frames, index 0 draws picture 1 and index 3 wraps to 0.
    frameIndex = (frameIndex + 1) % frames;
    DrawFrame(vox::NumberedPicture(pattern, frameIndex));
}

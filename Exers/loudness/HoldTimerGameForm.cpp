#include "HoldTimerGameForm.h"

#include "framework/StatisticsText.h"

THoldTimerGameForm::THoldTimerGameForm(const QString& caption, const char* formClass, int timerMs,
                                       const LoudnessLimits& limits)
    : TBreathGameForm(caption, vox::kStatPauses, formClass, timerMs), limits_(limits) {}

bool THoldTimerGameForm::HoldRuns(double limit) {
    const double now = level.load();
    if (now > limit) holdTicks = pause;
    if (now < limit && --holdTicks <= 0) return false;
    return true;
}

void THoldTimerGameForm::GameTimerTimer() {
    if (!HoldRuns(Limit(limits_))) {
        HoldRanOut();
        return;
    }
    MarkThresholdAndPauseUsed();
    MovePicture();
}

void THoldTimerGameForm::TurnFrames(int& frameIndex, int frames, const char* pattern) {
    frameIndex = (frameIndex + 1) % frames;
    DrawFrame(Numbered(pattern, frameIndex));
}

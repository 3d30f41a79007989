#pragma once
// The hold-timer exercises (windmill, castle, butterfly): the picture moves
// while the hold of loudness/HoldWithPauseRule lasts, and stands (or goes
// back) when it has run out.
#include "loudness/ThresholdLineGameForm.h"

class THoldTimerGameForm : public TThresholdLineGameForm {
public:
    // Hold rule, then either HoldRanOut or: threshold and pause marked as
    // used, and MovePicture.
    void GameTimerTimer() override;

protected:
    THoldTimerGameForm(const QString& caption, const char* formClass, const char* background,
                       int timerMs, const LoudnessLimits& limits);

    // The hold has run out this tick: the picture stands (or goes back).
    virtual void HoldRanOut() {}
    // One step of the moving picture.
    virtual void MovePicture() = 0;

    // Next of `frames` numbered pictures (pattern with %1), drawn whole.
    void TurnFrames(int& frameIndex, int frames, const char* pattern);

    int holdTicks = 0;

private:
    const LoudnessLimits limits;
};

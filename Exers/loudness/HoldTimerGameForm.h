#pragma once
// The hold-timer rule of the windmill, the castle and the butterfly: sound
// above the limit refreshes a hold of `pause` ticks, sound below it runs the
// hold down, and the picture moves while the hold lasts. The pause thus
// bridges short gaps in the airstream (pause - 1 further ticks after the
// sound has dropped). A level exactly on the limit neither refreshes nor
// runs down the hold.
#include "BreathGameForm.h"

class THoldTimerGameForm : public TBreathGameForm {
public:
    // Hold rule, then either HoldRanOut or: threshold and pause marked as
    // used, and MovePicture.
    void GameTimerTimer() override;

protected:
    THoldTimerGameForm(const QString& caption, const char* formClass, int timerMs,
                       const LoudnessLimits& limits);

    // The hold has run out this tick: the picture stands (or goes back).
    virtual void HoldRanOut() {}
    // One step of the moving picture.
    virtual void MovePicture() = 0;

    // Next of `frames` numbered pictures (pattern with %1), drawn whole.
    void TurnFrames(int& frameIndex, int frames, const char* pattern);

    int holdTicks = 0;

private:
    // False when the hold has run out this tick.
    bool HoldRuns(double limit);

    const LoudnessLimits limits_;
};

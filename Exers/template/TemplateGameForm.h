#pragma once
// The template of an exercise window (copy it to start a new one; see
// Exers/README.md). A balloon rises while the learner sounds above the
// limit of the chosen threshold and sinks back when the sound stops; every
// threshold used is counted. UI thread only, except AddAmplitudeData
// (base: stores level).
#include "framework/AnimatedGameForm.h"

class TTemplateGameForm : public TAnimatedGameForm {
public:
    static constexpr int kTickMs = 50;
    // dB per threshold index 0..5.
    static constexpr double kLimits[kThresholdCount] = {-59, -50, -40, -30, -20, -10};
    static constexpr int kRestY = 400;  // design y of the balloon at rest
    static constexpr int kTopY = 60;    // and at its highest
    static constexpr int kRisePerTick = 10;

    TTemplateGameForm();

    void GameTimerTimer() override;

    // The balloon and its mask (white balloon on black).
    forms::TImage* ImgBalloon;
    forms::TImage* ImgBalloonMask;

protected:
    void PrepareShowing() override;

    int balloonY = kRestY;  // design y
};

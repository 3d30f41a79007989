#pragma once
// "Костёр": a campfire grows from glowing embers to a full fire in nine
// sizes while the learner blows above the lower limit; a blow above the
// upper limit feeds it 21 times faster. The fire reaching full size is a
// won attempt; a fire that burned and went out before is a lost one, also
// after a full fire that a setting or a new showing put out.
// UI thread only, except AddAmplitudeData (base, stores level).
#include <array>

#include "framework/AnimatedGameForm.h"
#include "platform/forms/Rect.h"

class TFireGameForm : public TAnimatedGameForm {
    Q_OBJECT
public:
    struct Limits {
        double lower;
        double upper;
    };
    // Per threshold index (dB).
    static constexpr Limits kLimits[kThresholdCount] = {{-59.5, -40}, {-55, -35}, {-45, -25},
                                                        {-35, -15},   {-25, -5},  {-20, 0}};
    static constexpr int kTickMs = 100;
    static constexpr int kFullFire = 9;    // fire sizes 1..9 after the embers
    static constexpr int kEmberLooks = 3;  // ImgFire_0..2; sizes are ImgFire_3..11
    static constexpr int kStrongBlowFeed = 20;
    static constexpr int kImageCount = kEmberLooks + kFullFire;

    // FireState()
    static constexpr int kIdle = 0;
    static constexpr int kBurning = 1;
    static constexpr int kFullReached = 2;

    TFireGameForm();

    // The embers again; the base counts a burning fire as lost.
    void ResetAttempt() override;

    void GameTimerTimer() override;

    std::array<forms::TImage*, kImageCount> ImgFire;  // ImgFire_0 .. ImgFire_11

protected:
    void PrepareFirstShowing() override;
    void PrepareShowing() override;

    int32_t growth = 0;
    int32_t holdTicks = 0;
    int32_t emberStep = 0;
    int32_t fireFrame = 0;
    bool strongBlow = false;

    // kIdle, kBurning (the attempt runs) or kFullReached (it is won).
    int32_t FireState() const;

private:
    void Grow(double now, const Limits& limits);
    void DrawFire();

    forms::TRect firePlace;
};

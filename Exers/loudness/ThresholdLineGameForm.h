#pragma once
// Loudness against the line of the chosen threshold, the common ground of the
// free-blowing loudness exercises (windmill, butterfly,
// castle, salute, hippo, kolobok, volcano, teacup, cake): an animated window
// (framework/AnimatedGameForm) whose every tick compares the loudness with
// the limit of the chosen threshold. Their ticks read pictures from disk, so
// a picture that cannot be read stops the game timer until the next showing.
//
// Threads: AddAmplitudeData runs on the polling thread (base: stores level);
// everything declared here is UI thread only.
#include <QString>
#include <cmath>

#include "framework/AnimatedGameForm.h"
#include "loudness/LoudnessLimits.h"

class TThresholdLineGameForm : public TAnimatedGameForm {
public:
    double ThresholdLevel() const override { return lastLimit; }

protected:
    TThresholdLineGameForm(const QString& caption, int8_t kind, const char* formClass,
                           const char* background, int timerMs);

    // Limit of the current threshold index; the last one asked for is the
    // line of the teacher's strip.
    double Limit(const LoudnessLimits& limits) const {
        return lastLimit = limits[ThresholdIndex()];
    }

private:
    mutable double lastLimit = std::nan("");
};

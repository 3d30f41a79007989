#pragma once
// The rule of the railtrain and the kite: a sound loud enough whose spectral
// centre of gravity lies above 500 Hz lifts the picture, each tenfold rise of
// the frequency by the same number of design pixels; anything else leaves it
// on its bottom line.
#include <array>

#include "framework/ExerStat.h"

namespace voice {

// Design-grid lines of one picture: its bottom line and the lift of a
// tenfold frequency rise.
struct LiftScale {
    int bottom;
    int rise;
};

inline constexpr LiftScale kRailtrainLift{330, 230};
inline constexpr LiftScale kKiteLift{370, 260};
// The picture never rises above this design line.
inline constexpr int kLiftTop = 30;

// Loudness limits (dB) per threshold index.
inline constexpr std::array<int, kThresholdCount> kFreqThresholds = {-59, -53, -46, -40, -35, -30};

struct Lift {
    int y;        // top of the picture, screen pixels
    bool lifted;  // the sound counted (loud enough and above 500 Hz)
};

// frequency in Hz (0 for a near-silent spectrum), level and limit in dB.
Lift LiftFromFrequency(double frequency, int level, int limit, const LiftScale& scale,
                       double scaleY);

// y kept within the design lines top..bottom, each scaled and truncated.
int ClampToLines(double y, int top, int bottom, double scaleY);

}  // namespace voice

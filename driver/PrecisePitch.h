#pragma once
// The precise pitch estimator, chosen by the teacher instead of the unit's
// rule: the cumulative mean normalised difference of one 2560-sample window
// (as YIN defines it), its first dip under a threshold, checks against a
// multiple or a half of the period, and a parabola through the dip for a
// fraction of a sample. Same contract as the rule: Hz within its range, 0
// when the window holds no pitch.
#include <cstdint>

namespace driver {

enum class PitchMethod : uint8_t { Rule, Precise };

// Samples compared at each lag: a value reads the window's first
// kPreciseSpan + lag samples, or kSecondLookSpan + lag when the full span
// shows no clear period.
constexpr int kPreciseSpan = 640;
constexpr int kSecondLookSpan = 512;

// F0 of a full window (kPitchWindow samples) in Hz, 0.0 when none is found.
double PrecisePitchFromWindow(const int16_t* window);

}  // namespace driver

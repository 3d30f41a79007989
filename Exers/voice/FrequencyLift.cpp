/*
 * Turns a spectral frequency and its loudness into the top line of a picture in screen pixels,
 * along with a flag telling whether the sound counted. Counted or not, the result passes through
 * the same clamp.
 */
#include "FrequencyLift.h"

#include <cmath>

namespace voice {

namespace {

constexpr double kBottomFrequency = 500.0;  // Hz
// log10 of 500 Hz, rounded as the lift is reckoned from it.
constexpr double kBottomLog = 2.7;

}  // namespace

Lift LiftFromFrequency(double frequency, int level, int limit, const LiftScale& scale,
                       double scaleY) {
    const double bottom = scale.bottom * scaleY;
    // The negated comparison also sends NaN here, and log10 below never sees zero.
    if (level < limit || !(frequency > kBottomFrequency)) {
        return {ClampToLines(bottom, kLiftTop, scale.bottom, scaleY), false};
    }
    // With rise 230, bottom 330 and scale 1, 5000 Hz gives 330 - 230 * 0.999, about 100.2,
    // truncated to 100.
    const double y = bottom - scale.rise * scaleY * (std::log10(frequency) - kBottomLog);
    return {ClampToLines(std::trunc(y), kLiftTop, scale.bottom, scaleY), true};
}

int ClampToLines(double y, int top, int bottom, double scaleY) {
    const int highest = static_cast<int>(top * scaleY);
    const int lowest = static_cast<int>(bottom * scaleY);
    if (y < highest) return highest;
    if (y > lowest) return lowest;
    return static_cast<int>(y);
}

}  // namespace voice

/*
 * Turns a pitch into an offset from the channel's centre line, and a break's length into a verdict
 * on the attempt, with no state kept between calls.
 */
#include "voice/BoatRules.h"

namespace voice {

std::optional<BoatPlace> BoatPlaceOfPitch(int pitch, const ControlTone& tone, double scaleY) {
    if (pitch == 0) return std::nullopt;
    const int a = ChannelHalfWidth(tone.deviation);
    const double bankPush = 30 * scaleY;
    if (pitch < tone.lowFreq) return BoatPlace{static_cast<int>(-a - bankPush), true};
    if (pitch > tone.highFreq) return BoatPlace{static_cast<int>(a + bankPush), true};
    // A band without width (deviation 0) holds only the note itself: the middle.
    const int width = tone.highFreq - tone.lowFreq;
    if (width == 0) return BoatPlace{0, false};
    // With deviation 3, a is 105: a pitch a quarter of the way up the band gives 52 - 105 = -53,
    // since the integer division drops the half.
    return BoatPlace{2 * a * (pitch - tone.lowFreq) / width - a, false};
}

bool BreakEndsAttempt(int pause, uint32_t breakMs) {
    return pause == 0 || static_cast<int64_t>(breakMs / 10) > pause;
}

}  // namespace voice

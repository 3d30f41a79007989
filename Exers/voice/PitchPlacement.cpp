/*
 * Turns a pitch into a height, a swing lean or a bell number, each judged by how far the pitch
 * lies above the lower end of the range.
 */
#include "voice/PitchPlacement.h"

#include <algorithm>

namespace voice {

int PitchToY(double pitch, const VoiceRange& range, double baseY, double span, double topY) {
    int y = static_cast<int>(baseY - (pitch - range.low) * span / (range.high - range.low));
    if (topY > y) y = static_cast<int>(topY);
    if (y > baseY) y = static_cast<int>(baseY);
    return y;
}

int SwingLevel(double pitch, const VoiceRange& range) {
    constexpr int kMaxLean = 23;
    // In a range of 100 to 500, pitch 300 gives 200 * 23 / 400 = 11.5, so level 11.
    const int level = static_cast<int>((pitch - range.low) * kMaxLean / (range.high - range.low));
    return std::clamp(level, 0, kMaxLean);
}

BellBounds MakeBellBounds(const VoiceRange& range) {
    // Whole-number division: a range of 100 to 503 gives a step of 80 and a top edge of 500.
    const int32_t step = (range.high - range.low) / 5;
    BellBounds bounds{};
    bounds[0] = range.low;
    for (std::size_t j = 1; j < bounds.size(); ++j) bounds[j] = bounds[j - 1] + step;
    return bounds;
}

int BellOfPitch(double pitch, const BellBounds& bounds, int ringing) {
    if (pitch < bounds[0]) return kNoBell;
    if (pitch <= bounds[1]) return 0;
    for (int j = 1; j < 5; ++j)
        if (bounds[j] < pitch && pitch <= bounds[j + 1]) return j;
    return ringing;
}

}  // namespace voice

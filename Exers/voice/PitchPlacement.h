#pragma once
// Where a pitch puts the picture of a pitch exercise: linear in Hz inside the
// voice range, the lower frequency at the bottom and the upper one at the top.
// Pure functions; positions are screen pixels (design values already scaled).
#include <array>
#include <cstdint>

#include "framework/VoiceLevelForm.h"

namespace voice {

// The height of a figure: trunc(baseY - (pitch - low) * span / (high - low)),
// then held at topY above and at baseY below, so pitches outside the range
// stay at the edges.
int PitchToY(double pitch, const VoiceRange& range, double baseY, double span, double topY);

// How far the swing leans, 0 (rest, at the lower frequency and below) to 23.
int SwingLevel(double pitch, const VoiceRange& range);

// The six band edges of the five bells: low, then steps of (high - low) div 5,
// so the top edge may lie below high.
using BellBounds = std::array<double, 6>;
BellBounds MakeBellBounds(const VoiceRange& range);

constexpr int kNoBell = -1;
// The bell of a pitch: kNoBell below the lowest edge, bell j for an edge
// j < pitch <= edge j + 1 (bell 0 includes its lower edge), and `ringing`
// unchanged above the top edge.
int BellOfPitch(double pitch, const BellBounds& bounds, int ringing);

}  // namespace voice

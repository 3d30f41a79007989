#pragma once
// The boat's rules as plain functions: where a pitch puts the boat in the
// channel of the control sound, and when a break in the voice ends the
// attempt.
#include <cstdint>
#include <optional>

#include "framework/ControlSoundForm.h"

namespace voice {

// Half the channel's width in pixels for a deviation in semitones (not scaled).
constexpr int ChannelHalfWidth(int deviation) { return 35 * deviation; }

struct BoatPlace {
    int offset;    // pixels up from the centre line
    bool offBand;  // the pitch left the tolerated band
};

// The boat's place for a pitch (Hz, truncated); none for 0 (no pitch found).
// Inside the band the offset runs from -a at the lower frequency to +a at the
// upper one; outside it the boat is pushed 30 design pixels onto that bank.
std::optional<BoatPlace> BoatPlaceOfPitch(int pitch, const ControlTone& tone, double scaleY);

// A break that started breakStartMs ago ends the attempt: at once with pause
// 0, else once it has lasted 10 * (pause + 1) ms.
bool BreakEndsAttempt(int pause, uint32_t breakMs);

}  // namespace voice

#pragma once
// The boat's rules as plain functions: where a pitch puts the boat in the
// channel of the control sound, when a break in the voice ends the attempt,
// and the rule state of one attempt that the polling thread keeps and hands
// to the UI thread whole.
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

// What the UI thread tells the polling thread about the attempt.
struct BoatSetup {
    uint32_t attempt = 0;  // a new number starts the rule state afresh
    bool running = false;
    double voiceLimit = 0;  // dB the voice must exceed
    int pause = 0;
    ControlTone tone;  // its band is the channel
};

// What the polling thread heard in one attempt.
struct BoatVoice {
    uint32_t attempt = 0;
    bool voiceOn = false;
    uint32_t voiceStart = 0;  // tick count (ms) of the onset
    bool silenceStarted = false;
    uint32_t silenceStart = 0;  // tick count (ms)
    bool failed = false;        // a break ended the attempt
    bool offTune = false;       // the pitch left the band once
    int boatOffset = 0;         // pixels up from the centre line
};

// One loudness value (dB, truncated) at nowMs; true when it is the voice's onset.
bool HearLoudness(BoatVoice& voice, const BoatSetup& setup, int level, uint32_t nowMs);
// One pitch (Hz, truncated): the boat's place, and off tune once it left the band.
void HearPitch(BoatVoice& voice, const BoatSetup& setup, int pitch, double scaleY);

}  // namespace voice

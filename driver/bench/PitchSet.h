#pragma once
// The degraded pitch set: glottal-pulse voices whose pitch is known, and the
// conditions of a real room (pink noise, reverb, mains hum, clipping, a quiet
// microphone) applied to any voice. The same seed gives the same sound on
// every run, so a set is kept as its generator rather than as files.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pitchset {

constexpr double kSetRate = 46875.0;  // the files' rate: twice the unit's
constexpr double kListingStep = 0.005;

// One line of a pitch listing: a time in seconds and Hz, 0 without a voice.
struct Frame {
    double time = 0;
    double hz = 0;
};
using Listing = std::vector<Frame>;

struct Voice {
    std::vector<double> samples;  // full scale is 1
    Listing truth;
};

// About `seconds` of voiced stretches around baseHz (glides, vibrato or
// steps, with jitter and shimmer, through a vowel's formants) between pauses
// and hisses, at `rate`.
Voice GlottalVoice(double baseHz, unsigned seed, double rate, double seconds = 6.0);

enum class Condition : uint8_t { Clean, Pink20, Pink10, Pink5, Reverb, Hum, Clipped, Quiet };

struct ConditionInfo {
    Condition condition;
    const char* name;
};
const std::vector<ConditionInfo>& Conditions();
std::optional<Condition> ConditionNamed(std::string_view name);

// The voice brought to a peak of -3 dBFS over a faint room floor, then put
// through the condition; 16-bit samples. The seed picks the noise and the room.
std::vector<int16_t> Degrade(std::vector<double> voice, Condition condition, unsigned seed,
                             double rate);

}  // namespace pitchset

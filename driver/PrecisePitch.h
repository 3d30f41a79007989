#pragma once
// The precise pitch estimator, chosen by the teacher instead of the unit's
// rule: the cumulative mean normalised difference of one 2560-sample window,
// smoothed (as YIN defines it, each lag's difference taken relative to the
// energy of the two stretches it compares), its first dip under a threshold,
// checks against a multiple or a fraction of the period, then the dip found
// again over a shorter span around the value's instant with a parabola
// through it for a fraction of a sample. Same contract as the rule: Hz
// within its range, 0 when the window holds no pitch.
#include <cmath>
#include <cstdint>

namespace driver {

enum class PitchMethod : uint8_t { Rule, Precise };

// Samples compared at each lag: a value reads the window's first
// kPreciseSpan + lag samples, or kSecondLookSpan + lag when the full span
// shows no clear period.
constexpr int kPreciseSpan = 640;
constexpr int kSecondLookSpan = 512;
// The sample of the window whose pitch a value gives: the middle of the
// samples read for a 200 Hz voice.
constexpr int kPreciseInstant = (kPreciseSpan + 117) / 2;

// The precise estimator over the successive windows of one stream. It
// remembers how loud the recent voice was: a window far quieter than that
// (mains hum in a pause, a room's tail, a voice fading out) is not a voice.
// Holds no buffers; never allocates.
class PrecisePitch {
public:
    // F0 of the stream's next full window (kPitchWindow samples) in Hz, 0.0
    // when none is found.
    double Next(const int16_t* window);

private:
    // The mean square under which a window is not a voice.
    double QuietestVoice() const;
    // The deepest dip a window of this mean square may keep and be a voice.
    double VoicingLimit(double power) const;

    double voicePower_ = 0.0;       // mean square of the recent voiced windows, fading
    double floorPower_ = HUGE_VAL;  // mean square of the quietest recent window, rising
    double clearLag_ = 0.0;         // the previous window's period when its dip was clear, else 0
};

// F0 of a full window heard alone, with no voice before it, in Hz; 0.0 when
// none is found.
double PrecisePitchFromWindow(const int16_t* window);

}  // namespace driver

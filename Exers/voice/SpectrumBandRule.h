#pragma once
// The opening rule of the garden and the city: the picture opens while the
// sound is loud enough and its energy lies in the low bands (a vowel); a hiss
// spreads its energy over the higher bands and leaves the picture closed.
#include <array>
#include <span>

#include "framework/ExerStat.h"

namespace voice {

// Mean height (dB) above the spectrum's -80 dB floor of bands 1..3 (about
// 180-550 Hz) and of bands 4..11 (about 730-2000 Hz).
struct BandLevels {
    double low = -80.0;
    double high = -80.0;
};

// Loudness limits (dB) per threshold index.
inline constexpr std::array<int, kThresholdCount> kBloomThresholds = {-59, -50, -40, -30, -20, -10};

// Band levels of a 65-band spectrum (dB, band 0 unused).
BandLevels BandLevelsOf(std::span<const double> spectrum);

// Open when the loudness reaches the limit and the high bands stand no more
// than two thirds as high as the low ones.
bool IsBloomOpen(int level, int limit, const BandLevels& bands);

}  // namespace voice

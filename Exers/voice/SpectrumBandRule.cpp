/*
 * Compares the mean heights of two band groups and combines that with a loudness limit to open or
 * close a picture.
 */
#include "SpectrumBandRule.h"

#include <cassert>

namespace voice {

namespace {

constexpr double kFloor = -80.0;
constexpr int kFirstLowBand = 1;
constexpr int kFirstHighBand = 4;
constexpr int kLastHighBand = 11;

double MeanAboveFloor(std::span<const double> spectrum, int first, int last) {
    double sum = 0.0;
    for (int j = first; j <= last; ++j) sum += spectrum[j] - kFloor;
    return sum / (last - first + 1);
}

}  // namespace

BandLevels BandLevelsOf(std::span<const double> spectrum) {
    assert(spectrum.size() > kLastHighBand);
    return {MeanAboveFloor(spectrum, kFirstLowBand, kFirstHighBand - 1),
            MeanAboveFloor(spectrum, kFirstHighBand, kLastHighBand)};
}

bool IsBloomOpen(int level, int limit, const BandLevels& bands) {
    // With low 30, a high of 20 gives 30 and opens, while 21 gives 31.5 and stays closed.
    return level >= limit && !(1.5 * bands.high > bands.low);
}

}  // namespace voice

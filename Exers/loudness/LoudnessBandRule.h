#pragma once
// The band rule of the hippo, the kolobok and the volcano: the loudness falls
// into band k for the first limit it is below, and into the top band (the
// number of limits) when it is below none. A level exactly on a limit thus
// belongs to the band above it.
#include <span>

int LoudnessBand(double level, std::span<const double> limits);

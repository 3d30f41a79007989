/*
 * Counts the leading limits that the level has reached.
 */
#include "loudness/LoudnessBandRule.h"

int LoudnessBand(double level, std::span<const double> limits) {
    // Limits -59.5, -50, -45, -40 put -47 in band 2.
    int band = 0;
    while (band < static_cast<int>(limits.size()) && !(level < limits[band])) ++band;
    return band;
}

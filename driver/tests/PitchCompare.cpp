// pitch_compare: the unit's pitch rule and the precise estimator side by side
// on synthetic voices whose pitch is known (see ReferenceSignals). Prints one
// row per signal and estimator: windows, share with a pitch, octave slips,
// median error in cents of the others.
#include <cstdio>

#include "PitchScore.h"
#include "PrecisePitch.h"

namespace {

void PrintRow(const char* method, const driver::testing::PitchSignal& s,
              const driver::testing::Score& score) {
    std::printf("%-36s %-8s %4d %6.1f%% %4d %8.1f\n", s.name, method, score.windows,
                100.0 * score.voiced / score.windows, score.octaveErrors, score.medianCents);
}

}  // namespace

int main() {
    std::printf("%-36s %-8s %4s %7s %4s %8s\n", "signal", "method", "win", "pitch", "oct", "cents");
    for (const auto& signal : driver::testing::ReferenceSignals()) {
        const auto samples = driver::testing::Samples(signal, 60, 17);
        const double f0 = signal.f0 > 0 ? signal.f0 : 100.0;
        PrintRow("rule", signal, driver::testing::Evaluate(samples, f0, driver::PitchFromWindow));
        PrintRow("precise", signal,
                 driver::testing::Evaluate(samples, f0, driver::PrecisePitchFromWindow));
    }
    return 0;
}

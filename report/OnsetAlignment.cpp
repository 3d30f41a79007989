/*
 * Finds the first step of a recording's contour that counts as voice and turns its index into a
 * time.
 */
#include "OnsetAlignment.h"

#include <algorithm>

namespace report {

std::optional<size_t> VoiceOnsetStep(const KeptContours& contours, double loudnessThresholdDb) {
    const auto first = [](const std::vector<double>& values,
                          auto&& started) -> std::optional<size_t> {
        const auto at = std::find_if(values.begin(), values.end(), started);
        if (at == values.end()) return std::nullopt;
        return static_cast<size_t>(at - values.begin());
    };
    // The choice rests on whether loudness exists at all: if it never passes the threshold, pitch
    // is not tried instead. A value equal to the threshold does not count.
    if (!contours.loudnessDb.empty())
        return first(contours.loudnessDb,
                     [loudnessThresholdDb](double db) { return db > loudnessThresholdDb; });
    return first(contours.pitchHz, [](double hz) { return hz > 0; });
}

double VoiceOnsetMs(const KeptContours& contours, double loudnessThresholdDb) {
    const std::optional<size_t> step = VoiceOnsetStep(contours, loudnessThresholdDb);
    // Step 12 at 10 ms a step gives 120 ms.
    return step ? static_cast<double>(*step) * contours.stepMs : 0.0;
}

}  // namespace report

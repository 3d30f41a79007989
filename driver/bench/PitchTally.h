#pragma once
// Pitch values scored against a reference listing: right within 50 cents,
// octave errors beyond half an octave, unvoiced frames given a pitch.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Pitch.h"
#include "PitchSet.h"
#include "PrecisePitch.h"

namespace pitchset {

// Where in its window each estimator's value is compared with the
// reference, in samples at the unit's rate: the middle of the samples it
// reads for a 200 Hz voice.
constexpr double kLag200 = 23437.5 / 200;
constexpr double kRuleOffset = (driver::kCorrelationSpan + kLag200) / 2;
constexpr double kPreciseOffset = driver::kPreciseInstant;
constexpr double kOctaveCents = 600;
constexpr double kRightCents = 50;

// The reference at a time: the nearest frame says whether there is a voice;
// between two voiced frames the pitch is interpolated on the octave scale.
inline double ReferenceAt(const Listing& frames, double time) {
    const auto after =
        std::lower_bound(frames.begin(), frames.end(), time,
                         [](const Frame& frame, double t) { return frame.time < t; });
    if (after == frames.begin()) return frames.front().hz;
    if (after == frames.end()) return frames.back().hz;
    const auto before = after - 1;
    const auto nearest = time - before->time < after->time - time ? before : after;
    if (nearest->hz == 0 || before->hz == 0 || after->hz == 0) return nearest->hz;
    const double share = (time - before->time) / (after->time - before->time);
    return before->hz * std::pow(after->hz / before->hz, share);
}

struct PitchTally {
    int referenceVoiced = 0, dropped = 0, octaveErrors = 0, right = 0;
    int referenceUnvoiced = 0, pitchGiven = 0;
    std::vector<double> cents;

    void Add(double reference, double estimate) {
        if (reference == 0) {
            ++referenceUnvoiced;
            if (estimate != 0) ++pitchGiven;
            return;
        }
        ++referenceVoiced;
        if (estimate == 0) {
            ++dropped;
            return;
        }
        const double c = std::abs(1200 * std::log2(estimate / reference));
        if (c <= kRightCents) ++right;
        if (c > kOctaveCents)
            ++octaveErrors;
        else
            cents.push_back(c);
    }

    void Merge(const PitchTally& other) {
        referenceVoiced += other.referenceVoiced;
        dropped += other.dropped;
        octaveErrors += other.octaveErrors;
        right += other.right;
        referenceUnvoiced += other.referenceUnvoiced;
        pitchGiven += other.pitchGiven;
        cents.insert(cents.end(), other.cents.begin(), other.cents.end());
    }
};

// Raw pitch accuracy: the share of the reference's voiced frames given a
// pitch within 50 cents.
inline double Accuracy(const PitchTally& t) {
    return t.referenceVoiced > 0 ? static_cast<double>(t.right) / t.referenceVoiced : 0.0;
}

inline double PitchGivenShare(const PitchTally& t) {
    return t.referenceUnvoiced > 0 ? static_cast<double>(t.pitchGiven) / t.referenceUnvoiced : 0.0;
}

}  // namespace pitchset

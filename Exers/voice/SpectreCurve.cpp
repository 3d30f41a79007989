/*
 * Turns 64 band means into a polyline. EnvelopeOf tilts the bands and sets them on a logarithmic
 * axis, SampleLine reads that line at each pixel, Smoothed evens it out and applies the
 * threshold's factor, and SpectreCurvePoints fits the result under the height limit and places it
 * on the screen.
 */
#include "SpectreCurve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace voice {

namespace {

constexpr int kPoints = SpectrumHistory::kBands - 1;  // bands 2..64
constexpr double kBoxHeight = 170.0;                  // design pixels
constexpr double kBaseLine = 480.0;

struct Envelope {
    std::vector<double> x;  // k = 1..63 at index k - 1
    std::vector<double> y;
};

Envelope EnvelopeOf(std::span<const double, SpectrumHistory::kBands> means,
                    const CurveGeometry& geometry) {
    const auto bands = means.subspan(1);
    const double lo = std::min(*std::min_element(bands.begin(), bands.end()), 0.0);
    const double hi =
        std::max(*std::max_element(bands.begin(), bands.end()), SpectrumHistory::kFloor);
    Envelope envelope;
    for (int k = 1; k <= kPoints; ++k) {
        // The share of the spread taken off falls as k grows: 4/3 at k = 1, all of it at k = 2,
        // 4/5 at k = 3 and 4/65 at k = 63. The first two points therefore end at 0 whatever their
        // level.
        const double e = (means[k] - lo) - 4.0 * (hi - lo) / (k + 2);
        envelope.x.push_back(geometry.curveWidth * std::log(1.0 + k) / std::log(65.0));
        envelope.y.push_back(std::max(e, 0.0) * (kBoxHeight / 30.0) * 1.5 * geometry.scaleY);
    }
    return envelope;
}

// The broken line through the envelope's points, its end segments extended,
// at every whole pixel 0 .. curveWidth - 1.
std::vector<double> SampleLine(const Envelope& envelope, int curveWidth) {
    std::vector<double> samples;
    samples.reserve(curveWidth);
    std::size_t segment = 0;  // points segment and segment + 1
    for (int x = 0; x < curveWidth; ++x) {
        while (segment + 2 < envelope.x.size() && x > envelope.x[segment + 1]) ++segment;
        const double x0 = envelope.x[segment], x1 = envelope.x[segment + 1];
        const double y0 = envelope.y[segment], y1 = envelope.y[segment + 1];
        // Outside the points this extends the end segments: at width 738 the first point lies near
        // 122.5 and the last near 735.3.
        samples.push_back(y0 + (y1 - y0) * (x - x0) / (x1 - x0));
    }
    return samples;
}

// Each value truncated, then replaced by the truncated mean of the last
// `window` values, the ones before the first counting as 0.
std::vector<int> MovingMean(const std::vector<int>& values, int window) {
    std::vector<int> means;
    means.reserve(values.size());
    long long sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        // Drops the value that leaves the window, so a steady 160 with window 16 gives 10, 20 and
        // so on up to 160.
        if (i >= static_cast<std::size_t>(window)) sum -= values[i - window];
        means.push_back(static_cast<int>(sum / window));
    }
    return means;
}

std::vector<double> Smoothed(const std::vector<double>& samples, double thresholdLevel) {
    std::vector<int> whole(samples.begin(), samples.end());
    whole = MovingMean(MovingMean(whole, 16), 64);
    // Higher limits shrink the curve: g is 0.9875 at -59.5 dB and 0.25 at -30 dB.
    const double g = (-60.0 - thresholdLevel) / 60.0 * 1.5 + 1.0;
    std::vector<double> result(whole.begin(), whole.end());
    for (double& v : result) v *= g / 3.0;
    return result;
}

}  // namespace

std::vector<QPoint> SpectreCurvePoints(std::span<const double, SpectrumHistory::kBands> means,
                                       double thresholdLevel, const CurveGeometry& geometry) {
    const Envelope envelope = EnvelopeOf(means, geometry);
    if (std::all_of(envelope.y.begin(), envelope.y.end(), [](double y) { return y == 0.0; }))
        return {};
    const std::vector<double> heights =
        Smoothed(SampleLine(envelope, geometry.curveWidth), thresholdLevel);
    const double top = std::max(*std::max_element(heights.begin(), heights.end()), 0.0);
    // Only shrinks: a peak of 340 gives 0.5, while a peak of 170 or less leaves the factor at 1.
    const double scale = top > kBoxHeight ? kBoxHeight / top : 1.0;
    std::vector<QPoint> points;
    points.reserve(heights.size() + 1);
    // Unscaled, the pen starts at (30, 481) and the curve runs from x = 31 to 768.
    points.emplace_back(static_cast<int>(30 * geometry.scaleX),
                        static_cast<int>((kBaseLine + 1) * geometry.scaleY));
    for (std::size_t x = 0; x < heights.size(); ++x) {
        const double v = std::max(heights[x], 0.0);
        points.emplace_back(static_cast<int>(31 * geometry.scaleX + x),
                            static_cast<int>((kBaseLine - v * scale) * geometry.scaleY));
    }
    return points;
}

}  // namespace voice

#pragma once
// The spectre's picture of a long-term average spectrum: the band means over a
// logarithmic frequency axis, with the low bands tilted down so that the voice's
// colour rather than its fundamental shows, smoothed and standing on the lower
// box's base line at most 170 design pixels high.
#include <QPoint>
#include <span>
#include <vector>

#include "SpectrumHistory.h"

namespace voice {

struct CurveGeometry {
    int curveWidth = 738;  // pixels, already scaled
    double scaleX = 1.0;
    double scaleY = 1.0;
};

// The polyline of the curve in screen pixels, starting at the pen's start
// point; empty when no band stands out of the average (a flat spectrum).
// thresholdLevel (dB) lowers the curve at the stricter thresholds.
std::vector<QPoint> SpectreCurvePoints(std::span<const double, SpectrumHistory::kBands> means,
                                       double thresholdLevel, const CurveGeometry& geometry);

}  // namespace voice

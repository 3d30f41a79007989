// The spectre's curve: where its peak lies, how high it stands, when it is
// not drawn at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "support/DriverMeasures.h"
#include "voice/SpectreCurve.h"

namespace {

using voice::CurveGeometry;
using voice::SpectreCurvePoints;
using voice::SpectrumHistory;

// In dB, while the means are in tenths of a dB, so -59.5 here compares with -595 there.
constexpr double kThreshold10 = -59.5;

// Means after 1000 spectra of the signal, as the polling thread hands them.
SpectrumHistory::Means MeansOf(const usblink::SignalSegment& signal) {
    // Row 0 is left out and the others are repeated in turn until the history is full. At least
    // two rows are needed, or the modulo below would divide by zero.
    const auto rows = voice::testing::MeasureSignal(signal, 2.0);
    SpectrumHistory history;
    for (int n = 0; n < SpectrumHistory::kRows; ++n)
        history.Add(rows[1 + n % (rows.size() - 1)].spectrum);
    return history.AllMeans();
}

CurveGeometry GeometryFor(int width, int height) {
    const double scaleX = width / 800.0;
    // The width is cut to whole pixels: at 1024 wide, 738 * 1.28 = 944.64 becomes 944. The scales
    // themselves stay fractional.
    return {static_cast<int>(738 * scaleX), scaleX, height / 600.0};
}

// x of the curve's highest point, as a share of the curve's width.
double PeakShare(const std::vector<QPoint>& points, const CurveGeometry& geometry) {
    // Screen y grows downward, so the highest point has the smallest y. The first point is only
    // the corner on the box's edge and is skipped; of equal peaks the leftmost wins. The points
    // must not be empty.
    const auto peak = std::min_element(points.begin() + 1, points.end(),
                                       [](QPoint a, QPoint b) { return a.y() < b.y(); });
    return (peak->x() - 31 * geometry.scaleX) / geometry.curveWidth;
}

TEST(SpectreCurveTest, AFlatAverageDrawsNothing) {
    SpectrumHistory::Means means;
    // Two of the levels, -300 and 0, lie well above the threshold, so it is the flatness and not
    // the loudness that leaves the curve empty.
    for (double level : {-800.0, -300.0, 0.0}) {
        means.fill(level);
        EXPECT_TRUE(SpectreCurvePoints(means, kThreshold10, GeometryFor(800, 600)).empty())
            << level;
    }
}

TEST(SpectreCurveTest, AVowelPeaksInTheLowBandsAndAHissInTheHighOnes) {
    const CurveGeometry geometry = GeometryFor(800, 600);
    const auto vowel =
        SpectreCurvePoints(MeansOf(voice::testing::Vowel(220, -10)), kThreshold10, geometry);
    const auto hiss =
        SpectreCurvePoints(MeansOf(voice::testing::Hiss(-10)), kThreshold10, geometry);
    ASSERT_FALSE(vowel.empty());
    ASSERT_FALSE(hiss.empty());
    // 1 kHz lies at about 0.43 of the logarithmic axis.
    EXPECT_LT(PeakShare(vowel, geometry), 0.45);
    EXPECT_GT(PeakShare(hiss, geometry), 0.6);
}

TEST(SpectreCurveTest, TheCurveStandsOnTheLowerBoxAtEverySize) {
    const auto means = MeansOf(voice::testing::Vowel(220, -10));
    for (const auto& [width, height] :
         {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
        const CurveGeometry geometry = GeometryFor(width, height);
        const auto points = SpectreCurvePoints(means, kThreshold10, geometry);
        // One point for each pixel column plus the starting corner: 738 + 1 = 739 at 800 wide. The
        // assertion also guards the indexing below.
        ASSERT_EQ(points.size(), static_cast<size_t>(geometry.curveWidth + 1)) << width;
        EXPECT_EQ(points[0], QPoint(static_cast<int>(30 * geometry.scaleX),
                                    static_cast<int>(481 * geometry.scaleY)));
        // The smoothing starts from zeros: the curve rises from the base line.
        EXPECT_EQ(points[1].y(), static_cast<int>(480 * geometry.scaleY)) << width;
        const int top = static_cast<int>(310 * geometry.scaleY);
        const int base = static_cast<int>(480 * geometry.scaleY);
        for (const QPoint& p : points) {
            ASSERT_GE(p.y(), top) << width;
            ASSERT_LE(p.y(), static_cast<int>(481 * geometry.scaleY)) << width;
            ASSERT_LE(p.x(), static_cast<int>(770 * geometry.scaleX)) << width;
        }
        // A curve lying flat on the base line would pass all the bounds above, so the peak must
        // also rise more than 20 pixels.
        EXPECT_LT(std::min_element(points.begin(), points.end(),
                                   [](QPoint a, QPoint b) { return a.y() < b.y(); })
                      ->y(),
                  base - 20)
            << width;
    }
}

TEST(SpectreCurveTest, AStricterThresholdDrawsALowerCurve) {
    const auto means = MeansOf(voice::testing::Vowel(220, -40));
    const CurveGeometry geometry = GeometryFor(800, 600);
    const auto height = [&](double thresholdLevel) {
        const auto points = SpectreCurvePoints(means, thresholdLevel, geometry);
        // Height above the base line at y 480, in unscaled pixels because the geometry is 800 by
        // 600. The corner at 481 can't win the minimum.
        return 480 - std::min_element(points.begin(), points.end(), [](QPoint a, QPoint b) {
                         return a.y() < b.y();
                     })->y();
    };
    const int at10 = height(kThreshold10);
    const int at60 = height(-30.0);
    // The room between 480 and 310 is 170 pixels. A curve that filled it might be cut off, and the
    // ratio below would then prove nothing.
    ASSERT_LT(at10, 170) << "the vowel is too loud to show the scale";
    // The heights should be as 0.25 to 0.9875: a curve of 100 pixels at the first threshold
    // shrinks to about 25. The tolerance of 2 covers the cutting to whole pixels.
    EXPECT_NEAR(at60, at10 * 0.25 / 0.9875, 2.0);
}

}  // namespace

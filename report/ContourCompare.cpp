/*
 * Draws the pitch and loudness contours of up to two recordings over each other, aligned at the
 * moment the voice begins. Each trace carries its contours and its onset; common ranges are
 * gathered over the traces shown, a Plot turns seconds and values into pixels, and axes, lines,
 * cursor and legend are painted through it. The same painting serves a caller's painter and an
 * off-screen picture, which can then be encoded as PNG for one kept recording.
 */
#include "ContourCompare.h"

#include <QBuffer>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "OnsetAlignment.h"
#include "RecordingTexts.h"

namespace report {
namespace {

// Indexed by trace number, so it needs at least kMostTraces colours.
const std::array<QColor, 2> kTraceColours = {QColor(0x1f, 0x5f, 0xbf), QColor(0xd9, 0x48, 0x0f)};
const QColor kGridColour(0xd0, 0xd0, 0xd0);
const QColor kCursorColour(0x20, 0x90, 0x30);
constexpr size_t kMostTraces = 2;

// Starts inverted, low above high, which marks it as empty; the first value taken sets both ends.
struct Range {
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    void Take(double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    bool Empty() const { return low > high; }
    // Never zero, because the plot divides by it. A contour that stays at 200 gets a span of 1 and
    // lies on the lower edge.
    double Span() const { return high > low ? high - low : 1.0; }
};

// Time, pitch and loudness ranges over all the traces shown.
struct Scales {
    Range seconds, hertz, decibels;
};

size_t Shown(const std::vector<ContourTrace>& traces) {
    return std::min(traces.size(), kMostTraces);
}

// Time relative to the voice onset, negative before it. With 10 ms steps and an onset at 200 ms,
// step 50 is (500 - 200) / 1000 = 0.3 s.
double Seconds(const ContourTrace& trace, size_t step) {
    return (static_cast<double>(step) * trace.contours.stepMs - trace.onsetMs) / 1000.0;
}

Scales ScalesOf(const std::vector<ContourTrace>& traces) {
    Scales scales;
    for (size_t t = 0; t < Shown(traces); ++t) {
        const KeptContours& c = traces[t].contours;
        // The two contours may differ in length; the longer one sets the time range.
        const size_t steps = std::max(c.pitchHz.size(), c.loudnessDb.size());
        scales.seconds.Take(Seconds(traces[t], 0));
        // One past the last index, so the range runs to the end of the last step.
        scales.seconds.Take(Seconds(traces[t], steps));
        for (const double hz : c.pitchHz)
            if (hz > 0) scales.hertz.Take(hz);
        for (const double db : c.loudnessDb) scales.decibels.Take(db);
    }
    // Fallback ranges keep the axes drawable without traces, or when no step has a pitch or a
    // loudness.
    if (scales.seconds.Empty()) scales.seconds = {0, 1};
    if (scales.hertz.Empty()) scales.hertz = {100, 400};
    if (scales.decibels.Empty()) scales.decibels = {0, 60};
    return scales;
}

struct Plot {
    QRectF area;
    Scales scales;
    double X(double seconds) const {
        return area.left() + (seconds - scales.seconds.low) / scales.seconds.Span() * area.width();
    }
    // Subtracted from the bottom because the painter's y grows downwards. In an area 100 pixels
    // high with a range of 100 to 300, the value 150 lies 25 pixels above the bottom.
    double Y(const Range& range, double value) const {
        return area.bottom() - (value - range.low) / range.Span() * area.height();
    }
};

// Grows with the picture: 2 pixels up to a height of 359, 5 at 600.
int LineWidth(const QRect& area) { return std::max(2, area.height() / 120); }

void PaintAxes(QPainter& painter, const Plot& plot) {
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(QPen(kGridColour, 1));
    painter.drawRect(plot.area);
    // Half seconds for a short phrase, two for a long exhalation.
    const double span = plot.scales.seconds.Span();
    const double step = span <= 3 ? 0.5 : span <= 12 ? 1.0 : 2.0;
    // The first multiple of the step inside the range, which puts a tick on the onset whenever 0
    // is in range. From -0.7 with step 0.5 it is ceil(-1.4) * 0.5 = -0.5.
    const double first = std::ceil(plot.scales.seconds.low / step) * step;
    painter.setPen(Qt::black);
    // Each tick is computed from the index, so rounding errors do not add up; the small allowance
    // keeps a tick that falls on the right edge.
    for (int i = 0; first + i * step <= plot.scales.seconds.high + 1e-9; ++i) {
        const double seconds = first + i * step;
        // Compared with a tolerance, and printed as a plain 0.0 below, since ceil can yield a
        // negative zero.
        const bool onset = std::abs(seconds) < 1e-9;
        const double x = plot.X(seconds);
        painter.setPen(QPen(kGridColour, onset ? 2 : 1));
        painter.drawLine(QPointF(x, plot.area.top()), QPointF(x, plot.area.bottom()));
        painter.setPen(Qt::black);
        const QString text =
            QLocale(QLocale::Russian).toString(onset ? 0.0 : seconds, 'f', step < 1 ? 1 : 0);
        painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2.0,
                                 plot.area.bottom() + metrics.ascent() + 2),
                         text);
    }
    const auto label = [&](const Range& range, bool left, const QString& unit) {
        for (const double value : {range.low, range.high}) {
            const QString text = QString::number(std::lround(value)) + unit;
            const double x = left ? plot.area.left() - metrics.horizontalAdvance(text) - 4
                                  : plot.area.right() + 4;
            painter.drawText(QPointF(x, plot.Y(range, value) + metrics.ascent() / 2.0), text);
        }
    };
    label(plot.scales.hertz, true, QStringLiteral(" Гц"));
    label(plot.scales.decibels, false, QStringLiteral(" дБ"));
    painter.drawText(QRectF(plot.area.left(), plot.area.bottom() + metrics.height(),
                            plot.area.width(), metrics.height() + 2),
                     Qt::AlignCenter, QStringLiteral("секунды от начала голоса"));
}

// Gaps (no pitch) break the line rather than dropping it to zero.
QPainterPath Line(const Plot& plot, const ContourTrace& trace, const std::vector<double>& values,
                  const Range& range, bool skipZero) {
    QPainterPath path;
    bool drawing = false;
    for (size_t i = 0; i < values.size(); ++i) {
        // Lifts the pen: the next voiced step starts a new part of the path with moveTo.
        if (skipZero && values[i] <= 0) {
            drawing = false;
            continue;
        }
        const QPointF point(plot.X(Seconds(trace, i)), plot.Y(range, values[i]));
        if (drawing)
            path.lineTo(point);
        else
            path.moveTo(point);
        drawing = true;
    }
    return path;
}

// Loudness goes first, thin and half transparent, so the pitch line in the same colour lies on top
// of it.
void PaintTrace(QPainter& painter, const Plot& plot, const ContourTrace& trace, QColor colour,
                int width) {
    QColor faint = colour;
    faint.setAlpha(120);
    painter.setPen(QPen(faint, std::max(1, width / 2)));
    painter.drawPath(Line(plot, trace, trace.contours.loudnessDb, plot.scales.decibels, false));
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(Line(plot, trace, trace.contours.pitchHz, plot.scales.hertz, true));
}

void PaintLegend(QPainter& painter, const QRect& area, const std::vector<ContourTrace>& traces) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int start = metrics.horizontalAdvance(QStringLiteral("0000 Гц"));
    // Each title gets its share of the width; a long label ends in "…".
    const int share = (area.width() - 2 * start) / static_cast<int>(kMostTraces) - 54;
    double x = area.left() + start;
    for (size_t t = 0; t < Shown(traces); ++t) {
        const double y = area.top() + metrics.height() / 2.0 + 2;
        const QString title = metrics.elidedText(traces[t].title, Qt::ElideRight, share);
        painter.fillRect(QRectF(x, y - 4, 24, 8), kTraceColours[t]);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 30, y + metrics.ascent() / 2.0 - 1), title);
        x += 30 + metrics.horizontalAdvance(title) + 24;
    }
}

}  // namespace

ContourTrace MakeContourTrace(const KeptRecordingInfo& info, KeptContours contours,
                              const QString& title) {
    // Measured before the contours are moved into the result, after which they could not be read.
    const double onset = VoiceOnsetMs(contours, info.loudnessThresholdDb);
    return {std::move(contours), onset, title};
}

void PaintContours(QPainter& painter, const QRect& area, const std::vector<ContourTrace>& traces,
                   std::optional<double> cursorMs) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = painter.fontMetrics();
    const int side = metrics.horizontalAdvance(QStringLiteral("0000 Гц")) + 6;
    // Room for the legend above, the value labels at both sides, and the time labels with their
    // caption below.
    const QRect plotArea =
        area.adjusted(side, metrics.height() + 8, -side, -2 * metrics.height() - 6);
    const Plot plot{plotArea, ScalesOf(traces)};
    PaintAxes(painter, plot);
    const int width = LineWidth(area);
    for (size_t t = 0; t < Shown(traces); ++t)
        PaintTrace(painter, plot, traces[t], kTraceColours[t], width);
    if (cursorMs && !traces.empty()) {
        // The cursor counts from the start of the first recording, so it shifts by that trace's
        // onset: 1200 ms with an onset at 200 ms is drawn at 1.0 s.
        const double x = plot.X((*cursorMs - traces[0].onsetMs) / 1000.0);
        painter.setPen(QPen(kCursorColour, width));
        painter.drawLine(QPointF(x, plotArea.top()), QPointF(x, plotArea.bottom()));
    }
    PaintLegend(painter, area, traces);
    painter.restore();
}

QImage ContourPicture(const std::vector<ContourTrace>& traces, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font = painter.font();
    // Set before painting, as the margins and the legend are measured from this font. A height of
    // 440 gives 20 pixels; small pictures keep 11.
    font.setPixelSize(std::max(11, size.height() / 22));
    painter.setFont(font);
    PaintContours(painter, picture.rect(), traces);
    return picture;
}

QByteArray PngBytes(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    // An empty array signals failure, which KeptContourPng turns into nothing.
    if (!picture.save(&buffer, "PNG")) return {};
    return png;
}

// Nothing when the source has no contours for this recording or the encoding fails. The size goes
// back with the bytes, so the caller need not decode the picture to learn it.
std::optional<ContourPng> KeptContourPng(KeptRecordingSource& source, const KeptRecordingInfo& info,
                                         QSize size) {
    std::optional<KeptContours> contours = source.Contours(info.id);
    if (!contours) return std::nullopt;
    const QImage picture =
        ContourPicture({MakeContourTrace(info, std::move(*contours), RecordingTitle(info))}, size);
    QByteArray png = PngBytes(picture);
    if (png.isEmpty()) return std::nullopt;
    return ContourPng{png.toStdString(), size};
}

}  // namespace report

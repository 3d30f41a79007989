/*
 * Turns measured values and elapsed times into places in the live box and draws the empty boxes
 * and rulers. Nothing is remembered between calls: scales, control time and canvas come from the
 * caller. The y functions measure upward from the bottom line and pass through KeptInTrace, so
 * extreme values end on an edge of the trace.
 */
#include "WaveLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/Canvas.h"
#include "platform/forms/Color.h"
#include "platform/forms/Controls.h"

namespace wave {
namespace {
constexpr forms::TColor kRulerColour = 0xA8CBE9;  // red 233, green 203, blue 168
constexpr int kRulerLabels = 5;
constexpr int kFirstLabelX = 190;
constexpr int kLabelSpacing = 140;
}  // namespace

// Integer division picks the entry: 10 gives index 0 (-59), 35 gives 2 (-46), and values outside
// 10 to 60 take the nearest end.
int WaveThreshold(int threshold) { return kWaveThresholds[std::clamp(threshold / 10 - 1, 0, 5)]; }

// At scale 1, 5 s gives 768 / 90 = 8.53 pixels and 10 s gives 4.27. A control time of 0 counts as
// 1, which avoids a division by zero.
double DefaultXStep(double scaleX, int controlTime) {
    return scaleX * 768 / (18.0 * std::max(controlTime, 1));
}

double KeptInTrace(double y, double scaleY) {
    return std::clamp(y, kTraceTop * scaleY, kTraceBottom * scaleY);
}

// A level of -44 dB over a line of -59 is 15 dB above, half the range, so at scale 1 the top is
// 480 - 85 = 395.
double BarTop(double levelDb, int thresholdDb, double scaleY) {
    const double above = levelDb - thresholdDb;
    return KeptInTrace(kTraceBottom * scaleY - scaleY * above * kTraceHeight / kBarRangeDb, scaleY);
}

double FrequencyY(double hz, double scaleY) {
    return KeptInTrace(kTraceBottom * scaleY - scaleY * hz * kTraceHeight / kTopFrequencyHz,
                       scaleY);
}

double PitchY(double hz, int rangeLow, int rangeHigh, double scaleY) {
    // Equal range ends would divide by zero, so the span is at least 1 Hz.
    const int span = std::max(rangeHigh - rangeLow, 1);
    return KeptInTrace(kTraceBottom * scaleY - (hz - rangeLow) * kTraceHeight * scaleY / span,
                       scaleY);
}

double WholeCursorX(uint32_t elapsedMs, int controlTime, double scaleX) {
    const uint32_t period = static_cast<uint32_t>(std::max(controlTime, 1)) * 1000u;
    // The division drops fractions before scaling: 2500 ms of 5 s gives 367, so x is 401 at scale
    // 1.
    return (elapsedMs * static_cast<uint32_t>(kCursorTravel) / period) * scaleX +
           kTraceLeft * scaleX;
}

double SmoothCursorX(uint32_t elapsedMs, int controlTime, double scaleX) {
    return elapsedMs * static_cast<double>(kCursorTravel) * scaleX /
               (std::max(controlTime, 1) * 1000.0) +
           kTraceLeft * scaleX;
}

QString RulerLabel(int i, int controlTime) {
    return QString::number((i + 1) * controlTime / kRulerLabels);
}

int CurvePenWidth(double scaleY) { return std::max(1, static_cast<int>(std::lround(scaleY))); }

void DrawTraceBox(forms::TCanvas& canvas, const forms::TRect& box) {
    canvas.SetBrushClear(false);
    canvas.SetBrushColor(forms::kClBlack);
    canvas.SetPenColor(forms::kClWhite);
    canvas.SetPenWidth(1);
    canvas.Rectangle(box);
}

void DrawRuler(forms::TCanvas& canvas, const forms::TRect& ruler, int labelY, int controlTime,
               double scaleX, int fontPoints, bool labelled) {
    canvas.SetBrushClear(false);
    canvas.SetBrushColor(kRulerColour);
    canvas.SetPenColor(kRulerColour);
    canvas.SetPenWidth(1);
    canvas.Rectangle(ruler);
    if (!labelled) return;
    // Points at the 96 dots per inch the design grid assumes.
    const int pixels = std::max(1, static_cast<int>(std::lround(fontPoints * 96.0 / 72.0)));
    canvas.SetFont(forms::MakeFont(QStringLiteral("Arial"), pixels));
    canvas.SetFontColor(forms::kClBlack);
    // A clear brush lets the ruler's colour show behind the digits; it is set back to filling
    // afterwards.
    canvas.SetBrushClear(true);
    for (int i = 0; i < kRulerLabels; ++i)
        canvas.TextOut(forms::ScaleCoord(kFirstLabelX + kLabelSpacing * i, scaleX), labelY,
                       RulerLabel(i, controlTime));
    canvas.SetBrushClear(false);
}

}  // namespace wave

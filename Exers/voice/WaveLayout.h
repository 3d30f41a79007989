#pragma once
// The picture shared by the waveform windows and the intonograph: a kept
// trace in the upper box, the live one in the lower box, a time ruler under
// each, and the rules that turn a loudness, a frequency, a pitch or a
// playback time into a place in the live box. Places are on the 800x600
// design grid unless a function takes the scale.
#include <QString>
#include <cstdint>

#include "platform/forms/Rect.h"

namespace forms {
class TCanvas;
}

namespace wave {

// Design-grid rectangles; the windows scale them once with ScaleRect.
struct Layout {
    forms::TRect upperBox = forms::Rect(30, 50, 770, 240);
    forms::TRect lowerBox = forms::Rect(30, 300, 770, 490);
    forms::TRect cursorStrip = forms::Rect(60, 300, 65, 490);
    forms::TRect upperRuler = forms::Rect(25, 245, 775, 265);
    forms::TRect lowerRuler = forms::Rect(25, 495, 775, 515);
};

// The trace runs from x 34 to 768; values lie between y 480 (bottom) and 310.
constexpr double kTraceLeft = 34;
constexpr double kTraceRight = 768;
constexpr double kTraceBottom = 480;
constexpr double kTraceTop = 310;
constexpr double kBarBase = 481;
constexpr double kTraceHeight = kTraceBottom - kTraceTop;  // 170
// A loudness this far above the threshold's zero line fills the box.
constexpr double kBarRangeDb = 30;
constexpr double kTopFrequencyHz = 12000;
// The cursor crosses this many design pixels in the control time.
constexpr int kCursorTravel = 734;

// Zero line of the loudness bars by threshold 10...60 (dB).
constexpr int kWaveThresholds[6] = {-59, -53, -46, -40, -35, -30};
int WaveThreshold(int threshold);

// Loudness (or frequency) values of a recording of controlTime seconds:
// 94 at 5 s, 188 at 10 s, 282 at 15 s.
constexpr int32_t ValuesPerRecording(int controlTime) { return controlTime * 94 / 5; }
// The time between two values of a recording.
constexpr double kValueStepMs = 5000.0 / 94;
// Pixels per value so that one recording fills the box.
double DefaultXStep(double scaleX, int controlTime);

// y (pixels) of a value in the live box, kept between its top and bottom.
double KeptInTrace(double y, double scaleY);
double BarTop(double levelDb, int thresholdDb, double scaleY);
// 0 Hz on the bottom line, 12 000 Hz and above on the top one.
double FrequencyY(double hz, double scaleY);
// The width of a curve's pen: 1 px of the design, grown with the screen.
int CurvePenWidth(double scaleY);
// The voice range fills the box height; 0 Hz lies on the bottom line.
double PitchY(double hz, int rangeLow, int rangeHigh, double scaleY);

// Cursor of the waveform windows: whole milliseconds, whole design pixels.
double WholeCursorX(uint32_t elapsedMs, int controlTime, double scaleX);
// Cursor of the intonograph, in floating point.
double SmoothCursorX(uint32_t elapsedMs, int controlTime, double scaleX);

// The labels of a ruler: (i + 1) * controlTime / 5 for i = 0..4.
QString RulerLabel(int i, int controlTime);

// A black box with a white frame of width 1.
void DrawTraceBox(forms::TCanvas& canvas, const forms::TRect& box);
// A ruler in the frame colour, with the five labels unless labelled is false.
// Labels in Arial of fontPoints points at x (190 + 140 i) * scaleX.
void DrawRuler(forms::TCanvas& canvas, const forms::TRect& ruler, int labelY, int controlTime,
               double scaleX, int fontPoints, bool labelled);

}  // namespace wave

#pragma once
// "Спектр": on Space the long-term average spectrum of the voice is drawn as
// a curve in the lower box; curves pile up in turning colours, and one can be
// kept in the upper box for comparison (Ctrl+C, Ctrl+X).
//
// Threads: the spectrum and loudness hooks run on the polling thread. The
// history has that one writer; its means reach the keys as one value of all
// bands, the loudness as the base's current level.
#include <array>
#include <cstdint>

#include "SpectrumHistory.h"
#include "framework/ForgetRequest.h"
#include "framework/GameForm.h"
#include "framework/LatestValue.h"
#include "platform/forms/Color.h"
#include "platform/forms/Rect.h"

namespace forms {
class TMemo;
}

class TSpectreGameForm : public TGameForm {
public:
    static constexpr int kColorCount = 11;
    // Green, silver, navy, maroon, teal, yellow, olive, purple, aqua, fuchsia, blue.
    static constexpr std::array<forms::TColor, kColorCount> curveColors = {
        0x008000, 0xC0C0C0, 0x800000, 0x000080, 0x808000, 0x00FFFF,
        0x008080, 0x800080, 0xFFFF00, 0xFF00FF, 0xFF0000};
    // Loudness limits (dB) per threshold index.
    static constexpr std::array<double, kThresholdCount> spectreThresholds = {-59.5, -53, -46,
                                                                              -40,   -35, -30};

    TSpectreGameForm();

    forms::TMemo* DbEd;
    forms::TMemo* MDebug;

    void RunExercise(int32_t buttons, int16_t keys, const std::string& helpPage) override;
    // Polling thread: the history's one writer; the loudness shown in the
    // debug memo; frequency batches are not kept.
    bool OnPollingSpectrumBatch(const double* values, int32_t count) override;
    bool OnPollingLoudnessBatch(const double* values, int32_t count) override;
    bool OnPollingFrequencyBatch(const double*, int32_t) override { return false; }
    double ThresholdLevel() const override { return spectreThresholds[ThresholdIndex()]; }
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    // Clears the lower box.
    void ResetAttempt() override;
    void ChangeControlSlice(bool state) override;

    int ColorIndex() const { return colorIndex; }
    const forms::TRect& UpperBox() const { return upperBox; }
    const forms::TRect& LowerBox() const { return lowerBox; }
    // The means the next curve is drawn from.
    voice::SpectrumHistory::Means AverageSpectrum() const;

private:
    // The curve of the current average in the next colour; nothing below the
    // threshold's loudness.
    void DrawCurve();
    void ClearBox(const forms::TRect& box);
    // The lower box's picture into the upper box.
    void KeepLowerBox();
    void NextColor();
    void PublishMeans();
    // The debug memo's line of the latest loudness and the threshold's limit.
    void ShowLevelLine(int levelDb);

    voice::SpectrumHistory spectrumHistory;  // polling thread only
    // The history's means, polling thread to UI, all bands of one moment.
    vox::LatestValue<voice::SpectrumHistory::Means> averageSpectrum{[] {
        voice::SpectrumHistory::Means empty;
        empty.fill(voice::SpectrumHistory::kFloor);
        return empty;
    }()};
    // A start asks the polling thread to empty the history (UI to polling).
    vox::ForgetRequest historyForget;
    int curveWidth = 738;
    forms::TRect upperBox = forms::Rect(30, 50, 770, 240);
    forms::TRect lowerBox = forms::Rect(30, 300, 770, 490);
    int colorIndex = 0;
};

#pragma once
// "Интонограф": the melody of the voice drawn inside the learner's voice
// range, with loudness bars under it in the second view. The live box has a
// recording of its own and so has the kept box; Ctrl+A swaps them. A
// recording lasts 5 or 10 s, or runs until Space in the unlimited setting,
// where the picture scrolls to keep the newest values at the right.
#include <array>
#include <string>

#include "MeasureTrace.h"
#include "RecordBuffer.h"
#include "WaveBoxesGameForm.h"
#include "platform/forms/Bitmap.h"

class TIntonographGameForm : public TWaveBoxesGameForm {
public:
    // The control time of the unlimited setting.
    static constexpr int kUnlimited = 15;
    // The bar word this window always shows with: its own F9 and F12 too.
    static constexpr int32_t kButtons = 2806;

    TIntonographGameForm();

    void RunExercise(int32_t buttons, int16_t keys, const std::string& page) override;
    // Polling thread: queued while a recording runs.
    bool OnPollingLoudnessBatch(const double* values, int32_t count) override;
    bool OnPollingPitchBatch(const double* values, int32_t count) override;

    void ResetAttempt() override;
    void ChangeControlSlice(bool state) override;
    void FormClose(forms::TCloseAction& action) override;
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void SpeedButtonPlayClick() override;
    void SpeedButtonViewModeClick() override;
    void SpeedButtonVoiceLevelClick() override;
    void SpeedButtonControlTimePlusClick() override;
    void SpeedButtonControlTimeMinusClick() override;
    void GameTimerTimer();

protected:
    RecordBuffer& LiveRecording() { return activeBuffer == 1 ? recordA : recordB; }
    RecordBuffer& KeptRecording() { return activeBuffer == 1 ? recordB : recordA; }
    bool Unlimited() const { return controlTime == kUnlimited; }
    double CursorX(uint32_t elapsedMs) const override;
    // The live box's recording with its contour, and its bars in the second view.
    KeptRecordingDraft LiveRecordingDraft() override;

    RecordBuffer recordA;
    RecordBuffer recordB;
    // 1: A belongs to the live box and B to the kept one; 2: the reverse.
    int activeBuffer = 1;
    // Whether the contours in pitchValues and ampValues are those of A, of B:
    // the boxes swap their recordings, not the contours.
    std::array<bool, 2> contoursOf{};
    MeasureTrace pitchValues{300};
    MeasureTrace ampValues{300};
    platform::SpscRing<double> pitchQueue{2048};
    platform::SpscRing<double> ampQueue{2048};
    int32_t ringSize = 94;
    double pitchX = 0;
    double pitchY = 0;
    int rangeLow = 0;
    int rangeHigh = 0;
    // Holds the kept box while the boxes swap.
    forms::TBitmap ITmp;
    forms::TRect swapArea = forms::Rect(0, 0, 740, 190);

private:
    void StartRecording();
    void StopRecording();
    void MarkRecordingInStatistics();
    void ClearLiveBox();
    void ClearKeptBox();
    void SwapBoxes();
    void CopyLiveRecordingToKept();
    void CutLiveRecordingToKept();
    void SaveLiveRecording();
    void ChangeControlTime(int step);
    void ApplyControlTime();
    void ShowPlayButton(bool shown);
    void EnableAfterRecording(bool play);
    void TakeVoiceRange();
    void DrainMeasures();
    bool RecordingComplete() const;
    // Draws the values that came since the last tick; returns the shift of
    // the live box in pixels (unlimited mode after the ring wrapped).
    int DrawLoudnessBars();
    void DrawPitchContour(int shifted);
    void ShiftLiveBoxLeft(int pixels);
    int BarWidth() const;

    int LiveIndex() const { return activeBuffer == 1 ? 0 : 1; }

    bool playHidden = false;
};

#pragma once
// "Извержение вулкана": the volcano smokes, glows and erupts by loudness band;
// the loudest band counts as use of the threshold. The eruption frame fills
// the whole window, the button bar's strip included.
#include "loudness/ThresholdLineGameForm.h"

class TVolcanoGameForm : public TThresholdLineGameForm {
public:
    TVolcanoGameForm();
    void GameTimerTimer() override;
    // Space: back to the quiet volcano (the band and frame memory stay).
    void FormKeyDown(int& key, forms::TShiftState shift) override;

protected:
    void PrepareShowing() override;

    int lastBand = 0;     // 0..4
    int repeatCount = 0;  // ticks in a row in lastBand
    int lastFrame = 0;    // 0..10

private:
    static int FrameOf(int band, int repeat);
};

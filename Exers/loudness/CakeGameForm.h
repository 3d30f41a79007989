#pragma once
// "Праздничный пирог": after Space the learner blows out the eight candles,
// one per tick above the threshold. Eight such ticks win the attempt; an
// attempt begun and ended short of eight (Space again, a setting button, a
// threshold change, closing, the control slice) is a failed one.
#include <QPoint>
#include <array>

#include "framework/LatestValue.h"
#include "loudness/ThresholdLineGameForm.h"

class TCakeGameForm : public TThresholdLineGameForm {
public:
    static constexpr int kCandles = 8;

    TCakeGameForm();

    // The candle flame in three looks and their masks.
    forms::TImage* ImgFire_0;
    forms::TImage* ImgFire_1;
    forms::TImage* ImgFire_2;
    forms::TImage* ImgFireMask_0;
    forms::TImage* ImgFireMask_1;
    forms::TImage* ImgFireMask_2;

    void GameTimerTimer() override;
    // Space starts an attempt (ending the one in progress).
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void FormClose(forms::TCloseAction& action) override;
    void ResetAttempt() override;
    bool BeforeChangeControlSlice(bool newState) override;
    void ChangeControlSlice(bool state) override;

protected:
    void PrepareFirstShowing() override;
    void PrepareShowing() override;
    // Polling thread: level only follows the sound while an attempt runs.
    bool OnPollingLoudnessBatch(const double* values, int32_t count) override;

    // An attempt runs. UI thread; SetStart hands it to the polling thread.
    bool Start = false;
    int blownOut = 0;  // 0..8
    int flameStep = 0;
    int lastThreshold = 10;

private:
    void SetStart(bool on);
    void BlowAt(int index);
    void DrawFlames();

    std::array<QPoint, kCandles> candleTops;  // on the screen
    vox::LatestValue<bool> startSent{false};  // UI thread to the polling thread
};

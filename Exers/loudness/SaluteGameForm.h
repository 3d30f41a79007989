#pragma once
// "Салют": every new burst of sound above the threshold fires one salute; the
// next one needs the sound to drop below the limit after this one has ended.
// Each salute is one successful attempt.
#include "loudness/ThresholdLineGameForm.h"

class TSaluteGameForm : public TThresholdLineGameForm {
public:
    TSaluteGameForm();
    void GameTimerTimer() override;

protected:
    void PrepareShowing() override;

    int burstStep = 0;  // 0 ready; 1..8 the salute's pictures; counts on past 8
};

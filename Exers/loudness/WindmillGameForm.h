#pragma once
// "Мельница": the windmill turns while the learner blows above the threshold.
#include "loudness/HoldTimerGameForm.h"

class TWindmillGameForm : public THoldTimerGameForm {
public:
    TWindmillGameForm();

protected:
    void PrepareShowing() override;
    void MovePicture() override;

    int frameIndex = 0;  // 0..7
};

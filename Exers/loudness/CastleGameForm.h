#pragma once
// "Сказочный замок": the castle lights up and sparkles while the learner
// blows above the threshold, and goes dark when the hold runs out.
#include "loudness/HoldTimerGameForm.h"

class TCastleGameForm : public THoldTimerGameForm {
public:
    TCastleGameForm();

protected:
    void HoldRanOut() override;
    void MovePicture() override;

    int frameIndex = 0;  // 0..3
};

#pragma once
// "Репка": the turnip is pulled out of the ground in seven pictures while
// the learner keeps the sound up.
#include "loudness/TimedPictureGameForm.h"

class TRepkaGameForm : public TTimedPictureGameForm {
    Q_OBJECT
public:
    // Picture timer steps: a new picture every kStepsPerPicture of them.
    static constexpr int kSteps = 70;
    static constexpr int kStepsPerPicture = 10;

    TRepkaGameForm();

protected:
    void DrawStep(int step) override;
    void DrawSuccess() override;
};

#pragma once
// "Росток": the sprout grows in six pictures while the learner keeps the
// sound up.
#include "loudness/TimedPictureGameForm.h"

class TRostokGameForm : public TTimedPictureGameForm {
    Q_OBJECT
public:
    static constexpr int kSteps = 6;

    TRostokGameForm();

protected:
    void DrawStep(int step) override;
    void DrawSuccess() override;
};

#pragma once
// "Чашка чая": steam rises over the cup while the learner blows above the
// threshold; the longest exhalation of the showing is what the record keeps.
#include "loudness/ThresholdLineGameForm.h"
#include "platform/forms/Rect.h"

class TTeacupGameForm : public TThresholdLineGameForm {
public:
    TTeacupGameForm();

    // The cup's steam: ImgTea_0 gives the size, 1..3 are the steam's looks.
    forms::TImage* ImgTea_0;
    forms::TImage* ImgTea_1;
    forms::TImage* ImgTea_2;
    forms::TImage* ImgTea_3;

    void GameTimerTimer() override;
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    // Its own text: the longest exhalation and the thresholds used; nothing
    // when no exhalation ended during the showing.
    std::optional<QString> OwnStatisticsText() const override;
    // Clears only what the teacup counts.
    void ResetExerStat() override;

protected:
    void PrepareFirstShowing() override;

    int steamStep = 0;
    double teaMaxExhale = 0;  // longest exhalation, days; 0 = none

private:
    forms::TRect steamRect;  // on the screen, of the size of ImgTea_0
};

#pragma once
// "Бабочка": the butterfly rises, flapping, while the learner blows above the
// threshold, and goes back to its flower when the hold runs out.
#include "loudness/HoldTimerGameForm.h"

class TButterflyGameForm : public THoldTimerGameForm {
public:
    TButterflyGameForm();

    // The four looks of the flapping butterfly and their masks.
    forms::TImage* ImgButterfly_0;
    forms::TImage* ImgButterfly_1;
    forms::TImage* ImgButterfly_2;
    forms::TImage* ImgButterfly_3;
    forms::TImage* ImgButterflyMask_0;
    forms::TImage* ImgButterflyMask_1;
    forms::TImage* ImgButterflyMask_2;
    forms::TImage* ImgButterflyMask_3;

protected:
    void PrepareShowing() override;
    void HoldRanOut() override;
    void MovePicture() override;

    int flapStep = 0;
    double rise = 0;  // screen pixels above the resting place

private:
    void PutAtRest();
    void DrawButterfly(int look);
};

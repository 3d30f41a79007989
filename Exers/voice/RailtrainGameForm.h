#pragma once
// "Паровоз": a hissing sound lifts the steam puff above the locomotive's
// chimney; the puff billows through five frames as it goes.
#include <array>

#include "FrequencyGameForm.h"

class TRailtrainGameForm : public TFrequencyGameForm {
public:
    TRailtrainGameForm();

    forms::TImage* ImgCloud1;
    forms::TImage* ImgCloud2;
    forms::TImage* ImgCloud3;
    forms::TImage* ImgCloud4;
    forms::TImage* ImgCloud5;
    forms::TImage* ImgCloud1Mask;
    forms::TImage* ImgCloud2Mask;
    forms::TImage* ImgCloud3Mask;
    forms::TImage* ImgCloud4Mask;
    forms::TImage* ImgCloud5Mask;

protected:
    std::pair<const forms::TImage*, const forms::TImage*> LiftedSprite() override;

private:
    int cloudFrame = 0;  // 0..4
};

#pragma once
// "Воздушный змей": a hissing or whistling sound lifts the kite.
#include "FrequencyGameForm.h"

class TKiteGameForm : public TFrequencyGameForm {
public:
    TKiteGameForm();

    forms::TImage* ImgKite;
    forms::TImage* ImgKiteMask;

protected:
    std::pair<const forms::TImage*, const forms::TImage*> LiftedSprite() override {
        return {ImgKite, ImgKiteMask};
    }
};

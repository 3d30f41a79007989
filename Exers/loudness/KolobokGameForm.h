#pragma once
// "Колобок": the face shows one of four expressions by loudness band.
#include "BandFaceGameForm.h"

class TKolobokGameForm : public TBandFaceGameForm {
public:
    TKolobokGameForm();
};

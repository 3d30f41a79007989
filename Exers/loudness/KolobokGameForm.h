#pragma once
// "Колобок": the face shows one of four expressions by loudness band.
#include "loudness/BandFaceGameForm.h"

class TKolobokGameForm : public TBandFaceGameForm {
public:
    TKolobokGameForm();
};

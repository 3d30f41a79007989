#pragma once
// "Бегемотик": the face shows one of four expressions by loudness band.
#include "loudness/BandFaceGameForm.h"

class THippoGameForm : public TBandFaceGameForm {
public:
    THippoGameForm();
};

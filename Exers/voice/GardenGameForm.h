#pragma once
// "Волшебные цветы": the garden's flowers open on a loud vowel.
#include "BloomGameForm.h"

class TGardenGameForm : public TBloomGameForm {
public:
    TGardenGameForm();
};

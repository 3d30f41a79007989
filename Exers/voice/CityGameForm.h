#pragma once
// "Город": the night city lights up on a loud vowel.
#include "BloomGameForm.h"

class TCityGameForm : public TBloomGameForm {
public:
    TCityGameForm();
};

#include "loudness/HippoGameForm.h"

THippoGameForm::THippoGameForm()
    : TBandFaceGameForm(QStringLiteral("Бегемотик"), "THippoGameForm",
                        "JPG\\Games\\Hippo\\Hippo_background.bmp", 161, 71) {}

ORVENA_REGISTER_GAME_FORM(THippoGameForm);

/*
 * Adds only constructor arguments to TBandFaceGameForm; all behaviour is inherited.
 */
#include "loudness/KolobokGameForm.h"

TKolobokGameForm::TKolobokGameForm()
    : TBandFaceGameForm(QStringLiteral("Колобок"), "TKolobokGameForm",
                        "JPG\\Games\\Kolobok\\Kolobok_background.bmp", 302, 97) {}

ORVENA_REGISTER_GAME_FORM(TKolobokGameForm);

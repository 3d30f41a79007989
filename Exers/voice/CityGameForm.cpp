/*
 * Supplies the caption and picture paths to the shared bloom game and registers the form.
 */
#include "CityGameForm.h"

TCityGameForm::TCityGameForm()
    : TBloomGameForm(QStringLiteral("Город"), "TCityGameForm",
                     "JPG\\Games\\City\\City_background.bmp", "JPG\\Games\\City\\City_0.bmp") {}

ORVENA_REGISTER_GAME_FORM(TCityGameForm);

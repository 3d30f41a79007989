/*
 * Sets up the Kolobok variant of the band face; the behaviour comes from TBandFaceGameForm and the
 * values passed here.
 */
#include "loudness/KolobokGameForm.h"

#include "host/ExerciseRegistration.h"
#include "loudness/KolobokExercise.h"

TKolobokGameForm::TKolobokGameForm()
    : TBandFaceGameForm(QStringLiteral("Колобок"), "TKolobokGameForm",
                        "JPG\\Games\\Kolobok\\Kolobok_background.bmp", 302, 97) {}

ORVENA_REGISTER_EXERCISE(KolobokGameForm, kKolobokExercise);

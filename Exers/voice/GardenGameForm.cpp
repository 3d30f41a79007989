/*
 * Supplies the bloom form with the garden's caption, class name and two pictures, and registers it
 * under kGardenExercise.
 */
#include "GardenGameForm.h"

#include "host/ExerciseRegistration.h"
#include "voice/GardenExercise.h"

TGardenGameForm::TGardenGameForm()
    : TBloomGameForm(QStringLiteral("Волшебные цветы"), "TGardenGameForm",
                     "JPG\\Games\\Garden\\Garden_background.bmp",
                     "JPG\\Games\\Garden\\Garden_0.bmp") {}

ORVENA_REGISTER_EXERCISE(GardenGameForm, kGardenExercise);

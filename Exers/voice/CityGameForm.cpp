/*
 * Hands the bloom game its title, class name and two pictures, and registers the result as an
 * exercise.
 */
#include "CityGameForm.h"

#include "host/ExerciseRegistration.h"
#include "voice/CityExercise.h"

TCityGameForm::TCityGameForm()
    : TBloomGameForm(QStringLiteral("Город"), "TCityGameForm",
                     "JPG\\Games\\City\\City_background.bmp", "JPG\\Games\\City\\City_0.bmp") {}

ORVENA_REGISTER_EXERCISE(CityGameForm, kCityExercise);

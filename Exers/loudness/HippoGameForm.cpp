/*
 * Sets up the hippo variant of the band face; TBandFaceGameForm does the work with the values
 * passed here.
 */
#include "loudness/HippoGameForm.h"

#include "host/ExerciseRegistration.h"
#include "loudness/HippoExercise.h"

THippoGameForm::THippoGameForm()
    : TBandFaceGameForm(QStringLiteral("Бегемотик"), "THippoGameForm",
                        "JPG\\Games\\Hippo\\Hippo_background.bmp", 161, 71) {}

ORVENA_REGISTER_EXERCISE(HippoGameForm, kHippoExercise);

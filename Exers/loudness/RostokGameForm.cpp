/*
 * Shows the growing sprout in TTimedPictureGameForm's timing, with one picture for each step:
 * DrawStep draws 1 to 5 and DrawSuccess draws 6.
 */
#include "loudness/RostokGameForm.h"

#include "host/ExerciseRegistration.h"
#include "loudness/RostokExercise.h"

namespace {

constexpr const char* kSprout = "JPG\\Games\\Rostok\\Rostok_%1.bmp";

}  // namespace

TRostokGameForm::TRostokGameForm()
    : TTimedPictureGameForm(
          {"Росток", "TRostokGameForm", kSteps, "JPG\\Games\\Rostok\\Rostok_0.bmp"}) {}

// No step is skipped here, because the step number is the picture number.
void TRostokGameForm::DrawStep(int step) { DrawFrame(vox::NumberedPicture(kSprout, step)); }

void TRostokGameForm::DrawSuccess() { DrawFrame(vox::NumberedPicture(kSprout, kSteps)); }

ORVENA_REGISTER_EXERCISE(RostokGameForm, kRostokExercise);

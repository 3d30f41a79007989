/*
 * Shows the pulled-out turnip in TTimedPictureGameForm's timing: DrawStep gets steps 1 to 69 and
 * picks pictures 1 to 6, and DrawSuccess adds picture 7 at step 70.
 */
#include "loudness/RepkaGameForm.h"

#include "host/ExerciseRegistration.h"
#include "loudness/RepkaExercise.h"

namespace {

constexpr const char* kTurnip = "JPG\\Games\\Repka\\Repka_%1.bmp";

}  // namespace

TRepkaGameForm::TRepkaGameForm()
    : TTimedPictureGameForm({"Репка", "TRepkaGameForm", kSteps, "JPG\\Games\\Repka\\Repka_0.bmp"}) {
}

void TRepkaGameForm::DrawStep(int step) {
    // Step 30 draws picture 3, and steps 31 to 39 leave it standing.
    if (step % kStepsPerPicture == 0)
        DrawFrame(vox::NumberedPicture(kTurnip, step / kStepsPerPicture));
}

void TRepkaGameForm::DrawSuccess() {
    DrawFrame(vox::NumberedPicture(kTurnip, kSteps / kStepsPerPicture));
}

ORVENA_REGISTER_EXERCISE(RepkaGameForm, kRepkaExercise);

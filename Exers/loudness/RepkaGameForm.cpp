#include "RepkaGameForm.h"

#include <string>

namespace {

std::string RepkaPicture(int number) {
    return "JPG\\Games\\Repka\\Repka_" + std::to_string(number) + ".bmp";
}

}  // namespace

TRepkaGameForm::TRepkaGameForm()
    : TTimedPictureGameForm({"Репка", kSteps, "JPG\\Games\\Repka\\Repka_0.bmp", "bad key"}) {}

void TRepkaGameForm::ChangeControlSlice(bool) {
    statStarted = false;
    gameState = 0;
}

void TRepkaGameForm::DrawStep(int step) {
    if (step % kStepsPerPicture == 0) DrawFrame(RepkaPicture(step / kStepsPerPicture));
}

void TRepkaGameForm::DrawSuccess() { DrawFrame(RepkaPicture(kSteps / kStepsPerPicture)); }

ORVENA_REGISTER_GAME_FORM(TRepkaGameForm);

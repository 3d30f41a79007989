#include "RostokGameForm.h"

#include <string>

namespace {

std::string RostokPicture(int number) {
    return "JPG\\Games\\Rostok\\Rostok_" + std::to_string(number) + ".bmp";
}

}  // namespace

TRostokGameForm::TRostokGameForm()
    : TTimedPictureGameForm({"Росток", kSteps, "JPG\\Games\\Rostok\\Rostok_0.bmp", nullptr}) {}

void TRostokGameForm::DrawStep(int step) { DrawFrame(RostokPicture(step)); }

void TRostokGameForm::DrawSuccess() { DrawFrame(RostokPicture(kSteps)); }

ORVENA_REGISTER_GAME_FORM(TRostokGameForm);

/*
 * Supplies the caption, background, layout and one sprite with its mask to the shared frequency
 * game, which does the rest, and registers the window under its catalogue entry.
 */
#include "KiteGameForm.h"

#include "host/ExerciseRegistration.h"
#include "voice/KiteExercise.h"

namespace {
constexpr FrequencyLayout kKiteLayout{voice::kKiteLift, 300, 150, 380, 100, false};
}  // namespace

TKiteGameForm::TKiteGameForm()
    : TFrequencyGameForm(QStringLiteral("Воздушный змей"), "TKiteGameForm",
                         "JPG\\Games\\Kite\\Kite_background.bmp", 50, kKiteLayout, 48, 41) {
    ImgKite = MakeFormImage(QStringLiteral("ImgKite"), 187, 219);
    ImgKiteMask = MakeFormImage(QStringLiteral("ImgKiteMask"), 187, 219);
}

ORVENA_REGISTER_EXERCISE(KiteGameForm, kKiteExercise);

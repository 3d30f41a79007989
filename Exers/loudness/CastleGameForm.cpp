/*
 * Lights the castle while the base class's hold lasts: MovePicture cycles four pictures, and
 * HoldRanOut puts the dark one back.
 */
#include "loudness/CastleGameForm.h"

#include "host/ExerciseRegistration.h"
#include "loudness/CastleExercise.h"

namespace {

constexpr const char* kDarkCastle = "JPG\\Games\\Castle\\Castle_background.bmp";
constexpr int kFrames = 4;

}  // namespace

TCastleGameForm::TCastleGameForm()
    : THoldTimerGameForm(QStringLiteral("Сказочный замок"), "TCastleGameForm", kDarkCastle, 100,
                         kStepLimits) {}

void TCastleGameForm::HoldRanOut() { DrawFrame(kDarkCastle); }

void TCastleGameForm::MovePicture() {
    // frameIndex outlives a hold, so a new blow goes on from the next picture, with 0 after 3.
    TurnFrames(frameIndex, kFrames, "JPG\\Games\\Castle\\Castle_%1.bmp");
}

ORVENA_REGISTER_EXERCISE(CastleGameForm, kCastleExercise);

/*
 * Turns an eight-picture windmill on top of the hold-timer base: a new showing resets picture and
 * level, and each picture move passes the frame counter to TurnFrames, then the exercise is
 * registered.
 */
#include "loudness/WindmillGameForm.h"

#include "host/ExerciseRegistration.h"
#include "loudness/WindmillExercise.h"

namespace {

constexpr int kFrames = 8;

}  // namespace

TWindmillGameForm::TWindmillGameForm()
    : THoldTimerGameForm(QStringLiteral("Мельница"), "TWindmillGameForm",
                         "JPG\\Games\\Windmill\\Windmill_background.bmp", 100, kFloorStepLimits) {}

void TWindmillGameForm::PrepareShowing() {
    frameIndex = 0;
    ResetLevel();
}

void TWindmillGameForm::MovePicture() {
    TurnFrames(frameIndex, kFrames, "JPG\\Games\\Windmill\\Windmill_%1.bmp");
}

ORVENA_REGISTER_EXERCISE(WindmillGameForm, kWindmillExercise);

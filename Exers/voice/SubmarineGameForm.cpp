/*
 * Draws a submarine at the height of the voice, while the base class moves the octopus that marks
 * the depth to reach. Pitch is averaged over a ring of ten values and kept by the base as a screen
 * height, which DrawPitchPicture reads through VehicleY. The design numbers here are scaled before
 * use.
 */
#include "voice/SubmarineGameForm.h"

#include "host/ExerciseRegistration.h"
#include "platform/forms/Image.h"
#include "voice/SubmarineExercise.h"

namespace {

const TTargetPitchGameForm::Flight kFlight{
    .lowestY = 370,
    .climb = 340,
    .topY = 30,
    .targetX = 100,
    .targetTop = 30,
    .targetBottom = 380,
    .targetShownY = 200,
    .targetTimerName = "OctopusTimer",
    .targetTimerMs = 50,
    .clickOffsetScaled = true,
};

constexpr double kSubmarineX = 200;
constexpr double kColumnTop = 20;
constexpr double kOctopusStartY = 100;

}  // namespace

TSubmarineGameForm::TSubmarineGameForm()
    : TTargetPitchGameForm(
          {QStringLiteral("Подводная лодка"), "TSubmarineGameForm",
           "JPG\\Games\\Submarine\\Submarine_background.bmp", 50, false, RecordLog::Plain},
          &voice::RingOf<TSubmarineGameForm, 10>(), kFlight, QStringLiteral("ImgOctopus"), 41, 82) {
    ImgSubmarine = MakeFormImage(QStringLiteral("ImgSubmarine"), 383, 119);
    ImgSubmarineMask = MakeFormImage(QStringLiteral("ImgSubmarineMask"), 383, 119);
}

void TSubmarineGameForm::PutAtStart() {
    // Every start climbs from 0 again: the mean of ten fresh values.
    pitchHistory->Clear();
    // Set before the target timer runs: its first MoveTarget restores the background at this
    // place, then draws the octopus at design y 200.
    targetY = ScaledY(kOctopusStartY);
    TTargetPitchGameForm::PutAtStart();
}

void TSubmarineGameForm::DrawPitchPicture() {
    // At design size the octopus spans x 100 to 141, so wiping the column from 200 leaves it
    // whole.
    RestoreColumn(ScaledX(kSubmarineX), ScaledY(kColumnTop), ImgSubmarine->Picture().Width());
    DrawSprite(ImgSubmarine, ImgSubmarineMask, ScaledX(kSubmarineX), VehicleY());
}

ORVENA_REGISTER_EXERCISE(SubmarineGameForm, kSubmarineExercise);

#include "loudness/SaluteGameForm.h"

#include "framework/StatisticsText.h"
#include "host/ExerciseRegistration.h"
#include "loudness/SaluteExercise.h"

namespace {

constexpr int kBurstSteps = 8;
// Picture number of each step of a salute: bursts flicker, then the sky clears.
constexpr int kBurstPicture[kBurstSteps] = {1, 2, 1, 2, 1, 2, 1, 0};

}  // namespace

TSaluteGameForm::TSaluteGameForm()
    : TThresholdLineGameForm(QStringLiteral("Салют"), vox::kStatGoodAttempts, "TSaluteGameForm",
                             "JPG\\Games\\Salute\\Salute_0.bmp", 100) {
    EnableAttempts();
}

void TSaluteGameForm::PrepareShowing() {
    burstStep = 0;
    ResetLevel();
}

void TSaluteGameForm::GameTimerTimer() {
    const double now = level.load();
    const double limit = Limit(kStepLimits);
    if (now < limit && burstStep > kBurstSteps) burstStep = 0;
    if (now > limit && burstStep == 0) {
        burstStep = 1;
        // A salute is an attempt won as it starts.
        Attempt().Start();
        Attempt().Win();
    }
    if (burstStep == 0) return;
    if (burstStep <= kBurstSteps)
        DrawFrame(vox::NumberedPicture("JPG\\Games\\Salute\\Salute_%1.bmp",
                                       kBurstPicture[burstStep - 1]));
    ++burstStep;
}

ORVENA_REGISTER_EXERCISE(SaluteGameForm, kSaluteExercise);

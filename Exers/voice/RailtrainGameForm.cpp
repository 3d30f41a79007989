/*
 * Runs the shared frequency game with a steam puff as the lifted picture. The constructor makes
 * five cloud pictures with their masks, and LiftedSprite hands them out in turn, so the animation
 * advances with the calls and not with time.
 */
#include "RailtrainGameForm.h"

#include "host/ExerciseRegistration.h"
#include "voice/RailtrainExercise.h"

namespace {
constexpr int kCloudFrames = 5;
constexpr int kCloudWidth = 80;
constexpr int kCloudHeight = 50;
constexpr FrequencyLayout kRailtrainLayout{voice::kRailtrainLift, 180, 350, 350, 40, true};
}  // namespace

TRailtrainGameForm::TRailtrainGameForm()
    : TFrequencyGameForm(QStringLiteral("Паровоз"), "TRailtrainGameForm",
                         "JPG\\Games\\Railtrain\\Railtrain_background.bmp", 100, kRailtrainLayout,
                         61, 43) {
    // Addresses of the fields, so that the loop can assign them; index 0 goes with the name
    // ImgCloud1.
    forms::TImage** clouds[] = {&ImgCloud1, &ImgCloud2, &ImgCloud3, &ImgCloud4, &ImgCloud5};
    forms::TImage** masks[] = {&ImgCloud1Mask, &ImgCloud2Mask, &ImgCloud3Mask, &ImgCloud4Mask,
                               &ImgCloud5Mask};
    for (int n = 0; n < kCloudFrames; ++n) {
        const QString name = QStringLiteral("ImgCloud%1").arg(n + 1);
        *clouds[n] = MakeFormImage(name, kCloudWidth, kCloudHeight);
        *masks[n] = MakeFormImage(name + QStringLiteral("Mask"), kCloudWidth, kCloudHeight);
    }
}

std::pair<const forms::TImage*, const forms::TImage*> TRailtrainGameForm::LiftedSprite() {
    const forms::TImage* const clouds[] = {ImgCloud1, ImgCloud2, ImgCloud3, ImgCloud4, ImgCloud5};
    const forms::TImage* const masks[] = {ImgCloud1Mask, ImgCloud2Mask, ImgCloud3Mask,
                                          ImgCloud4Mask, ImgCloud5Mask};
    // The current frame is kept before the counter moves on: calls give 0, 1, 2, 3, 4, then 0
    // again. An extra call would skip a frame.
    const int frame = cloudFrame;
    cloudFrame = (cloudFrame + 1) % kCloudFrames;
    return {clouds[frame], masks[frame]};
}

ORVENA_REGISTER_EXERCISE(RailtrainGameForm, kRailtrainExercise);

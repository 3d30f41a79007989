/*
 * Animates a butterfly that climbs in small steps and drops back to its resting place. The
 * hold-timer base decides when to call MovePicture and HoldRanOut; this class keeps just the flap
 * step and the height. Every frame repaints the meadow first, which wipes out the previous
 * butterfly, and then draws one sprite at the new height.
 */
#include "loudness/ButterflyGameForm.h"

#include <algorithm>

#include "host/ExerciseRegistration.h"
#include "loudness/ButterflyExercise.h"

namespace {

constexpr const char* kMeadow = "JPG\\Games\\Butterfly\\Butterfly_background.bmp";
constexpr int kLooks = 4;
constexpr double kRestX = 400;
constexpr double kRestY = 210;
constexpr double kRisePerTick = 5;
// In design pixels, like the step: 180 / 5 makes 36 moves from rest to the top, where the
// butterfly stands at y = 210 - 180 = 30.
constexpr double kMaxRise = 180;

}  // namespace

TButterflyGameForm::TButterflyGameForm()
    : THoldTimerGameForm(QStringLiteral("Бабочка"), "TButterflyGameForm", kMeadow, 50,
                         kStepLimits) {
    ImgButterfly_0 = MakeFormImage(QStringLiteral("ImgButterfly_0"));
    ImgButterfly_1 = MakeFormImage(QStringLiteral("ImgButterfly_1"));
    ImgButterfly_2 = MakeFormImage(QStringLiteral("ImgButterfly_2"));
    ImgButterfly_3 = MakeFormImage(QStringLiteral("ImgButterfly_3"));
    ImgButterflyMask_0 = MakeFormImage(QStringLiteral("ImgButterflyMask_0"));
    ImgButterflyMask_1 = MakeFormImage(QStringLiteral("ImgButterflyMask_1"));
    ImgButterflyMask_2 = MakeFormImage(QStringLiteral("ImgButterflyMask_2"));
    ImgButterflyMask_3 = MakeFormImage(QStringLiteral("ImgButterflyMask_3"));
}

void TButterflyGameForm::PrepareShowing() {
    flapStep = 0;
    ResetLevel();
    PutAtRest();
}

void TButterflyGameForm::HoldRanOut() {
    PutAtRest();
    flapStep = 0;
}

void TButterflyGameForm::MovePicture() {
    // Counted before drawing, so the first move after rest already shows look 1, followed by 2, 3
    // and 0.
    ++flapStep;
    // rise is in screen pixels, so step and cap are both scaled. At scaleY 1.5 a move adds 7.5 and
    // the cap is 270, still 36 moves. At the cap the wings go on flapping.
    rise = std::min(rise + kRisePerTick * scaleY, kMaxRise * scaleY);
    if (DrawFrame(kMeadow)) DrawButterfly(flapStep % kLooks);
}

void TButterflyGameForm::PutAtRest() {
    rise = 0;
    // Without the meadow the sprite is skipped too, as it would land on top of the old one.
    if (DrawFrame(kMeadow)) DrawButterfly(0);
}

void TButterflyGameForm::DrawButterfly(int look) {
    forms::TImage* const figures[kLooks] = {ImgButterfly_0, ImgButterfly_1, ImgButterfly_2,
                                            ImgButterfly_3};
    forms::TImage* const masks[kLooks] = {ImgButterflyMask_0, ImgButterflyMask_1,
                                          ImgButterflyMask_2, ImgButterflyMask_3};
    // Screen y grows downward, so rise is subtracted. Truncation comes after the subtraction: at
    // scaleY 1.5 the first move gives 315 - 7.5 = 307.5, drawn at 307, and the fraction stays in
    // rise.
    DrawSprite(figures[look], masks[look], ScaledX(kRestX),
               static_cast<int>(kRestY * scaleY - rise));
}

ORVENA_REGISTER_EXERCISE(ButterflyGameForm, kButterflyExercise);

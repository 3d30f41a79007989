/*
 * Lights the tree step by step and then blinks its star. The timed base class hands over the step,
 * and this class turns it into a place and a picture. PrepareFirstShowing has to fill the scaled
 * places before the first drawing, since DrawStep and DrawStar read them as they are.
 */
#include "loudness/ChristmasTreeGameForm.h"

#include "host/ExerciseRegistration.h"
#include "loudness/ChristmasTreeExercise.h"
#include "platform/forms/Image.h"

namespace {

constexpr const char* kBackground = "JPG\\Games\\ChristmasTree\\ChristmasTree_background.bmp";

// Design positions of the lights, in the order they come on.
constexpr int kLightDesign[TChristmasTreeGameForm::kLightCount][2] = {
    {525, 403}, {465, 405}, {392, 405}, {320, 384}, {268, 355}, {220, 312}, {299, 312},
    {371, 303}, {425, 273}, {465, 243}, {420, 222}, {379, 199}, {335, 172},
};
constexpr int kStarDesign[2] = {382, 59};

}  // namespace

TChristmasTreeGameForm::TChristmasTreeGameForm()
    : TTimedPictureGameForm({"Елочка", "TChristmasTreeGameForm", kLightCount + 1, kBackground}) {
    ImgLight = MakeFormImage(QStringLiteral("ImgLight"), 23, 21);
    ImgLightMask = MakeFormImage(QStringLiteral("ImgLightMask"), 23, 21);
    ImgHeadLight_0 = MakeFormImage(QStringLiteral("ImgHeadLight_0"), 32, 30);
    ImgHeadLight_1 = MakeFormImage(QStringLiteral("ImgHeadLight_1"), 32, 30);
}

void TChristmasTreeGameForm::PrepareFirstShowing() {
    for (int n = 0; n < kLightCount; ++n)
        lightPlace[n] = ScaledPoint(kLightDesign[n][0], kLightDesign[n][1]);
    starPlace = ScaledPoint(kStarDesign[0], kStarDesign[1]);
}

void TChristmasTreeGameForm::DrawStep(int step) {
    // Steps count from 1: step 1 takes lightPlace[0] and step 13 the last entry, so step must stay
    // within 1..13.
    const QPoint& place = lightPlace[step - 1];
    DrawSprite(ImgLight, ImgLightMask, place.x(), place.y());
}

void TChristmasTreeGameForm::DrawSuccess() { DrawStar(ImgHeadLight_0); }

void TChristmasTreeGameForm::DrawAfterSuccess(int step) {
    // Even steps show the look DrawSuccess drew, odd steps the other, which makes the blink.
    DrawStar(step % 2 == 0 ? ImgHeadLight_0 : ImgHeadLight_1);
}

void TChristmasTreeGameForm::DrawStar(forms::TImage* look) {
    // The size is read from the picture itself; only the top-left corner was scaled.
    const forms::TBitmap& star = look->Picture();
    DrawWhole(look, forms::Bounds(starPlace.x(), starPlace.y(), star.Width(), star.Height()));
}

ORVENA_REGISTER_EXERCISE(ChristmasTreeGameForm, kChristmasTreeExercise);

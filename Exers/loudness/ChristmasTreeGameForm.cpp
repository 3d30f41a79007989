#include "ChristmasTreeGameForm.h"

#include "ExerciseSprites.h"
#include "platform/forms/Image.h"

namespace {

constexpr const char* kFormClass = "TChristmasTreeGameForm";
constexpr const char* kBackground = "JPG\\Games\\ChristmasTree\\ChristmasTree_background.bmp";

// Design positions of the lights, in the order they come on.
constexpr int kLightDesign[TChristmasTreeGameForm::kLightCount][2] = {
    {525, 403}, {465, 405}, {392, 405}, {320, 384}, {268, 355}, {220, 312}, {299, 312},
    {371, 303}, {425, 273}, {465, 243}, {420, 222}, {379, 199}, {335, 172},
};
constexpr int kStarDesign[2] = {382, 59};

}  // namespace

TChristmasTreeGameForm::TChristmasTreeGameForm()
    : TTimedPictureGameForm({"Елочка", kLightCount + 1, kBackground, nullptr}) {
    ImgLight = loudness::MakeFormImage(this, QStringLiteral("ImgLight"), 23, 21);
    ImgLightMask = loudness::MakeFormImage(this, QStringLiteral("ImgLightMask"), 23, 21);
    ImgHeadLight_0 = loudness::MakeFormImage(this, QStringLiteral("ImgHeadLight_0"), 32, 30);
    ImgHeadLight_1 = loudness::MakeFormImage(this, QStringLiteral("ImgHeadLight_1"), 32, 30);
}

void TChristmasTreeGameForm::PrepareFirstShowing() {
    for (int n = 0; n < kLightCount; ++n)
        lightPlace[n] = QPoint(forms::ScaleCoord(kLightDesign[n][0], scaleX),
                               forms::ScaleCoord(kLightDesign[n][1], scaleY));
    starPlace = QPoint(forms::ScaleCoord(kStarDesign[0], scaleX),
                       forms::ScaleCoord(kStarDesign[1], scaleY));
    loudness::LoadFormImages(*this, kFormClass,
                             {ImgLight, ImgLightMask, ImgHeadLight_0, ImgHeadLight_1});
}

void TChristmasTreeGameForm::ChangeControlSlice(bool) { statStarted = false; }

void TChristmasTreeGameForm::DrawStep(int step) {
    const QPoint& place = lightPlace[step - 1];
    loudness::DrawSprite(ImagePrimaryTop->Canvas(), place.x(), place.y(), ImgLightMask->Picture(),
                         ImgLight->Picture());
}

void TChristmasTreeGameForm::DrawSuccess() { DrawStar(ImgHeadLight_0); }

void TChristmasTreeGameForm::DrawAfterSuccess(int step) {
    DrawStar(step % 2 == 0 ? ImgHeadLight_0 : ImgHeadLight_1);
}

void TChristmasTreeGameForm::DrawStar(forms::TImage* look) {
    const forms::TBitmap& star = look->Picture();
    loudness::DrawWhole(ImagePrimaryTop->Canvas(),
                        forms::Bounds(starPlace.x(), starPlace.y(), star.Width(), star.Height()),
                        star);
}

ORVENA_REGISTER_GAME_FORM(TChristmasTreeGameForm);

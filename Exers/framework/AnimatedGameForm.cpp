/*
 * Runs a picture exercise from loading to closing. Pictures made through MakeFormImage and
 * MakePictureSet are kept in two lists, which are filled from disk as a showing starts and emptied
 * once the window has closed. Frame reads share one guard, and StopOnMissingPicture turns a miss
 * it recorded into a stopped timer. The guard therefore has to be reset before the first read of a
 * showing.
 */
#include "framework/AnimatedGameForm.h"

#include <QTimer>

#include "framework/GameFormPictures.h"
#include "platform/forms/Image.h"

TAnimatedGameForm::TAnimatedGameForm(const QString& caption, int8_t kind, const char* formClass,
                                     const char* background, int timerMs)
    : formClass(formClass), background(background) {
    // The parameter hides the member of the same name, so + 1 moves a pointer past the first
    // character; the string must not be empty.
    setObjectName(QString::fromLatin1(formClass + 1));  // the form's name drops the T
    SetCaption(caption);
    statKind = kind;
    setGeometry(0, 0, kDesignWidth, kDesignHeight);
    GameTimer = MakeTimer("GameTimer", timerMs, [this] { GameTimerTimer(); });
}

void TAnimatedGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& page) {
    SetShowingDefaults();
    pictures.Reset();
    LoadFrame(background);
    LoadCarriedPictures();
    if (FirstShowing()) PrepareFirstShowing();
    PrepareShowing();
    StartShowing();
    ShowExercise(buttons, keys, page);
}

void TAnimatedGameForm::StartShowing() {
    StartMeasuring();
    // A stop made earlier by LoadFrame is not enough, because this start would undo it; hence the
    // second look at the guard.
    if (!(missingPictureStopsTimer && pictures.Missing())) GameTimer->start();
}

void TAnimatedGameForm::FormClose(forms::TCloseAction& action) {
    GameTimer->stop();
    TGameForm::FormClose(action);
}

void TAnimatedGameForm::HandleClose(forms::TCloseAction& action) {
    // The base takes action by reference and may change it, so it goes first; with None the window
    // stays and still needs its pictures.
    TGameForm::HandleClose(action);
    if (action != forms::TCloseAction::None) ReleaseCarriedPictures();
}

void TAnimatedGameForm::LoadCarriedPictures() {
    for (forms::TImage* image : formImages) vox::LoadFormImages(*this, formClass.c_str(), {image});
    for (const auto& set : pictureSets) set->Load(scaleX, scaleY);
}

void TAnimatedGameForm::ReleaseCarriedPictures() {
    // Only the pixels: flags such as a transparent colour stay.
    for (forms::TImage* image : formImages) image->Picture().SetSize(0, 0);
    for (const auto& set : pictureSets) set->Release();
}

bool TAnimatedGameForm::DrawFrame(const std::string& path) {
    // The strip behind the button bar shows the frame's own ground, so a lit
    // castle or a salute's reflection does not end at the bar.
    return StopOnMissingPicture(
        pictures.Try([&] { return vox::DrawStretched(*this, path, true); }));
}

bool TAnimatedGameForm::LoadFrame(const std::string& path) {
    return StopOnMissingPicture(pictures.LoadBackground(*this, path));
}

bool TAnimatedGameForm::StopOnMissingPicture(bool read) {
    // Asks the guard, not read: a miss earlier in the showing stops the timer even when this read
    // succeeded.
    if (missingPictureStopsTimer && pictures.Missing()) GameTimer->stop();
    return read;
}

forms::TImage* TAnimatedGameForm::MakeFormImage(const QString& name, int width, int height) {
    forms::TImage* image = vox::MakeFormImage(this, name, width, height);
    formImages.push_back(image);
    return image;
}

void TAnimatedGameForm::DrawSprite(const forms::TImage* figure, const forms::TImage* mask, int x,
                                   int y) {
    if (figure->Picture().Empty() || mask->Picture().Empty()) return;  // not read
    vox::DrawSprite(ImagePrimaryTop->Canvas(), x, y, mask->Picture(), figure->Picture());
}

void TAnimatedGameForm::DrawWhole(const forms::TImage* image, const forms::TRect& dest) {
    if (image->Picture().Empty()) return;  // not read
    vox::DrawWhole(ImagePrimaryTop->Canvas(), dest, image->Picture());
}

vox::StretchedPictureSet& TAnimatedGameForm::MakePictureSet(std::string pattern, int first,
                                                            int count, int designWidth,
                                                            int designHeight) {
    // Each set is a heap object of its own, so references handed out earlier stay valid when the
    // vector grows.
    pictureSets.push_back(std::make_unique<vox::StretchedPictureSet>(
        std::move(pattern), first, count, designWidth, designHeight));
    return *pictureSets.back();
}

forms::TRect TAnimatedGameForm::ScaledPlace(int x, int y, const forms::TImage* image) const {
    const forms::TBitmap& picture = image->Picture();
    // Only the corner is scaled here, as the picture got its screen size at loading: with scaleX
    // 1.5, x 101 becomes 151.
    return forms::Bounds(ScaledX(x), ScaledY(y), picture.Width(), picture.Height());
}

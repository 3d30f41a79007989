#include "BreathGameForm.h"

#include "ExerciseSprites.h"

#include "platform/forms/Image.h"

#include <QTimer>

TBreathGameForm::TBreathGameForm(const QString& caption, int8_t kind, const char* formClass,
                                 int timerMs)
    : formClass_(formClass) {
    setObjectName(QString::fromLatin1(formClass + 1));  // the form's name drops the T
    SetCaption(caption);
    statKind = kind;
    setGeometry(0, 0, kDesignWidth, kDesignHeight);
    GameTimer = MakeTimer("GameTimer", timerMs, [this] { GameTimerTimer(); });
}

void TBreathGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& page) {
    threshold = 10;
    controlTime = 6;
    pause = 0;
    pictureMissing_ = false;
    PrepareShowing();
    StartMeasuring();
    if (!pictureMissing_) GameTimer->start();
    ShowExercise(buttons, keys, page);
}

void TBreathGameForm::FormClose(forms::TCloseAction& action) {
    GameTimer->stop();
    TGameForm::FormClose(action);
}

bool TBreathGameForm::DrawFrame(const std::string& path) {
    return !pictureMissing_ && (DrawPicture(path) || StopOnMissingPicture());
}

bool TBreathGameForm::LoadFrame(const std::string& path) {
    return !pictureMissing_ && (LoadBackground(path) || StopOnMissingPicture());
}

bool TBreathGameForm::StopOnMissingPicture() {
    // Otherwise every tick would open the same box again: one per showing.
    pictureMissing_ = true;
    GameTimer->stop();
    return false;
}

bool TBreathGameForm::FirstShowing() {
    const bool first = !shownBefore_;
    shownBefore_ = true;
    return first;
}

forms::TImage* TBreathGameForm::MakeFormImage(const QString& name) {
    return loudness::MakeFormImage(this, name, 0, 0);
}

void TBreathGameForm::LoadFormImage(forms::TImage* image) {
    if (loudness::LoadFormImage(image, formClass_.c_str())) ScaleImagePicture(image);
}

void TBreathGameForm::DrawSprite(const forms::TImage* figure, const forms::TImage* mask, int x, int y) {
    if (figure->Picture().Empty() || mask->Picture().Empty()) return;  // not read
    loudness::DrawSprite(ImagePrimaryTop->Canvas(), x, y, mask->Picture(), figure->Picture());
    ImagePrimaryTop->update();
}

std::string TBreathGameForm::Numbered(const char* pattern, int number) {
    return QString::fromLatin1(pattern).arg(number).toStdString();
}

/*
 * Runs the common course of a showing: defaults, the exercise's own preparation, measuring, the
 * game timer, then the window itself. Drawing goes through one picture guard, and once it reports
 * a missing picture the timer stays off until RunExercise resets it. Derived forms supply the
 * preparation and the tick, and load and draw their sprites through the helpers here.
 */
#include "BreathGameForm.h"

#include <QTimer>

#include "ExerciseSprites.h"
#include "platform/forms/Image.h"

TBreathGameForm::TBreathGameForm(const QString& caption, int8_t kind, const char* formClass,
                                 int timerMs)
    : formClass_(formClass) {
    // Skips the first character: "TCakeGameForm" becomes "CakeGameForm".
    setObjectName(QString::fromLatin1(formClass + 1));  // the form's name drops the T
    SetCaption(caption);
    statKind = kind;
    setGeometry(0, 0, kDesignWidth, kDesignHeight);
    GameTimer = MakeTimer("GameTimer", timerMs, [this] { GameTimerTimer(); });
}

void TBreathGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& page) {
    SetShowingDefaults();
    // Must come before PrepareShowing, which may draw and so find a picture missing; a later reset
    // would wipe that out and let the timer start.
    pictures_.Reset();
    PrepareShowing();
    StartMeasuring();
    if (!pictures_.Missing()) GameTimer->start();
    ShowExercise(buttons, keys, page);
}

void TBreathGameForm::FormClose(forms::TCloseAction& action) {
    // Stopped first, so no tick animates the form while the base closes it.
    GameTimer->stop();
    TGameForm::FormClose(action);
}

bool TBreathGameForm::DrawFrame(const std::string& path) {
    return StopOnMissingPicture(pictures_.Draw(*this, path));
}

bool TBreathGameForm::LoadFrame(const std::string& path) {
    return StopOnMissingPicture(pictures_.LoadBackground(*this, path));
}

bool TBreathGameForm::StopOnMissingPicture(bool read) {
    // Nothing is drawn before the next showing: the ticks would be idle.
    if (pictures_.Missing()) GameTimer->stop();
    return read;
}

forms::TImage* TBreathGameForm::MakeFormImage(const QString& name) {
    return loudness::MakeFormImage(this, name, 0, 0);
}

void TBreathGameForm::LoadFormImages(std::initializer_list<forms::TImage*> images) {
    loudness::LoadFormImages(*this, formClass_.c_str(), images);
}

void TBreathGameForm::DrawSprite(const forms::TImage* figure, const forms::TImage* mask, int x,
                                 int y) {
    // Figure and mask are only usable as a pair; one alone would leave a wrong shape on the
    // background.
    if (figure->Picture().Empty() || mask->Picture().Empty()) return;  // not read
    loudness::DrawSprite(ImagePrimaryTop->Canvas(), x, y, mask->Picture(), figure->Picture());
    ImagePrimaryTop->update();
}

// "Frame_%1.bmp" with 7 gives "Frame_7.bmp", without leading zeros.
std::string TBreathGameForm::Numbered(const char* pattern, int number) {
    return QString::fromLatin1(pattern).arg(number).toStdString();
}

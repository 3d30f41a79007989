/*
 * Draws a helicopter that follows the pitch by two routes: the game timer advances the rotor and
 * redraws, and PlacePitch, on the polling thread, queues an extra redraw for the UI thread. An
 * atomic flag keeps those extra redraws from piling up.
 */
#include "voice/HelicopterGameForm.h"

#include <QTimer>

#include "host/ExerciseRegistration.h"
#include "platform/forms/Image.h"
#include "voice/HelicopterExercise.h"

namespace {

// The climb spans the whole flight: lowestY 330 minus climb 300 gives topY 30.
const TTargetPitchGameForm::Flight kFlight{
    .lowestY = 330,
    .climb = 300,
    .topY = 30,
    .targetX = 100,
    .targetTop = 30,
    .targetBottom = 400,
    .targetShownY = 200,
    .targetTimerName = "BirdTimer",
    .targetTimerMs = 100,
    .clickOffsetScaled = false,
};

constexpr double kRotorX = 280;
constexpr double kBodyX = 295;
constexpr double kBodyBelowRotor = 55;
constexpr double kColumnTop = 20;

}  // namespace

THelicopterGameForm::THelicopterGameForm()
    : TTargetPitchGameForm({QStringLiteral("Вертолёт"), "THelicopterGameForm",
                            "JPG\\Games\\Helicopter\\Helicopter_background.bmp", 50, false,
                            RecordLog::WithRangeAndThreshold},
                           nullptr, kFlight, QStringLiteral("ImgBird"), 50, 29) {
    ImgHeli = MakeFormImage(QStringLiteral("ImgHeli"), 220, 87);
    ImgHeliMask = MakeFormImage(QStringLiteral("ImgHeliMask"), 220, 87);
    for (int n = 0; n < 3; ++n) {
        ImgHeliRotor[n] = MakeFormImage(QStringLiteral("ImgHeli%1").arg(n + 1), 242, 138);
        ImgHeliRotorMask[n] = MakeFormImage(QStringLiteral("ImgHeli%1Mask").arg(n + 1), 242, 138);
    }
}

void THelicopterGameForm::PrepareFirstShowing() {
    TTargetPitchGameForm::PrepareFirstShowing();
    // Set after the base call so that this start line has the last word.
    targetY = ScaledY(40);
}

void THelicopterGameForm::GameTimerTimer() {
    // The shown frame is kept apart from the next one, so a redraw between ticks does not turn the
    // rotor.
    shownRotorFrame = rotorFrame;
    rotorFrame = (rotorFrame + 1) % 3;
    TTargetPitchGameForm::GameTimerTimer();
}

void THelicopterGameForm::PlacePitch(double pitch) {
    TTargetPitchGameForm::PlacePitch(pitch);
    // Waiting for the tick would add up to a whole timer period to the delay.
    if (heightQueued.exchange(true)) return;
    QMetaObject::invokeMethod(
        this, [this] { DrawArrivedHeight(); }, Qt::QueuedConnection);
}

void THelicopterGameForm::DrawArrivedHeight() {
    // Cleared before the height is read: a height arriving later queues a redraw of its own
    // instead of waiting for the tick.
    heightQueued.store(false);
    // Redrawing the whole column leaves the next tick's picture as it was.
    if (GameTimer->isActive() && VehicleY() != drawnY) DrawPitchPicture();
}

void THelicopterGameForm::DrawPitchPicture() {
    const int y = VehicleY();
    drawnY = y;
    // The rotor's column also covers the body: in design pixels it spans 280 to 522, the body 295
    // to 515.
    RestoreColumn(ScaledX(kRotorX), ScaledY(kColumnTop), ImgHeliRotor[0]->Picture().Width());
    DrawSprite(ImgHeli, ImgHeliMask, ScaledX(kBodyX),
               static_cast<int>(y + kBodyBelowRotor * scaleY));
    DrawSprite(ImgHeliRotor[shownRotorFrame], ImgHeliRotorMask[shownRotorFrame], ScaledX(kRotorX),
               y);
}

ORVENA_REGISTER_EXERCISE(HelicopterGameForm, kHelicopterExercise);

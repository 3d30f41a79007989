#include "voice/TargetPitchGameForm.h"

#include <QTimer>

#include "platform/forms/Image.h"
#include "platform/forms/VirtualKeys.h"
#include "voice/PitchPlacement.h"

namespace {

constexpr int kKeyStep = 10;
constexpr double kGripOffset = 20;  // the target hangs this far below the pointer

}  // namespace

TTargetPitchGameForm::TTargetPitchGameForm(const Member& member, voice::PitchRing* ring,
                                           const Flight& flight, const QString& targetName,
                                           int targetWidth, int targetHeight)
    : TPitchGameForm(member, ring), lowestY(flight.lowestY), flight_(flight) {
    targetFigure = MakeFormImage(targetName, targetWidth, targetHeight);
    targetMask = MakeFormImage(targetName + QStringLiteral("Mask"), targetWidth, targetHeight);
    TargetTimer = MakeTimer(flight.targetTimerName, flight.targetTimerMs, [this] {
        TargetTimer->stop();
        MoveTarget(ScaledY(flight_.targetShownY));
    });
    vehicleY.store(static_cast<int>(lowestY));
}

void TTargetPitchGameForm::ScaleFlightOnce() {
    if (flightScaled_) return;
    flightScaled_ = true;
    lowestY *= scaleY;
}

void TTargetPitchGameForm::StartFlight() {
    vehicleY.store(static_cast<int>(lowestY));
    TargetTimer->start();
}

void TTargetPitchGameForm::PlacePitch(double pitch) {
    vehicleY.store(
        voice::PitchToY(pitch, Range(), lowestY, flight_.climb * scaleY, flight_.topY * scaleY));
}

void TTargetPitchGameForm::ResetAttempt() {
    vehicleY.store(static_cast<int>(lowestY));
    DropCurrentWaveStat();
}

void TTargetPitchGameForm::MoveTarget(int y) {
    const int x = ScaledX(flight_.targetX);
    const forms::TBitmap& picture = targetFigure->Picture();
    RestoreBackground(forms::Bounds(x, targetY, picture.Width(), picture.Height()));
    const double top = flight_.targetTop * scaleY;
    const double bottom = flight_.targetBottom * scaleY;
    if (y < top) y = static_cast<int>(top);
    if (y > bottom) y = static_cast<int>(bottom);
    targetY = y;
    DrawSprite(targetFigure, targetMask, x, targetY);
    ImagePrimaryTop->update();
}

void TTargetPitchGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkUp) MoveTarget(targetY - kKeyStep);
    if (key == forms::kVkDown) MoveTarget(targetY + kKeyStep);
    if (key == forms::kVkSpace) vehicleY.store(static_cast<int>(lowestY));
    TPitchGameForm::FormKeyDown(key, shift);
}

void TTargetPitchGameForm::ImagePrimaryTopMouseDown(Qt::MouseButton button,
                                                    forms::TShiftState shift, int x, int y) {
    const double offset = flight_.clickOffsetScaled ? kGripOffset * scaleY : kGripOffset;
    MoveTarget(static_cast<int>(y - offset));
    TPitchGameForm::ImagePrimaryTopMouseDown(button, shift, x, y);
}

void TTargetPitchGameForm::ImagePrimaryTopMouseMove(forms::TShiftState, int, int y) {
    if (mouseDown) MoveTarget(static_cast<int>(y - kGripOffset * scaleY));
}

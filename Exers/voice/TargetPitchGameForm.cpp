/*
 * Keeps a vehicle's height from the pitch and a target that the teacher moves by keys or mouse.
 * The polling thread puts the height into vehicleY and the UI thread reads it; an empty value
 * means the lowest line. Target moves by timer, key and mouse go through MoveTarget, which wipes,
 * clamps and redraws.
 */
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
                                           const Flight& config, const QString& targetName,
                                           int targetWidth, int targetHeight)
    : TPitchGameForm(member, ring), lowestY(config.lowestY), flight(config) {
    targetFigure = MakeFormImage(targetName, targetWidth, targetHeight);
    targetMask = MakeFormImage(targetName + QStringLiteral("Mask"), targetWidth, targetHeight);
    TargetTimer = MakeTimer(config.targetTimerName, config.targetTimerMs, [this] {
        // Stopping itself makes the repeating timer fire once per start.
        TargetTimer->stop();
        MoveTarget(ScaledY(flight.targetShownY));
    });
}

// Scales in place, so it must run once: at scale 1.5 a line at 370 becomes 555, and a second run
// would make it 832.5.
void TTargetPitchGameForm::PrepareFirstShowing() { lowestY *= scaleY; }

void TTargetPitchGameForm::PutAtStart() {
    vehicleY.Forget();
    TargetTimer->start();
}

void TTargetPitchGameForm::PlacePitch(double pitch) {
    // lowestY is already in screen pixels here, while climb and topY are still design values and
    // are scaled on the spot.
    vehicleY.Put(voice::PitchToY(pitch, PollingRange(), lowestY, flight.climb * scaleY,
                                 flight.topY * scaleY));
}

void TTargetPitchGameForm::ResetAttempt() {
    vehicleY.Forget();
    DropCurrentWaveStat();
}

void TTargetPitchGameForm::MoveTarget(int y) {
    const int x = ScaledX(flight.targetX);
    const forms::TBitmap& picture = targetFigure->Picture();
    // The old place is restored while targetY still holds it; after the assignment below the old
    // picture could no longer be found.
    RestoreBackground(forms::Bounds(x, targetY, picture.Width(), picture.Height()));
    const double top = flight.targetTop * scaleY;
    const double bottom = flight.targetBottom * scaleY;
    if (y < top) y = static_cast<int>(top);
    if (y > bottom) y = static_cast<int>(bottom);
    targetY = y;
    DrawSprite(targetFigure, targetMask, x, targetY);
}

void TTargetPitchGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    // The step is in screen pixels, and MoveTarget stops it at the edges of the band.
    if (key == forms::kVkUp) MoveTarget(targetY - kKeyStep);
    if (key == forms::kVkDown) MoveTarget(targetY + kKeyStep);
    if (key == forms::kVkSpace) vehicleY.Forget();
    TPitchGameForm::FormKeyDown(key, shift);
}

void TTargetPitchGameForm::ImagePrimaryTopMouseDown(Qt::MouseButton button,
                                                    forms::TShiftState shift, int x, int y) {
    const double offset = flight.clickOffsetScaled ? kGripOffset * scaleY : kGripOffset;
    // The target's top goes above the pointer: at scale 1.5 a click at y 300 gives 270 with the
    // scaled offset and 280 with the plain one.
    MoveTarget(static_cast<int>(y - offset));
    TPitchGameForm::ImagePrimaryTopMouseDown(button, shift, x, y);
}

void TTargetPitchGameForm::ImagePrimaryTopMouseMove(forms::TShiftState, int, int y) {
    if (mouseDown) MoveTarget(static_cast<int>(y - kGripOffset * scaleY));
}

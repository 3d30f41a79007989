#pragma once
// The pitch exercises in which a vehicle climbs with the voice toward a target
// the teacher places (helicopter and bird, submarine and octopus): the height
// from the pitch, Space back to the lowest line, the target moved by the arrow
// keys and the mouse and brought into view by a one-shot timer after the start.
//
// Threads: PlacePitch on the polling thread (puts vehicleY); the rest UI only.
#include <optional>

#include "framework/LatestValue.h"
#include "voice/PitchGameForm.h"

class TTargetPitchGameForm : public TPitchGameForm {
public:
    // Design-grid values of one exercise.
    struct Flight {
        double lowestY;  // the vehicle's top at the lower frequency
        double climb;    // design pixels from the lower to the upper frequency
        double topY;     // the highest the vehicle goes
        double targetX;
        double targetTop, targetBottom;  // the band the target stays in
        double targetShownY;             // where the target timer puts it
        const char* targetTimerName;
        int targetTimerMs;
        bool clickOffsetScaled;  // the mouse-down offset of 20 is a design value
    };

    // The one-shot timer that brings the target into view (BirdTimer, OctopusTimer).
    QTimer* TargetTimer;

    void ResetAttempt() override;
    // Up and Down move the target, Space puts the vehicle on its lowest line;
    // then the base keys.
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void ImagePrimaryTopMouseDown(Qt::MouseButton button, forms::TShiftState shift, int x,
                                  int y) override;
    void ImagePrimaryTopMouseMove(forms::TShiftState shift, int x, int y) override;

    // Screen pixels.
    // UI thread: where the last pitch put the vehicle, at the bottom after a reset.
    int VehicleY() const { return vehicleY.Get().value_or(static_cast<int>(lowestY)); }
    int TargetY() const { return targetY; }
    // Restores the target's old place, holds y inside its band, draws it there.
    void MoveTarget(int y);

protected:
    TTargetPitchGameForm(const Member& member, voice::PitchRing* ring, const Flight& config,
                         const QString& targetName, int targetWidth, int targetHeight);

    void PlacePitch(double pitch) override;
    // The lowest line is scaled once, at the first showing.
    void PrepareFirstShowing() override;
    // Every start: the vehicle on its lowest line, the target timer running.
    void PutAtStart() override;

    forms::TImage* targetFigure;
    forms::TImage* targetMask;
    // Polling thread to UI; none since the last reset.
    vox::LatestValue<std::optional<int>> vehicleY;
    double lowestY;
    int targetY = 0;

private:
    Flight flight;
};

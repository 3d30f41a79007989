#pragma once
// "Вертолёт": the helicopter climbs with the pitch, from its lowest line at
// the lower frequency of the voice range to its top line at the upper one;
// the teacher places a bird as the height to reach.
#include <array>
#include <atomic>

#include "voice/TargetPitchGameForm.h"

class THelicopterGameForm : public TTargetPitchGameForm {
public:
    THelicopterGameForm();

    forms::TImage* ImgHeli;
    forms::TImage* ImgHeliMask;
    std::array<forms::TImage*, 3> ImgHeliRotor;      // ImgHeli1 .. ImgHeli3
    std::array<forms::TImage*, 3> ImgHeliRotorMask;  // ImgHeli1Mask .. ImgHeli3Mask
    forms::TImage*& ImgBird = targetFigure;
    forms::TImage*& ImgBirdMask = targetMask;
    QTimer*& BirdTimer = TargetTimer;

    // One animation step: the next rotor frame, then the picture.
    void GameTimerTimer() override;

protected:
    void PrepareFirstShowing() override;
    // Polling thread: a new height is drawn at once, not at the next tick.
    void PlacePitch(double pitch) override;
    // The helicopter at its height with the rotor frame of the last tick.
    void DrawPitchPicture() override;

    int rotorFrame = 0;  // 0, 1, 2: the frame the next tick shows
    int shownRotorFrame = 0;

private:
    // UI thread: the picture again while the game timer runs.
    void DrawArrivedHeight();

    int drawnY = -1;
    std::atomic<bool> heightQueued{false};
};

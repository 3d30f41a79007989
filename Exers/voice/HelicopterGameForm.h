#pragma once
// "Вертолёт": the helicopter climbs with the pitch, from its lowest line at
// the lower frequency of the voice range to its top line at the upper one;
// the teacher places a bird as the height to reach.
#include <array>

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

protected:
    void PrepareFirstShowing() override;
    void DrawPitchPicture() override;

    int rotorFrame = 0;  // 0, 1, 2
};

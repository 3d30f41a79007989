#pragma once
// "Подводная лодка": the submarine rises through the water with the pitch
// (the mean of the last ten values, so it moves smoothly); the teacher places
// an octopus as the depth to reach.
#include "voice/TargetPitchGameForm.h"

class TSubmarineGameForm : public TTargetPitchGameForm {
public:
    TSubmarineGameForm();

    forms::TImage* ImgSubmarine;
    forms::TImage* ImgSubmarineMask;
    forms::TImage*& ImgOctopus = targetFigure;
    forms::TImage*& ImgOctopusMask = targetMask;
    QTimer*& OctopusTimer = TargetTimer;

protected:
    void PutAtStart() override;
    void DrawPitchPicture() override;
};

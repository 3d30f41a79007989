#pragma once
// "Елочка": thirteen lights come on one by one while the learner keeps the
// sound up, then the star on top blinks.
#include <QPoint>
#include <array>

#include "loudness/TimedPictureGameForm.h"

namespace forms {
class TImage;
}

class TChristmasTreeGameForm : public TTimedPictureGameForm {
    Q_OBJECT
public:
    static constexpr int kLightCount = 13;
    static constexpr int kStarBlinkIntervalMs = 250;

    TChristmasTreeGameForm();

    forms::TImage* ImgLight;
    forms::TImage* ImgLightMask;
    forms::TImage* ImgHeadLight_0;
    forms::TImage* ImgHeadLight_1;

protected:
    void DrawStep(int step) override;
    void DrawSuccess() override;
    int AfterSuccessInterval() const override { return kStarBlinkIntervalMs; }
    void DrawAfterSuccess(int step) override;
    void PrepareFirstShowing() override;

    // Top-left corners of the lights in order, scaled on the first showing.
    std::array<QPoint, kLightCount> lightPlace;
    QPoint starPlace;

private:
    void DrawStar(forms::TImage* look);
};

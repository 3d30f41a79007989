#pragma once
// The face exercises (hippo, kolobok): the face shows one of four expressions
// by the loudness band (see LoudnessBandRule); it is redrawn only when the
// band changes.
#include "loudness/ThresholdLineGameForm.h"
#include "platform/forms/Rect.h"

class TBandFaceGameForm : public TThresholdLineGameForm {
public:
    // The four expressions, quiet to loud.
    forms::TImage* ImgSmile_0;
    forms::TImage* ImgSmile_1;
    forms::TImage* ImgSmile_2;
    forms::TImage* ImgSmile_3;

    void GameTimerTimer() override;

protected:
    // face: design position of the face's top-left corner.
    TBandFaceGameForm(const QString& caption, const char* formClass, const char* background,
                      int faceX, int faceY);
    void PrepareFirstShowing() override;

    int lastBand = 0;  // 0..3

private:
    const int faceX;
    const int faceY;
    forms::TRect faceRect;  // on the screen, of the size of ImgSmile_0
};

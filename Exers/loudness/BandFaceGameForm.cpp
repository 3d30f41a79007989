/*
 * Maps the latest loudness to one of four faces and copies that face onto the picture area when
 * the band changes. The game timer drives it: the tick reads level, picks the row of limits for
 * the current threshold index, and compares the band with lastBand. Statistics are marked on the
 * same change, not on every tick.
 */
#include "loudness/BandFaceGameForm.h"

#include "framework/StatisticsText.h"
#include "loudness/LoudnessBandRule.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"

namespace {

// Three limits part four bands, so the number of faces and the columns of kFaceLimits must change
// together.
constexpr int kBands = 4;
// Band limits L0, L1, L2 per threshold index.
constexpr double kFaceLimits[kThresholdCount][kBands - 1] = {
    {-59.5, -50, -40}, {-50, -40, -30}, {-40, -30, -25},
    {-30, -25, -20},   {-20, -10, -5},  {-10, -5, 0},
};

}  // namespace

TBandFaceGameForm::TBandFaceGameForm(const QString& caption, const char* formClass,
                                     const char* background, int faceX, int faceY)
    : TThresholdLineGameForm(caption, vox::kStatThresholdList, formClass, background, 20),
      faceX(faceX),
      faceY(faceY) {
    ImgSmile_0 = MakeFormImage(QStringLiteral("ImgSmile_0"));
    ImgSmile_1 = MakeFormImage(QStringLiteral("ImgSmile_1"));
    ImgSmile_2 = MakeFormImage(QStringLiteral("ImgSmile_2"));
    ImgSmile_3 = MakeFormImage(QStringLiteral("ImgSmile_3"));
}

void TBandFaceGameForm::PrepareFirstShowing() { faceRect = ScaledPlace(faceX, faceY, ImgSmile_0); }

void TBandFaceGameForm::GameTimerTimer() {
    const int band = LoudnessBand(level.load(), kFaceLimits[ThresholdIndex()]);
    // lastBand begins at 0, so a learner who stays in the quietest band from the start marks no
    // threshold as used.
    if (band == lastBand) return;
    thresholdUsed[ThresholdIndex()] = true;
    statStarted = true;
    // Stored before the picture check, so a face that could not be read is passed over once, not
    // tried again on every tick.
    lastBand = band;
    forms::TImage* const faces[kBands] = {ImgSmile_0, ImgSmile_1, ImgSmile_2, ImgSmile_3};
    forms::TImage* face = faces[band];
    if (face->Picture().Empty()) return;  // its picture could not be read
    const forms::TRect whole =
        forms::Bounds(0, 0, face->Picture().Width(), face->Picture().Height());
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    // A plain copy covers the previous face completely, so the background need not be redrawn.
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    canvas.CopyRect(faceRect, face->Canvas(), whole);
}

/*
 * Turns frequency batches into the height of a lifted picture and moves the bird that serves as
 * its target. Each game tick takes a batch from the mailbox if its serial is new, computes the
 * height and redraws the picture's strip, while keys, mouse and BirdTimer all go through MoveBird.
 * Both figures are erased by copying background pixels back. Their positions become screen pixels
 * in PrepareFirstShowing, which has to run before anything is drawn.
 */
#include "FrequencyGameForm.h"

#include <QTimer>

#include "framework/StatisticsText.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"

namespace {
constexpr int kPictureStartY = 330;  // design line of the picture before the first sound
constexpr int kBirdTimerMs = 100;
constexpr int kBirdStartLine = 200;
constexpr int kBirdStep = 10;
constexpr int kMouseOffset = 20;
constexpr int kStripTop = 20;
}  // namespace

TFrequencyGameForm::TFrequencyGameForm(const QString& caption, const char* formClass,
                                       const char* background, int timerMs,
                                       const FrequencyLayout& layout, int birdWidth, int birdHeight)
    : TAnimatedGameForm(caption, vox::kStatThresholdList, formClass, background, timerMs),
      layout_(layout),
      pictureY(kPictureStartY),
      birdY(layout.birdStartY) {
    ImgBird = MakeFormImage(QStringLiteral("ImgBird"), birdWidth, birdHeight);
    ImgBirdMask = MakeFormImage(QStringLiteral("ImgBirdMask"), birdWidth, birdHeight);
    BirdTimer = MakeTimer("BirdTimer", kBirdTimerMs, [this] {
        // A QTimer repeats by default, so the callback stops it to act once per start.
        BirdTimer->stop();
        MoveBird(kBirdStartLine * scaleY);
    });
}

// Until this call both fields hold design lines. They are scaled in place, so a second call would
// scale them twice.
void TFrequencyGameForm::PrepareFirstShowing() {
    pictureY = ScaledY(pictureY);
    birdY = ScaledY(birdY);
}

void TFrequencyGameForm::StartShowing() {
    // With the remembered serial back at 0, a batch with any other serial counts as new in this
    // showing.
    seenFreqSerial_ = 0;
    TAnimatedGameForm::StartShowing();
    BirdTimer->start();
}

double TFrequencyGameForm::ThresholdLevel() const {
    return voice::kFreqThresholds[ThresholdIndex()];
}

void TFrequencyGameForm::GameTimerTimer() {
    const MeasureMailbox::Batch& batch = Mailbox().Freq();
    if (batch.count > 0 && batch.serial != seenFreqSerial_) {
        seenFreqSerial_ = batch.serial;
        Lift(batch.values[0]);  // the first value of a batch counts
    }
    // Drawn even without a new batch, so LiftedSprite can supply another frame while the height
    // stays the same.
    DrawLifted();
}

void TFrequencyGameForm::Lift(double frequency) {
    const int i = ThresholdIndex();
    const voice::Lift lift = voice::LiftFromFrequency(
        frequency, CurrentLevel(), voice::kFreqThresholds[i], layout_.lift, scaleY);
    // Statistics start only with a sound that counts, but pictureY is set either way, so a quiet
    // or low sound drops the picture.
    if (lift.lifted) {
        statStarted = true;
        thresholdUsed[i] = true;
    }
    pictureY = lift.y;
}

void TFrequencyGameForm::DrawLifted() {
    const auto [figure, mask] = LiftedSprite();
    const int x = ScaledX(layout_.pictureX);
    Restore(forms::Rect(x, ScaledY(kStripTop), x + figure->Picture().Width(),
                        ImagePrimaryTop->height()));
    DrawSprite(figure, mask, x, pictureY);
}

void TFrequencyGameForm::MoveBird(double y) {
    const int x = ScaledX(layout_.birdX);
    const forms::TBitmap& bird = ImgBird->Picture();
    // The old place is restored before birdY changes; otherwise the old bird would stay on the
    // screen.
    Restore(forms::Bounds(x, birdY, bird.Width(), bird.Height()));
    birdY = voice::ClampToLines(y, voice::kLiftTop, layout_.birdBottom, scaleY);
    DrawSprite(ImgBird, ImgBirdMask, x, birdY);
}

void TFrequencyGameForm::Restore(const forms::TRect& rect) {
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    canvas.CopyRect(rect, ImageBackGround->Canvas(), rect);
}

void TFrequencyGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    // The step is in screen pixels: from 205 the bird goes to 195 at any scale, and MoveBird stops
    // it at the limits.
    if (key == forms::kVkUp) MoveBird(birdY - kBirdStep);
    if (key == forms::kVkDown) MoveBird(birdY + kBirdStep);
    TAnimatedGameForm::FormKeyDown(key, shift);
}

void TFrequencyGameForm::ImagePrimaryTopMouseDown(Qt::MouseButton button, forms::TShiftState shift,
                                                  int x, int y) {
    // With scaleY 1.5, a click at 300 gives 270 when the offset is scaled and 280 when it is not.
    MoveBird(y - (layout_.mouseOffsetScaled ? kMouseOffset * scaleY : kMouseOffset));
    TAnimatedGameForm::ImagePrimaryTopMouseDown(button, shift, x, y);
}

void TFrequencyGameForm::ImagePrimaryTopMouseMove(forms::TShiftState shift, int x, int y) {
    if (mouseDown) MoveBird(y - kMouseOffset * scaleY);
    TAnimatedGameForm::ImagePrimaryTopMouseMove(shift, x, y);
}

void TFrequencyGameForm::FormClose(forms::TCloseAction& action) {
    BirdTimer->stop();  // a window closed at once leaves no move behind
    TAnimatedGameForm::FormClose(action);
}

#pragma once
// The frequency exercises (railtrain, kite): a hissing or whistling sound, whose
// spectral centre of gravity lies high, lifts a picture (see FrequencyLift);
// a low sound leaves it on its bottom line. A bird that the teacher places
// with the arrow keys or the mouse is the target.
//
// Threads: AddAmplitudeData and AddFreqData run on the polling thread and
// store the loudness and the batch (mailbox); the game timer turns the first
// value of each new batch into the picture's height and draws it.
#include <atomic>
#include <cstdint>
#include <utility>

#include "FrequencyLift.h"
#include "framework/AnimatedGameForm.h"

class QTimer;

// Design-grid places of one frequency exercise.
struct FrequencyLayout {
    voice::LiftScale lift;
    int pictureX;            // left edge of the lifted picture
    int birdX;               // left edge of the bird
    int birdBottom;          // the bird's lowest line (its highest is the picture's top line)
    int birdStartY;          // the bird's line before it is first moved
    bool mouseOffsetScaled;  // a click puts the bird 20 scaled (else screen) pixels above it
};

class TFrequencyGameForm : public TAnimatedGameForm {
public:
    // The target, named as the designer named it.
    forms::TImage* ImgBird;
    forms::TImage* ImgBirdMask;
    // One-shot: puts the bird at its start line just after the start.
    QTimer* BirdTimer;

    double ThresholdLevel() const override;
    // Lifts the picture by the newest frequency batch, then draws it.
    void GameTimerTimer() override;
    // Up and Down move the bird by 10 pixels.
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void ImagePrimaryTopMouseDown(Qt::MouseButton button, forms::TShiftState shift, int x,
                                  int y) override;
    void ImagePrimaryTopMouseMove(forms::TShiftState shift, int x, int y) override;
    void FormClose(forms::TCloseAction& action) override;

    // Screen lines of the picture's top and the bird (tests, tools).
    int PictureY() const { return pictureY; }
    int BirdY() const { return birdY; }

protected:
    TFrequencyGameForm(const QString& caption, const char* formClass, const char* background,
                       int timerMs, const FrequencyLayout& layout, int birdWidth, int birdHeight);

    void PrepareFirstShowing() override;
    void StartShowing() override;
    // The figure and mask to draw at the picture's place this tick.
    virtual std::pair<const forms::TImage*, const forms::TImage*> LiftedSprite() = 0;

private:
    void Lift(double frequency);
    void DrawLifted();
    void MoveBird(double y);
    // The background's pixels back over rect of the picture area.
    void Restore(const forms::TRect& rect);

    const FrequencyLayout layout_;
    uint64_t seenFreqSerial_ = 0;  // the last batch lifted from
    int pictureY;                  // cloudY, kiteY
    int birdY;
};

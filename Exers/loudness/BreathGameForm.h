#pragma once
// Common ground of the free-blowing loudness exercises (windmill, butterfly,
// castle, salute, hippo, kolobok, volcano, teacup, cake): one game timer that
// animates the picture from `level` while the window is shown, the defaults
// every showing starts from, and the hidden form images that hold sprites.
//
// Threads: AddAmplitudeData runs on the polling thread (base: stores level);
// everything declared here is UI thread only.
#include <QString>
#include <string>

#include "ExerciseSprites.h"
#include "LoudnessLimits.h"
#include "framework/GameForm.h"

class QTimer;

namespace forms {
class TImage;
}

class TBreathGameForm : public TGameForm {
public:
    // The animation timer of the form (designer name).
    QTimer* GameTimer;

    // One animation step from the latest level.
    virtual void GameTimerTimer() = 0;

    // Defaults (threshold 10, control time 6, pause 0), the exercise's own
    // preparation, measuring and the game timer, then the modal showing.
    void RunExercise(int32_t buttons, int16_t keys, const std::string& helpPage) override;
    // Stops the game timer, then the base closes (measuring, statistics).
    void FormClose(forms::TCloseAction& action) override;

protected:
    // formClass names the folder of the form pictures (forms\<formClass>\).
    TBreathGameForm(const QString& caption, int8_t kind, const char* formClass, int timerMs);

    // The exercise's part of RunExercise: background, first-showing scaling,
    // its own state.
    virtual void PrepareShowing() = 0;

    // Limit of the current threshold index.
    double Limit(const LoudnessLimits& limits) const { return limits[ThresholdIndex()]; }

    // DrawPicture, LoadBackground through the window's PictureGuard (one
    // message per showing). A picture that cannot be read also stops the
    // game timer until the next showing.
    bool DrawFrame(const std::string& path);
    bool LoadFrame(const std::string& path);

    // A hidden image that holds a form picture, named as the designer named it.
    forms::TImage* MakeFormImage(const QString& name);
    // Loads forms\<formClass>\<image name>.bmp into each and scales it to the
    // screen; a missing file leaves the picture empty and nothing of it is drawn.
    void LoadFormImages(std::initializer_list<forms::TImage*> images);

    // Sprite at (x, y) of the picture area: the mask ORed in (SRCPAINT), then
    // the figure ANDed over it (SRCAND).
    void DrawSprite(const forms::TImage* figure, const forms::TImage* mask, int x, int y);

    // Design coordinates to screen pixels, truncated toward zero.
    int ScaledX(double x) const { return static_cast<int>(x * scaleX); }
    int ScaledY(double y) const { return static_cast<int>(y * scaleY); }

    // A numbered picture path: pattern with %1 replaced by number.
    static std::string Numbered(const char* pattern, int number);

private:
    // Passes read on; stops the game timer once a picture is missing.
    bool StopOnMissingPicture(bool read);

    std::string formClass_;
    loudness::PictureGuard pictures_;
};

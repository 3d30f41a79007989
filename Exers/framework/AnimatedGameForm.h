#pragma once
// The base of the picture exercises. It owns what each of them repeats: the
// game timer that animates the picture from the latest measures while the
// window is shown, the pictures of a showing read through one guard, the
// hidden form images that hold sprites and frames, the scaled design grid,
// and the showing sequence:
//
//   showing defaults (threshold 10, control time 6, pause 0), guard reset,
//   background, the form images and picture sets, on the first showing
//   PrepareFirstShowing, PrepareShowing, StartShowing (measuring and the
//   game timer), ShowExercise.
//
// FormClose stops the game timer, then the base closes (measuring,
// statistics); a window that closed gives its form images and picture sets
// up, so that the lesson's hidden windows hold no screen-sized pictures. A
// window derives from it, passes its caption, statKind, form class,
// background and tick in the constructor, makes its form images with
// MakeFormImage and its picture sets with MakePictureSet, and overrides
// GameTimerTimer and the hooks it needs.
//
// Threads: the base's batch entry points and the OnPolling...Batch hooks run
// on the polling thread; everything declared here is UI thread only.
#include <QPoint>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "framework/ExerciseSprites.h"
#include "framework/GameForm.h"
#include "framework/StretchedPictureSet.h"
#include "platform/forms/Rect.h"

class QTimer;

namespace forms {
class TImage;
}

class TAnimatedGameForm : public TGameForm {
public:
    // The animation timer of the form (designer name).
    QTimer* GameTimer;

    // One animation step from the latest measures.
    virtual void GameTimerTimer() = 0;

    // The showing sequence above; returns when the window has closed.
    void RunExercise(int32_t buttons, int16_t keys, const std::string& helpPage) override;
    // Stops the game timer, then the base closes.
    void FormClose(forms::TCloseAction& action) override;

protected:
    // formClass names the folder of the form pictures (forms\<formClass>\)
    // and, without its T, the form; background is the picture every showing
    // starts from.
    TAnimatedGameForm(const QString& caption, int8_t kind, const char* formClass,
                      const char* background, int timerMs);

    // --- Hooks of the showing, in the order they run ---
    // Once, on the first showing, after the form images are loaded and
    // scaled: places computed from the screen or the images' sizes (the
    // same at every showing).
    virtual void PrepareFirstShowing() {}
    // Every showing: the window's own state.
    virtual void PrepareShowing() {}
    // Every showing, last before ShowExercise: StartMeasuring and the game
    // timer on (unless a missing picture stops the animation, see
    // missingPictureStopsTimer). Windows that start on Space or run their
    // timers by mode override it.
    virtual void StartShowing();

    // --- Pictures of the showing (see vox::PictureGuard: one message per
    // showing). A picture that cannot be read stops the game timer until the
    // next showing when missingPictureStopsTimer is set. DrawFrame draws the
    // frame's part below the picture area behind the button bar as well.
    bool DrawFrame(const std::string& path);
    bool LoadFrame(const std::string& path);
    bool PictureMissing() const { return pictures.Missing(); }
    // The windows whose every tick reads a picture from disk set it: their
    // ticks would be idle. Windows whose rules go on without pictures, or
    // whose ticks draw form images only, leave it clear.
    bool missingPictureStopsTimer = false;

    // A hidden image that holds a form picture, named as the designer named
    // it; loaded from forms\<formClass>\<name>.bmp and scaled to the screen
    // on the first showing (a missing file leaves it empty: nothing of it is
    // drawn).
    forms::TImage* MakeFormImage(const QString& name, int width = 0, int height = 0);
    // Numbered pictures read at every showing and drawn stretched to the
    // screen (see vox::StretchedPictureSet).
    vox::StretchedPictureSet& MakePictureSet(std::string pattern, int first, int count,
                                             int designWidth, int designHeight);

    // Sprite at (x, y) of the picture area: the mask ORed in (SRCPAINT), then
    // the figure ANDed over it (SRCAND). Nothing when either was not read.
    void DrawSprite(const forms::TImage* figure, const forms::TImage* mask, int x, int y);
    // The whole picture of image stretched into dest of the picture area
    // (SRCCOPY). Nothing when it was not read.
    void DrawWhole(const forms::TImage* image, const forms::TRect& dest);

    // --- Design grid: design coordinates to screen pixels, truncated toward zero ---
    int ScaledX(double x) const { return static_cast<int>(x * scaleX); }
    int ScaledY(double y) const { return static_cast<int>(y * scaleY); }
    QPoint ScaledPoint(int x, int y) const { return QPoint(ScaledX(x), ScaledY(y)); }
    // The place at design (x, y) of the size of image's (scaled) picture.
    forms::TRect ScaledPlace(int x, int y, const forms::TImage* image) const;

    void HandleClose(forms::TCloseAction& action) override;

private:
    // Passes read on; stops the game timer once a picture is missing.
    bool StopOnMissingPicture(bool read);
    void LoadCarriedPictures();
    void ReleaseCarriedPictures();

    std::string formClass;
    std::string background;
    std::vector<forms::TImage*> formImages;  // in the order they were made
    std::vector<std::unique_ptr<vox::StretchedPictureSet>> pictureSets;
    vox::PictureGuard pictures;
};

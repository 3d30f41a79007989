#pragma once
// Pictures an exercise form carries with it (sprites, frames, panels), the
// sprite drawing rule the exercises share and the picture guard of a showing.
// UI thread only.
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/forms/Rect.h"

class QWidget;
class TGameForm;

namespace forms {
class TBitmap;
class TCanvas;
class TImage;
}  // namespace forms

namespace vox {

// A numbered name: pattern with %1 replaced by number
// ("JPG\Games\Windmill\Windmill_%1.bmp", "ImgFire_%1").
std::string NumberedPicture(const char* pattern, int number);

// A hidden image control of the form, named as the designer named it; its
// picture is loaded later by LoadFormImage.
forms::TImage* MakeFormImage(QWidget* parent, const QString& name, int width, int height);

// Loads "forms\<formClass>\<image name>.bmp" into the image. A missing file
// leaves the picture empty (the exercise then draws nothing of it).
bool LoadFormImage(forms::TImage* image, const char* formClass);

// LoadFormImage for each image, then scaled to the form's screen.
void LoadFormImages(const TGameForm& form, const char* formClass,
                    std::initializer_list<forms::TImage*> images);

// A figure over whatever is on the canvas: the mask (white figure on black)
// with SRCPAINT, then the figure (on white) with SRCAND, both unscaled.
void DrawSprite(forms::TCanvas& canvas, int x, int y, const forms::TBitmap& mask,
                const forms::TBitmap& figure);

// The whole picture stretched into dest with SRCCOPY.
void DrawWhole(forms::TCanvas& canvas, const forms::TRect& dest, const forms::TBitmap& picture);

// Reads a window's pictures from disk. Once one could not be read (its
// message shown), no picture is tried again until the next showing: the
// message box runs its own event loop, in which the window's timers go on
// firing, and each tick would otherwise stack another box.
class PictureGuard {
public:
    // TGameForm::DrawPicture / LoadBackground unless a picture was missing.
    bool Draw(TGameForm& form, const std::string& path);
    bool LoadBackground(TGameForm& form, const std::string& path);
    // Any other reading of a picture, under the same rule.
    bool Try(const std::function<bool()>& read);
    // A new showing tries the pictures again.
    void Reset() { missing = false; }
    // A picture of this showing could not be read.
    bool Missing() const { return missing; }

private:
    bool missing = false;
    bool busy = false;  // a picture is being read or its failure shown
};

}  // namespace vox

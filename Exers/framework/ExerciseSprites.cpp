/*
 * Creates an exercise form's picture controls, fills and scales them from disk, and paints sprites
 * on its canvas. The object name given at creation later supplies the file name, so it must match
 * the bitmap's. PictureGuard wraps disk reads of a showing, and its two flags decide whether
 * another read is tried.
 */
#include "framework/ExerciseSprites.h"

#include "framework/GameForm.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"
#include "platform/system/Paths.h"

namespace vox {

std::string NumberedPicture(const char* pattern, int number) {
    return QString::fromLatin1(pattern).arg(number).toStdString();
}

forms::TImage* MakeFormImage(QWidget* parent, const QString& name, int width, int height) {
    auto* image = new forms::TImage(parent);
    image->setObjectName(name);
    image->setGeometry(0, 0, width, height);
    image->hide();
    return image;
}

bool LoadFormImage(forms::TImage* image, const char* formClass) {
    const std::string path =
        std::string("forms\\") + formClass + "\\" + image->objectName().toStdString() + ".bmp";
    return platform::PathExists(path) && image->Picture().LoadFromFile(path);
}

void LoadFormImages(const TGameForm& form, const char* formClass,
                    std::initializer_list<forms::TImage*> images) {
    for (forms::TImage* image : images) {
        // Loading comes first because scaling works on the loaded bitmap; after a failed load,
        // scaling skips an empty picture.
        LoadFormImage(image, formClass);
        form.ScaleImagePicture(image);
    }
}

void DrawSprite(forms::TCanvas& canvas, int x, int y, const forms::TBitmap& mask,
                const forms::TBitmap& figure) {
    // OR with the mask turns the figure's area white, and AND then lets the figure through. For a
    // background byte 0x40 and figure byte 0x80, inside gives 0xFF, then 0x80; outside, mask 0x00
    // and white 0xFF leave 0x40. Swapping the two steps would leave the figure white.
    const forms::TCopyMode previous = canvas.CopyMode();
    canvas.SetCopyMode(forms::TCopyMode::SrcPaint);
    canvas.Draw(x, y, mask);
    canvas.SetCopyMode(forms::TCopyMode::SrcAnd);
    canvas.Draw(x, y, figure);
    canvas.SetCopyMode(previous);
}

void DrawWhole(forms::TCanvas& canvas, const forms::TRect& dest, const forms::TBitmap& picture) {
    const forms::TCopyMode previous = canvas.CopyMode();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    canvas.StretchDraw(dest, picture);
    canvas.SetCopyMode(previous);
}

bool PictureGuard::Draw(TGameForm& form, const std::string& path) {
    return Try([&] { return form.DrawPicture(path); });
}

bool PictureGuard::LoadBackground(TGameForm& form, const std::string& path) {
    return Try([&] { return form.LoadBackground(path); });
}

bool PictureGuard::Try(const std::function<bool()>& read) {
    // A call nested inside a running read returns here without touching missing, so the outer read
    // alone decides the flag.
    if (missing || busy) return false;
    busy = true;
    const bool done = read();
    busy = false;
    missing = !done;
    return done;
}

}  // namespace vox

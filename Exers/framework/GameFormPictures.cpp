/*
 * Draws picture files onto the window's three surfaces and onto button glyphs. Surface pictures
 * are made on demand: the functions that draw on them call EnsureSurfaces themselves, so they work
 * on a window whose pictures ReleaseSurfaces has dropped. Surface files are read through the
 * form's picture cache, and before anything is touched, so a failed read leaves the surfaces as
 * they were.
 */
#include "framework/GameFormPictures.h"

#include <optional>

#include "framework/GameForm.h"
#include "platform/forms/Image.h"
#include "platform/forms/SpeedButton.h"

namespace vox {

void EnsureSurfaces(TGameForm& form) {
    for (forms::TImage* image :
         {form.ImageBackGround, form.ImagePrimaryTop, form.ImagePrimaryBottom}) {
        forms::TBitmap& picture = image->Picture();
        // A matching size means the picture is kept with what is drawn on it, which makes repeated
        // calls cheap; after a resize the surface starts again in black.
        if (picture.Width() == image->width() && picture.Height() == image->height()) continue;
        // Black, like the form, until the exercise draws.
        picture.SetSize(image->width(), image->height());
        forms::TCanvas& canvas = picture.Canvas();
        canvas.SetBrushColor(forms::kClBlack);
        canvas.FillRect(forms::Bounds(0, 0, picture.Width(), picture.Height()));
    }
}

void ReleaseSurfaces(TGameForm& form) {
    for (forms::TImage* image :
         {form.ImageBackGround, form.ImagePrimaryTop, form.ImagePrimaryBottom})
        image->SetPicture(forms::TBitmap());
    form.PictureFiles().Clear();
}

bool LoadStretched(TGameForm& form, forms::TBitmap& target, const std::string& path) {
    const std::optional<forms::TBitmap> bitmap = form.PictureFiles().Read(path);
    if (!bitmap) return false;
    // This may resize target when it is one of the three surfaces, so the size of target is read
    // only afterwards.
    EnsureSurfaces(form);
    forms::TCanvas& canvas = target.Canvas();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    canvas.StretchDraw(forms::Bounds(0, 0, target.Width(), target.Height()), *bitmap);
    return true;
}

bool DrawStretched(TGameForm& form, const std::string& path, bool withStrip) {
    const std::optional<forms::TBitmap> bitmap = form.PictureFiles().Read(path);
    if (!bitmap) return false;
    EnsureSurfaces(form);
    const int width = form.ImageBackGround->width();
    const int height = form.ImageBackGround->height();
    forms::TCanvas& canvas = form.ImagePrimaryTop->Canvas();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    canvas.StretchDraw(forms::Bounds(0, 0, width, height), *bitmap);
    if (withStrip) {
        // The same picture shifted up by the picture area: its part below it.
        forms::TCanvas& strip = form.ImagePrimaryBottom->Canvas();
        strip.SetCopyMode(forms::TCopyMode::SrcCopy);
        // With a background 600 high and a picture area 500 high, drawing starts at -500, so rows
        // 500 to 599 land on strip rows 0 to 99.
        strip.StretchDraw(forms::Bounds(0, -form.ImagePrimaryTop->height(), width, height),
                          *bitmap);
    }
    return true;
}

bool SetStretchedGlyph(forms::TSpeedButton* button, const std::string& path) {
    forms::TBitmap bitmap;
    if (!bitmap.LoadFromFileOrReport(path)) return false;
    // Scaled to the button's present size; a button resized later needs a new call.
    forms::TBitmap glyph(button->width(), button->height());
    glyph.Canvas().StretchDraw(forms::Bounds(0, 0, glyph.Width(), glyph.Height()), bitmap);
    button->SetGlyph(glyph);
    return true;
}

void CopyBackgroundToScreen(TGameForm& form) {
    EnsureSurfaces(form);
    forms::TImage* back = form.ImageBackGround;
    forms::TImage* top = form.ImagePrimaryTop;
    forms::TImage* bottom = form.ImagePrimaryBottom;
    const forms::TCanvas& background = back->Canvas();
    const int topHeight = top->height();
    const forms::TRect topRect = forms::Bounds(0, 0, top->width(), topHeight);
    top->Canvas().SetCopyMode(forms::TCopyMode::SrcCopy);
    top->Canvas().CopyRect(topRect, background, topRect);
    bottom->Canvas().SetCopyMode(forms::TCopyMode::SrcCopy);
    // The source starts where the picture area ends, so the two copies join without a gap or
    // overlap.
    bottom->Canvas().CopyRect(forms::Bounds(0, 0, bottom->width(), bottom->height()), background,
                              forms::Rect(0, topHeight, back->width(), back->height()));
}

}  // namespace vox

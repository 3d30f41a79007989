#pragma once
// The three drawing surfaces of the exercise window (ImageBackGround,
// ImagePrimaryTop, ImagePrimaryBottom) and the picture files drawn on them.
// Screen-sized pictures are made when a window is first drawn and released
// when it hides, with the files' pictures read meanwhile (PictureFileCache),
// so that the windows of a lesson that are not on the screen cost no picture
// memory. A file that cannot be read is reported to the
// user (the form library's message) and answered with false. UI thread only.
#include <string>

class TGameForm;

namespace forms {
class TBitmap;
class TSpeedButton;
}  // namespace forms

namespace vox {

// The three surfaces at their controls' sizes, black until drawn.
void EnsureSurfaces(TGameForm& form);
// The three surfaces without pictures, and the files' pictures given up.
void ReleaseSurfaces(TGameForm& form);
// The file stretched over the whole of target (after EnsureSurfaces), SRCCOPY.
bool LoadStretched(TGameForm& form, forms::TBitmap& target, const std::string& path);
// The file stretched over ImagePrimaryTop into the rectangle of
// ImageBackGround's size (the part below the picture area is clipped);
// withStrip, that part goes onto ImagePrimaryBottom behind the button bar.
bool DrawStretched(TGameForm& form, const std::string& path, bool withStrip = false);
// The file stretched over a new glyph of the button's size.
bool SetStretchedGlyph(forms::TSpeedButton* button, const std::string& path);
// ImageBackGround onto the picture area and the strip under it.
void CopyBackgroundToScreen(TGameForm& form);

}  // namespace vox

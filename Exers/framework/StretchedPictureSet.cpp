/*
 * Loads a numbered run of pictures and stretches them while drawing. Load has to come before Draw,
 * since it also fixes the size on the screen from the design size and scale.
 */
#include "framework/StretchedPictureSet.h"

#include <utility>

#include "framework/ExerciseSprites.h"
#include "platform/forms/Canvas.h"

namespace vox {

StretchedPictureSet::StretchedPictureSet(std::string pattern, int first, int count, int designWidth,
                                         int designHeight)
    : pattern(std::move(pattern)),
      first(first),
      designWidth(designWidth),
      designHeight(designHeight),
      pictures(count) {}

void StretchedPictureSet::Load(double scaleX, double scaleY) {
    width = static_cast<int>(designWidth * scaleX);
    height = static_cast<int>(designHeight * scaleY);
    for (int n = 0; n < Count(); ++n)
        if (!pictures[n].LoadFromFileOrReport(NumberedPicture(pattern.c_str(), first + n))) break;
}

// Empties the pictures but keeps the vector's length, so Count stays the same and Load can fill it
// again.
void StretchedPictureSet::Release() {
    for (forms::TBitmap& picture : pictures) picture = forms::TBitmap();
}

void StretchedPictureSet::Draw(forms::TCanvas& canvas, int n, int x, int y) const {
    if (!Loaded(n)) return;
    DrawWhole(canvas, forms::Bounds(x, y, width, height), pictures[n]);
}

}  // namespace vox

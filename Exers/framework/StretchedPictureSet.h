#pragma once
// Numbered pictures of a window (swing frames, lit windows), kept at their
// files' size and stretched to the screen only when drawn: made
// screen-sized, the 47 swing frames alone held 250 MB at 1920x1080. The
// frames of a set differ in a few spots, so each after the first keeps only
// the part of each row where it differs from the first (the swing's 59 MB
// become 9 MB). The result on the screen is the same pixel for pixel.
// UI thread only.
#include <QRgb>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"

namespace forms {
class TCanvas;
}

namespace vox {

class StretchedPictureSet {
public:
    // pattern with %1 for the number (see NumberedPicture), count pictures
    // from first on, each designWidth x designHeight on the design grid.
    StretchedPictureSet(std::string pattern, int first, int count, int designWidth,
                        int designHeight);

    // Reads the files, to be drawn at the design size times the scale
    // (truncated); the first that cannot be read is reported to the user,
    // and it and the rest stay empty (nothing of them is drawn).
    void Load(double scaleX, double scaleY);
    // Gives the pictures up until the next Load.
    void Release();

    int Count() const { return count; }
    bool Loaded(int n) const { return n >= 0 && n < static_cast<int>(pictures.size()); }
    // Picture n stretched over width x height at (x, y), SRCCOPY; nothing
    // for a picture that is not loaded.
    void Draw(forms::TCanvas& canvas, int n, int x, int y);

private:
    // Columns [first, first + count) of row y differ from the first picture;
    // their pixels start at pixels[at].
    struct RowChange {
        int y;
        int first;
        int count;
        size_t at;
    };
    struct Picture {
        forms::TBitmap whole;  // the first, and one of another size than the first
        std::vector<RowChange> rows;
        std::vector<QRgb> pixels;
    };

    void Keep(const forms::TBitmap& read);
    // patched := the first picture with picture n's changes.
    void Patch(int n);

    std::string pattern;
    int first;
    int count;
    int designWidth;
    int designHeight;
    int width = 0;
    int height = 0;
    std::vector<Picture> pictures;  // those read, up to the first that could not be
    forms::TBitmap patched;
    int patchedAs = 0;
};

}  // namespace vox

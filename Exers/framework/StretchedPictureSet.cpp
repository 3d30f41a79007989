/*
 * Load reads the numbered files in order and hands each to Keep, which stores the first whole and
 * later ones of the same size as row differences against it. Draw paints a whole picture directly,
 * or has Patch turn one shared work bitmap into the wanted frame first. That bitmap and patchedAs
 * must change together, because Patch undoes the frame patchedAs names before it applies the next.
 */
#include "framework/StretchedPictureSet.h"

#include <cstring>
#include <utility>

#include "framework/ExerciseSprites.h"
#include "platform/forms/Canvas.h"

namespace vox {
namespace {

// Reads the row as 32-bit pixels, so the image must be in a 32-bit format.
const QRgb* Row(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

}  // namespace

StretchedPictureSet::StretchedPictureSet(std::string pattern, int first, int count, int designWidth,
                                         int designHeight)
    : pattern(std::move(pattern)),
      first(first),
      count(count),
      designWidth(designWidth),
      designHeight(designHeight) {}

void StretchedPictureSet::Load(double scaleX, double scaleY) {
    width = static_cast<int>(designWidth * scaleX);
    height = static_cast<int>(designHeight * scaleY);
    Release();
    for (int n = 0; n < count; ++n) {
        forms::TBitmap read;
        if (!read.LoadFromFileOrReport(NumberedPicture(pattern.c_str(), first + n))) break;
        Keep(read);
    }
    // Matches patchedAs, which Release has just set to 0: the work bitmap starts out as picture 0.
    if (!pictures.empty()) patched = pictures.front().whole;
}

void StretchedPictureSet::Keep(const forms::TBitmap& read) {
    Picture& picture = pictures.emplace_back();
    if (pictures.size() == 1 || read.Image().size() != pictures.front().whole.Image().size()) {
        picture.whole = read;
        return;
    }
    const QImage& base = pictures.front().whole.Image();
    const QImage& image = read.Image();
    const int rowWidth = image.width();
    size_t total = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* was = Row(base, y);
        const QRgb* now = Row(image, y);
        // One span per row: changes at columns 2 and 5 give first 2 and count 4, equal pixels
        // between them included. The backward scan needs no bound, as it stops at from at the
        // latest.
        int from = 0, to = rowWidth - 1;
        while (from < rowWidth && was[from] == now[from]) ++from;
        if (from == rowWidth) continue;
        while (was[to] == now[to]) --to;
        picture.rows.push_back({y, from, to - from + 1, total});
        total += static_cast<size_t>(to - from + 1);
    }
    picture.rows.shrink_to_fit();
    // Counted first, so that the pixels take one block of their final size.
    picture.pixels.resize(total);
    for (const RowChange& row : picture.rows)
        std::memcpy(picture.pixels.data() + row.at, Row(image, row.y) + row.first,
                    row.count * sizeof(QRgb));
}

void StretchedPictureSet::Release() {
    pictures.clear();
    patched = forms::TBitmap();
    patchedAs = 0;
}

void StretchedPictureSet::Patch(int n) {
    if (n == patchedAs) return;
    // Writing detaches from a copy the canvas keeps of the picture drawn last.
    QImage& image = patched.Image();
    const auto write = [&image](const RowChange& row, const QRgb* from) {
        std::memcpy(reinterpret_cast<QRgb*>(image.scanLine(row.y)) + row.first, from,
                    row.count * sizeof(QRgb));
    };
    const QImage& base = pictures.front().whole.Image();
    // Undoes the current frame first, or its spots would remain wherever the next frame has no
    // change. Picture 0 has no rows, so nothing is undone after Load.
    for (const RowChange& row : pictures[patchedAs].rows) write(row, Row(base, row.y) + row.first);
    const Picture& picture = pictures[n];
    for (const RowChange& row : picture.rows) write(row, picture.pixels.data() + row.at);
    patchedAs = n;
}

void StretchedPictureSet::Draw(forms::TCanvas& canvas, int n, int x, int y) {
    if (!Loaded(n)) return;
    const forms::TRect dest = forms::Bounds(x, y, width, height);
    if (!pictures[n].whole.Empty()) {
        DrawWhole(canvas, dest, pictures[n].whole);
        return;
    }
    Patch(n);
    DrawWhole(canvas, dest, patched);
}

}  // namespace vox

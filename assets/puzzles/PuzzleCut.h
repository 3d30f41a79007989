#pragma once
// A picture cut into draggable pieces: the background with the empty places
// outlined, and one picture and mask per piece that fit their places exactly.
// Pieces that share the picture partition it, so put together they show it
// whole; a mask reaches a pixel or two under the pieces that lie on it so
// that pieces stretched to another screen size leave no gap between them.
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "kit/AssetRegistry.h"

namespace puzzles {

struct PuzzlePart {
    using Paint = std::function<void(QPainter&)>;
    using Place = std::function<void(QPainter&, const QPainterPath& owned)>;
    PuzzlePart(const QRect& rect, const QPainterPath& shape, int z, Paint paint, Place place = {})
        : rect(rect), shape(shape), z(z), paint(std::move(paint)), place(std::move(place)) {}

    QRect rect;          // its place and size, design pixels
    QPainterPath shape;  // what it covers of the picture (outline included)
    int z = 0;           // where parts overlap the higher one owns the pixels
    Paint paint;         // its look, in picture coordinates
    // Its empty place on the background; a pale silhouette with a dashed
    // edge when not given. owned is the part of shape no higher part covers.
    Place place;
};

struct PuzzlePicture {
    std::string prefix;                    // e.g. "JPG\\Games\\Cars\\Cars_1"
    std::function<void(QPainter&)> scene;  // the 800x600 ground behind the pieces
    std::vector<PuzzlePart> parts;         // in part order
    // The parts share the picture between them (a vehicle's body and its
    // wheels); otherwise each is a whole of its own that others may cross
    // (threads laid over each other).
    bool partition = true;
};

// The default place: the owned area whitened, its edge dashed just inside.
void DrawPlace(QPainter& painter, const QPainterPath& owned);

// Registers <prefix>_background.bmp, <prefix>_<k>.bmp and <prefix>_<k>_Mask.bmp.
void AddPuzzle(kit::AssetRegistry& registry, PuzzlePicture picture);

}  // namespace puzzles

/*
 * Turns a puzzle picture into bitmaps: a background with an empty place for each part, plus a
 * figure and a mask per part. AddPuzzle only registers callbacks; the first one to run triggers
 * MakeCut, and its result is kept for the others. Inside MakeCut the parts are painted on a
 * transparent layer, OwnerMap gives each screen pixel to at most one part, and CutPiece and
 * AddPlace both read that map, so a piece and its place line up. StackingOrder and Above must rank
 * parts alike, or the map and the rims would disagree about which part is on top.
 */
#include "PuzzleCut.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <numeric>

#include "kit/Palette.h"
#include "kit/SceneStates.h"
#include "kit/Shapes.h"
#include "kit/Sprite.h"

namespace puzzles {
namespace {

constexpr int kReach = 2;  // pixels a mask reaches into its neighbours

// The finished images of one picture; pieces[k] belongs to parts[k], which the callbacks in
// AddPuzzle rely on.
struct Cut {
    QImage background;
    std::vector<kit::SpritePair> pieces;
};

// Gives part indices from bottom to top. The sort has to be stable: parts with equal z keep their
// list order, so the later one is painted last and wins, just as Above decides.
std::vector<std::size_t> StackingOrder(const std::vector<PuzzlePart>& parts) {
    std::vector<std::size_t> order(parts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return parts[a].z < parts[b].z; });
    return order;
}

// Which part shows at each pixel (-1 none): shapes filled without smoothing
// in stacking order, so neighbours share their edge without a gap.
std::vector<int> OwnerMap(const std::vector<PuzzlePart>& parts, const QImage& layer) {
    const int w = kit::kScreen.width();
    const int h = kit::kScreen.height();
    std::vector<int> owner(static_cast<std::size_t>(w) * h, -1);
    // Going from bottom to top, a later part simply overwrites an earlier one. If parts 0 and 1
    // both cover a pixel and have z 5 and 2, part 1 writes first and part 0 ends up as the owner.
    for (std::size_t k : StackingOrder(parts)) {
        QImage area(kit::kScreen, QImage::Format_ARGB32);
        area.fill(Qt::transparent);
        {
            QPainter p(&area);
            // The shape counts only inside the part's rectangle, since the piece bitmap has no
            // room for more.
            p.setClipRect(parts[k].rect);
            p.fillPath(parts[k].shape, Qt::white);
        }
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(area.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(row[x]) > 0) owner[static_cast<std::size_t>(y) * w + x] = int(k);
        }
    }
    // Nothing is drawn where the picture is (almost) clear.
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) < 128) owner[static_cast<std::size_t>(y) * w + x] = -1;
    }
    return owner;
}

bool NearOwner(const std::vector<int>& owner, int x, int y, int k) {
    // Callers only ask for pixels of parts that lie above part k.
    const int w = kit::kScreen.width();
    const int h = kit::kScreen.height();
    // Searches a square of 5 by 5 pixels centred on (x, y), so diagonal neighbours count as well.
    // Positions off the screen are skipped, as they have no entry in the map.
    for (int dy = -kReach; dy <= kReach; ++dy)
        for (int dx = -kReach; dx <= kReach; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
                owner[static_cast<std::size_t>(ny) * w + nx] == k)
                return true;
        }
    return false;
}

// Strict order for two different parts: a higher z wins, and on a tie the higher index. With equal
// z, part 3 is above part 1 and never the reverse.
bool Above(const std::vector<PuzzlePart>& parts, int a, int b) {
    return parts[a].z > parts[b].z || (parts[a].z == parts[b].z && a > b);
}

// Builds the figure and mask of part k, both the size of its rectangle. The mask is white where
// the piece shows and black elsewhere; the figure is white outside the piece.
kit::SpritePair CutPiece(const std::vector<PuzzlePart>& parts, int k, const std::vector<int>& owner,
                         const QImage& layer) {
    const int w = kit::kScreen.width();
    const QRect r = parts[k].rect;
    kit::SpritePair pair{QImage(r.size(), QImage::Format_RGB32),
                         QImage(r.size(), QImage::Format_RGB32)};
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const int sx = r.x() + x;
            const int sy = r.y() + y;
            // A rectangle may stick out of the screen; such pixels get no owner and so stay
            // outside the piece, and the layer is never read there.
            const int o = sx < 0 || sy < 0 || sx >= w || sy >= kit::kScreen.height()
                              ? -1
                              : owner[static_cast<std::size_t>(sy) * w + sx];
            // Its own pixels, and a rim under the parts that lie on top of it
            // against gaps; those keep a clean edge when they lie loose.
            const bool in = o == k || (o >= 0 && Above(parts, o, k) && NearOwner(owner, sx, sy, k));
            if (!in) {
                pair.figure.setPixel(x, y, qRgb(255, 255, 255));
                pair.mask.setPixel(x, y, qRgb(0, 0, 0));
                continue;
            }
            // The figure has no alpha channel, so half-clear edge pixels are blended onto white.
            // Black with alpha 128 gives 255 * (1 - 128/255) = 127, a mid grey.
            const QColor c = QColor::fromRgba(layer.pixel(sx, sy));
            const qreal a = c.alphaF();
            pair.figure.setPixel(
                x, y,
                qRgb(qRound(c.red() * a + 255 * (1 - a)), qRound(c.green() * a + 255 * (1 - a)),
                     qRound(c.blue() * a + 255 * (1 - a))));
            pair.mask.setPixel(x, y, qRgb(255, 255, 255));
        }
    return pair;
}

// The visible outline of part k as a path: its shape within its rectangle, minus the shapes of
// parts above it. The rectangle test skips costly path subtraction for parts that are far away.
QPainterPath Owned(const std::vector<PuzzlePart>& parts, std::size_t k) {
    QPainterPath owned;
    owned.addRect(parts[k].rect);
    owned = owned.intersected(parts[k].shape);
    for (std::size_t j = 0; j < parts.size(); ++j) {
        if (Above(parts, int(j), int(k)) && parts[j].rect.intersects(parts[k].rect))
            owned = owned.subtracted(parts[j].shape);
    }
    return owned;
}

// A part drawn outside its place would be cut off: say so while drawing.
void WarnOutside(const PuzzlePicture& picture, std::size_t k) {
    QImage alone(kit::kScreen, QImage::Format_ARGB32);
    alone.fill(Qt::transparent);
    {
        QPainter p(&alone);
        kit::PreparePainter(p);
        picture.parts[k].paint(p);
    }
    // Grows to the bounding box of the pixels with alpha 128 or more, the same limit OwnerMap
    // uses, so a faint smoothed fringe beyond the rectangle raises no warning.
    QRect drawn;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (qAlpha(alone.pixel(x, y)) >= 128) drawn |= QRect(x, y, 1, 1);
    if (!picture.parts[k].rect.contains(drawn))
        std::fprintf(stderr, "%s part %zu: drawn %d,%d %dx%d outside its place %d,%d %dx%d\n",
                     picture.prefix.c_str(), k, drawn.x(), drawn.y(), drawn.width(), drawn.height(),
                     picture.parts[k].rect.x(), picture.parts[k].rect.y(),
                     picture.parts[k].rect.width(), picture.parts[k].rect.height());
}

// The empty place of part k, shown only where the part itself will lie, so
// that the part, once placed, covers every trace of it.
void AddPlace(QImage& background, const std::vector<PuzzlePart>& parts, std::size_t k,
              const std::vector<int>& owner) {
    // Drawn on its own image first, so that it can be trimmed to the pixels of part k before it
    // reaches the background.
    QImage place(kit::kScreen, QImage::Format_ARGB32_Premultiplied);
    place.fill(Qt::transparent);
    {
        QPainter p(&place);
        kit::PreparePainter(p);
        const QPainterPath owned = Owned(parts, k);
        // A part may bring its own drawing for the empty place; without one the standard look is
        // used.
        if (parts[k].place)
            parts[k].place(p, owned);
        else
            DrawPlace(p, owned);
    }
    const int w = kit::kScreen.width();
    for (int y = 0; y < kit::kScreen.height(); ++y)
        for (int x = 0; x < w; ++x) {
            if (owner[static_cast<std::size_t>(y) * w + x] != int(k)) place.setPixel(x, y, 0);
        }
    QPainter p(&background);
    p.drawImage(0, 0, place);
}

QImage Layer(const PuzzlePicture& picture, const std::vector<std::size_t>& parts) {
    QImage layer(kit::kScreen, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    kit::PreparePainter(p);
    // Paints in the order given, so callers with several parts must pass them from bottom to top.
    for (std::size_t k : parts) picture.parts[k].paint(p);
    return layer;
}

Cut MakeCut(const PuzzlePicture& picture) {
    for (std::size_t k = 0; k < picture.parts.size(); ++k) WarnOutside(picture, k);
    Cut cut;
    cut.background =
        kit::DrawPicture(kit::kScreen, [&](QPainter& p, const QSize&) { picture.scene(p); });
    // One layer and one map serve all parts here, so neighbours are cut from the same painted
    // pixels and their colours meet at the seam.
    if (picture.partition) {
        const QImage layer = Layer(picture, StackingOrder(picture.parts));
        const std::vector<int> owner = OwnerMap(picture.parts, layer);
        for (std::size_t k = 0; k < picture.parts.size(); ++k) {
            cut.pieces.push_back(CutPiece(picture.parts, int(k), owner, layer));
            AddPlace(cut.background, picture.parts, k, owner);
        }
        return cut;
    }
    // Pieces that only touch or cross each other: each is whole by itself.
    for (std::size_t k = 0; k < picture.parts.size(); ++k) {
        const QImage layer = Layer(picture, {k});
        std::vector<int> owner = OwnerMap(picture.parts, layer);
        for (int& o : owner)
            if (o != int(k)) o = -1;
        cut.pieces.push_back(CutPiece(picture.parts, int(k), owner, layer));
        AddPlace(cut.background, picture.parts, k, owner);
    }
    return cut;
}

}  // namespace

void DrawPlace(QPainter& p, const QPainterPath& owned) {
    p.save();
    // Clipping hides the half of the dashed line that would fall outside the outline.
    p.setClipPath(owned);
    p.fillPath(owned, QColor(255, 255, 255, 150));
    // Centred on the outline's outer edge: what falls inside shows.
    QPen dash = kit::Outline(9.0, QColor(52, 40, 64, 150));
    // Dash lengths are counted in pen widths. Flat caps keep the gaps open: square caps would add
    // half a width at both ends of a dash and so close a gap of 0.8.
    dash.setDashPattern({1.0, 0.8});
    dash.setCapStyle(Qt::FlatCap);
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawPath(owned);
    p.restore();
}

void AddPuzzle(kit::AssetRegistry& registry, PuzzlePicture picture) {
    // Owned jointly by the registered callbacks, so it outlives this function for as long as one
    // of them exists.
    struct Shared {
        PuzzlePicture picture;
        std::once_flag once;
        Cut cut;
        const Cut& Get() {
            // Cuts on first use, and callers on other threads wait until it is done. The picture
            // is read only at that moment, so it must stay unchanged after registration.
            std::call_once(once, [this] { cut = MakeCut(picture); });
            return cut;
        }
    };
    auto shared = std::make_shared<Shared>();
    shared->picture = std::move(picture);
    // Refers to the stored copy, because the parameter has been moved from by now.
    const PuzzlePicture& p = shared->picture;
    registry.AddImage(p.prefix + "_background.bmp", kit::kScreen,
                      [shared] { return shared->Get().background; });
    for (std::size_t k = 0; k < p.parts.size(); ++k) {
        const std::string base = p.prefix + "_" + std::to_string(k);
        // Sizes are announced before anything is drawn, so they must equal those CutPiece uses;
        // both take them from the part's rectangle.
        const QSize size = p.parts[k].rect.size();
        registry.AddImage(base + ".bmp", size,
                          [shared, k] { return shared->Get().pieces[k].figure; });
        registry.AddImage(base + "_Mask.bmp", size,
                          [shared, k] { return shared->Get().pieces[k].mask; });
    }
}

}  // namespace puzzles

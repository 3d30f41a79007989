#pragma once
// Drawing surface of a TBitmap: copy modes, stretched copies, pen, brush, font,
// lines, rectangles and text.
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "Color.h"
#include "Rect.h"

namespace forms {

class TBitmap;

enum class TCopyMode {
    SrcCopy,   // destination := source
    SrcPaint,  // destination := destination OR source
    SrcAnd,    // destination := destination AND source
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap);

    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color) { penColor_ = color; }
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color) { brushColor_ = color; }
    // A clear brush leaves the inside of rectangles and the text ground alone.
    bool BrushClear() const { return brushClear_; }
    void SetBrushClear(bool clear) { brushClear_ = clear; }
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color) { fontColor_ = color; }
    TCopyMode CopyMode() const { return copyMode_; }
    void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }

    void MoveTo(int x, int y);
    // Line from the pen position to (x, y), which becomes the pen position.
    void LineTo(int x, int y);
    // Outline with the pen, inside with the brush.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // Brush only, no outline.
    void FillRect(const TRect& rect);
    // Text with its top-left corner at (x, y) on the brush colour (unless clear).
    void TextOut(int x, int y, const QString& text);
    QSize TextExtent(const QString& text) const;
    int TextWidth(const QString& text) const { return TextExtent(text).width(); }
    int TextHeight(const QString& text) const { return TextExtent(text).height(); }

    // The source rectangle stretched onto the destination rectangle (nearest
    // pixel) with the copy mode; parts outside this bitmap are clipped.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
    // Whole bitmap at (x, y) unscaled; transparent bitmaps skip their
    // transparent colour, others use the copy mode.
    void Draw(int x, int y, const TBitmap& bitmap);
    // Whole bitmap stretched into the rectangle, as Draw otherwise.
    void StretchDraw(const TRect& dest, const TBitmap& bitmap);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    TBitmap& Bitmap() const { return bitmap_; }

    // The bitmap changed (in part) by other means than the last plain copy.
    void OtherChange(const QRect& changed);

private:
    // The last plain (SRCCOPY, opaque) stretch: the next one of the same
    // geometry only redraws what was drawn on since (a sprite) and the rows
    // and columns whose source pixels differ from this source's (an
    // animation's frames differ in part).
    struct PlainCopy {
        QImage source;
        TRect dest;
        TRect sourceRect;
        QSize size;
        QRect touched;  // drawn on since
    };

    // A recent unscaled plain copy from a picture that has not changed since
    // (a column restored from the background at every tick): the area still
    // shows that picture but where it was drawn on since.
    struct Restore {
        qint64 sourceKey;  // QImage::cacheKey, which any write to the pixels changes
        QRect area;        // destination pixels copied
        QPoint offset;     // source position minus destination position
        QRect touched;     // drawn on since
    };
    static constexpr std::size_t kRestores = 4;

    const Restore* FindRestore(qint64 sourceKey, const QRect& area, QPoint offset) const;
    void RememberRestore(qint64 sourceKey, const QRect& area, QPoint offset);

    // remember: keep the source of a plain copy for the next (only for
    // pictures that are not drawn on, such as pictures read from files).
    void Blit(const TRect& dest, const TBitmap& source, const TRect& sourceRect, bool transparent,
              bool remember = false);

    TBitmap& bitmap_;
    TColor penColor_ = kClBlack;
    int penWidth_ = 1;
    TColor brushColor_ = kClWhite;
    bool brushClear_ = false;
    TColor fontColor_ = kClBlack;
    QFont font_;
    TCopyMode copyMode_ = TCopyMode::SrcCopy;
    int penX_ = 0;
    int penY_ = 0;
    std::optional<PlainCopy> lastCopy_;
    std::vector<Restore> restores_;  // oldest first
};

}  // namespace forms

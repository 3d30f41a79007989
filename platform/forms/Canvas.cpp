#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "Bitmap.h"
#include "Controls.h"

namespace forms {
namespace {
QRgb ToRgb(TColor color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

QRgb Combine(TCopyMode mode, QRgb destination, QRgb source) {
    switch (mode) {
        case TCopyMode::SrcPaint:
            return destination | source | 0xFF000000u;
        case TCopyMode::SrcAnd:
            return (destination & source) | 0xFF000000u;
        case TCopyMode::SrcCopy:
            break;
    }
    return source | 0xFF000000u;
}
}  // namespace

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap), font_(MakeFont("Arial", 11)) {}

void TCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
    if (!bitmap_.Empty()) {
        QPainter painter(&bitmap_.Image());
        painter.setPen(QPen(ToQColor(penColor_), penWidth_));
        painter.drawLine(penX_, penY_, x, y);
    }
    MoveTo(x, y);
    bitmap_.Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (bitmap_.Empty() || right <= left || bottom <= top) return;
    QPainter painter(&bitmap_.Image());
    if (!brushClear_)
        painter.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(brushColor_));
    painter.setPen(
        QPen(ToQColor(penColor_), penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    painter.end();
    bitmap_.Changed();
}

void TCanvas::FillRect(const TRect& rect) {
    if (bitmap_.Empty() || rect.IsEmpty()) return;
    QPainter painter(&bitmap_.Image());
    painter.fillRect(rect.ToQRect(), ToQColor(brushColor_));
    painter.end();
    bitmap_.Changed();
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    if (bitmap_.Empty() || text.isEmpty()) return;
    const QSize extent = TextExtent(text);
    QPainter painter(&bitmap_.Image());
    if (!brushClear_) painter.fillRect(QRect(QPoint(x, y), extent), ToQColor(brushColor_));
    painter.setFont(font_);
    painter.setPen(ToQColor(fontColor_));
    painter.drawText(QRect(QPoint(x, y), extent), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     text);
    painter.end();
    bitmap_.Changed();
}

QSize TCanvas::TextExtent(const QString& text) const {
    const QFontMetrics metrics(font_);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    Blit(dest, source.bitmap_, sourceRect, false);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    Blit(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap,
         Bounds(0, 0, bitmap.Width(), bitmap.Height()), bitmap.Transparent());
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
    Blit(dest, bitmap, Bounds(0, 0, bitmap.Width(), bitmap.Height()), bitmap.Transparent());
}

namespace {
// One row: out[x] for x in [0, count) from in[column(x)]; columns is null for
// an unscaled copy (in is then already at the first source pixel).
template <TCopyMode kMode, bool kTransparent>
void BlitRow(QRgb* out, const QRgb* in, const int* columns, int count, int sourceWidth, QRgb key) {
    for (int x = 0; x < count; ++x) {
        QRgb pixel;
        if (columns) {
            const int sx = columns[x];
            if (sx < 0 || sx >= sourceWidth) continue;
            pixel = in[sx];
        } else {
            pixel = in[x];
        }
        if constexpr (kTransparent) {
            if ((pixel & 0x00FFFFFFu) != key) out[x] = pixel | 0xFF000000u;
        } else {
            out[x] = Combine(kMode, out[x], pixel);
        }
    }
}

using RowFunction = void (*)(QRgb*, const QRgb*, const int*, int, int, QRgb);

RowFunction PickRow(TCopyMode mode, bool transparent) {
    if (transparent) return &BlitRow<TCopyMode::SrcCopy, true>;
    switch (mode) {
        case TCopyMode::SrcPaint:
            return &BlitRow<TCopyMode::SrcPaint, false>;
        case TCopyMode::SrcAnd:
            return &BlitRow<TCopyMode::SrcAnd, false>;
        case TCopyMode::SrcCopy:
            break;
    }
    return &BlitRow<TCopyMode::SrcCopy, false>;
}
}  // namespace

void TCanvas::Blit(const TRect& dest, const TBitmap& source, const TRect& sourceRect,
                   bool transparent) {
    if (bitmap_.Empty() || source.Empty() || dest.IsEmpty() || sourceRect.IsEmpty()) return;
    // A shallow copy keeps the old pixels when source and destination share data.
    const QImage from = source.Image();
    const QRgb key = ToRgb(source.TransparentColor()) & 0x00FFFFFFu;
    QImage& to = bitmap_.Image();
    int x0 = std::max(dest.Left, 0);
    int x1 = std::min(dest.Right, to.width());
    const int y0 = std::max(dest.Top, 0);
    const int y1 = std::min(dest.Bottom, to.height());
    const bool scaled = dest.Width() != sourceRect.Width();
    if (!scaled) {
        // Keep the columns inside the source as well.
        x0 = std::max(x0, dest.Left - sourceRect.Left);
        x1 = std::min(x1, dest.Left - sourceRect.Left + from.width());
    }
    if (x0 >= x1 || y0 >= y1) return;
    std::vector<int> columns;
    if (scaled) {
        columns.resize(x1 - x0);
        for (int x = x0; x < x1; ++x) {
            const long long offset =
                static_cast<long long>(x - dest.Left) * sourceRect.Width() / dest.Width();
            columns[x - x0] = sourceRect.Left + static_cast<int>(offset);
        }
    }
    const RowFunction row = PickRow(copyMode_, transparent);
    for (int y = y0; y < y1; ++y) {
        const int sy = sourceRect.Top + static_cast<int>(static_cast<long long>(y - dest.Top) *
                                                         sourceRect.Height() / dest.Height());
        if (sy < 0 || sy >= from.height()) continue;
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(to.scanLine(y)) + x0;
        if (scaled)
            row(out, in, columns.data(), x1 - x0, from.width(), key);
        else
            row(out, in + (x0 - dest.Left + sourceRect.Left), nullptr, x1 - x0, from.width(), key);
    }
    bitmap_.Changed();
}

TColor TCanvas::Pixel(int x, int y) const { return bitmap_.Pixel(x, y); }

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= bitmap_.Width() || y >= bitmap_.Height()) return;
    bitmap_.Image().setPixel(x, y, ToRgb(color));
    bitmap_.Changed();
}

}  // namespace forms

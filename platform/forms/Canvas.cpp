#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        painter.end();
        const int reach = penWidth_ + 1;
        bitmap_.Changed(QRect(QPoint(penX_, penY_), QPoint(x, y))
                            .normalized()
                            .adjusted(-reach, -reach, reach, reach));
    }
    MoveTo(x, y);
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
    const int reach = penWidth_ + 1;
    bitmap_.Changed(
        QRect(left, top, right - left, bottom - top).adjusted(-reach, -reach, reach, reach));
}

void TCanvas::FillRect(const TRect& rect) {
    if (bitmap_.Empty() || rect.IsEmpty()) return;
    QPainter painter(&bitmap_.Image());
    painter.fillRect(rect.ToQRect(), ToQColor(brushColor_));
    painter.end();
    bitmap_.Changed(rect.ToQRect());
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
    bitmap_.Changed(QRect(QPoint(x, y), extent));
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
    Blit(dest, bitmap, Bounds(0, 0, bitmap.Width(), bitmap.Height()), bitmap.Transparent(), true);
}

namespace {
// One row: out[x] for x in [0, count) from in[column(x)]; columns is null for
// an unscaled copy (in is then already at the first source pixel).
#if defined(__SSE2__)
// The start of an unscaled row, four pixels at a time (masks and sprites are
// drawn at every tick and are large on a large screen); returns how far it got.
template <TCopyMode kMode, bool kTransparent>
int BlitFours(QRgb* out, const QRgb* in, int count, QRgb key) {
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        auto* to = reinterpret_cast<__m128i*>(out + x);
        const __m128i dest = _mm_loadu_si128(to);
        __m128i result;
        if constexpr (kTransparent) {
            const __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(source, colour), keys);
            result = _mm_or_si128(_mm_and_si128(keep, dest),
                                  _mm_andnot_si128(keep, _mm_or_si128(source, opaque)));
        } else if constexpr (kMode == TCopyMode::SrcPaint) {
            result = _mm_or_si128(_mm_or_si128(dest, source), opaque);
        } else if constexpr (kMode == TCopyMode::SrcAnd) {
            result = _mm_or_si128(_mm_and_si128(dest, source), opaque);
        } else {
            result = _mm_or_si128(source, opaque);
        }
        _mm_storeu_si128(to, result);
    }
    return x;
}
#endif

template <TCopyMode kMode, bool kTransparent>
void BlitRow(QRgb* out, const QRgb* in, const int* columns, int count, int sourceWidth, QRgb key) {
    int x = 0;
#if defined(__SSE2__)
    if (!columns) x = BlitFours<kMode, kTransparent>(out, in, count, key);
#endif
    for (; x < count; ++x) {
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

// Where the run of each source column (from columns.front() on) starts among
// the destination columns, when the copy enlarges by at most four: each
// source column then shows one to four times in a row. Empty otherwise.
std::vector<int> RunStarts(const std::vector<int>& columns) {
    constexpr size_t kLongestRun = 4;
    std::vector<int> starts;
    if (columns.empty()) return starts;
    starts.push_back(0);
    for (size_t x = 1; x < columns.size(); ++x) {
        const int step = columns[x] - columns[x - 1];
        if (step == 0) continue;
        if (step != 1 || x - static_cast<size_t>(starts.back()) > kLongestRun) return {};
        starts.push_back(static_cast<int>(x));
    }
    if (columns.size() - static_cast<size_t>(starts.back()) > kLongestRun) return {};
    return starts;
}

// A plain copy's row: row[0, count) shows destination columns first.. of
// the copy, from in[columns[x]] (every column inside the source), or in[x]
// when columns is null. An enlarging copy reads each source pixel once and
// writes its run four pixels at a time; a read per destination pixel made a
// design picture stretched to a large screen cost half again as much.
void GatherRow(QRgb* row, const QRgb* in, const int* columns, const std::vector<int>& runStarts,
               int first, int count) {
    if (!columns) {
        for (int x = 0; x < count; ++x) row[x] = in[x] | 0xFF000000u;
        return;
    }
    const int end = first + count;
    int x = first;
#if defined(__SSE2__)
    if (!runStarts.empty()) {
        const int base = columns[0];
        const int runs = static_cast<int>(runStarts.size());
        int s = columns[x] + 1 - base;  // the first run that starts after x
        for (const int to = std::min(s < runs ? runStarts[s] : end, end); x < to; ++x)
            row[x - first] = in[columns[x]] | 0xFF000000u;
        // Each store also fills the next run's first pixels, which it writes again.
        for (; s < runs && runStarts[s] + 4 <= end; ++s)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + runStarts[s] - first),
                             _mm_set1_epi32(static_cast<int>(in[base + s] | 0xFF000000u)));
        x = s < runs ? std::max(x, runStarts[s]) : end;
    }
#endif
    for (; x < end; ++x) row[x - first] = in[columns[x]] | 0xFF000000u;
}

// The columns [first, last] of a row that differ; first > last when none do.
struct Span {
    int first = 0;
    int last = -1;
};
using Spans = std::vector<Span>;

// Whether count pixels from old and now are the same.
bool SamePixels(const QRgb* old, const QRgb* now, int count) {
    return std::memcmp(old, now, static_cast<size_t>(count) * sizeof(QRgb)) == 0;
}

// The parts of a row where old and now differ, rising; parts in neighbouring
// chunks, less than a chunk apart, or filling most of the row between them
// are one part. A frame often changes a few spots of a row only.
void ChangedSpans(const QRgb* old, const QRgb* now, int count, Spans& spans) {
    constexpr int kChunk = 64;
    spans.clear();
    if (SamePixels(old, now, count)) return;
    // Found chunk by chunk; only where a part starts and ends pixel by pixel.
    const auto trimEnd = [&] {
        while (old[spans.back().last] == now[spans.back().last]) --spans.back().last;
    };
    for (int from = 0; from < count; from += kChunk) {
        const int n = std::min(kChunk, count - from);
        if (SamePixels(old + from, now + from, n)) continue;
        if (!spans.empty() && spans.back().last == from - 1) {  // the chunk before changed
            spans.back().last = from + n - 1;
            continue;
        }
        int first = from;
        while (old[first] == now[first]) ++first;
        if (!spans.empty()) {
            trimEnd();
            if (first - spans.back().last <= kChunk) {
                spans.back().last = from + n - 1;
                continue;
            }
        }
        spans.push_back({first, from + n - 1});
    }
    trimEnd();
    int covered = 0;
    for (const Span& span : spans) covered += span.last - span.first + 1;
    if (spans.size() > 1 && covered * 4 >= (spans.back().last - spans.front().first + 1) * 3)
        spans = {{spans.front().first, spans.back().last}};
}

// The destination columns (indices into columns, which rise) that show
// source columns first..last.
Span DestinationColumns(const std::vector<int>& columns, int first, int last) {
    const auto from = std::lower_bound(columns.begin(), columns.end(), first);
    const auto to = std::upper_bound(columns.begin(), columns.end(), last);
    return {static_cast<int>(from - columns.begin()), static_cast<int>(to - columns.begin()) - 1};
}

// spans with one more span, still rising and more than join pixels apart.
void AddSpan(Spans& spans, Span span, int join = 0) {
    if (span.first > span.last) return;
    auto at = std::lower_bound(spans.begin(), spans.end(), span, [&](const Span& a, const Span& b) {
        return a.last + 1 + join < b.first;
    });
    while (at != spans.end() && at->first <= span.last + 1 + join) {
        span = {std::min(span.first, at->first), std::max(span.last, at->last)};
        at = spans.erase(at);
    }
    spans.insert(at, span);
}

// The destination columns (counted from x0, up to x1) of row y inside touched.
Span TouchedColumns(const QRect& touched, int y, int x0, int x1) {
    if (touched.isEmpty() || y < touched.top() || y > touched.bottom()) return {};
    return {std::max(touched.left(), x0) - x0, std::min(touched.right(), x1 - 1) - x0};
}

// out := row, writing only the parts where they differ (added to changed,
// shifted by at), so that a copy of what is already there changes nothing.
void CopyChanged(QRgb* out, const QRgb* row, int count, int at, Spans& scratch, Spans& changed) {
    ChangedSpans(out, row, count, scratch);
    for (const Span& span : scratch) {
        std::memcpy(out + span.first, row + span.first,
                    static_cast<size_t>(span.last - span.first + 1) * sizeof(QRgb));
        changed.push_back({span.first + at, span.last + at});
    }
}

// What a copy changed, gathered by bands of rows, so that the screen
// repaints the parts that changed and not the box around them all.
class ChangedParts {
public:
    // Row y changed in columns first..last.
    void Add(int y, Span span) {
        const int band = y / kBandRows;
        if (bands_.empty() || bands_.back().index != band) bands_.push_back({band, y, y, {}});
        Band& last = bands_.back();
        last.bottom = y;
        AddSpan(last.parts, span, kApart);
    }
    QRegion Region() const {
        QRegion region;
        for (const Band& band : bands_)
            for (const Span& part : band.parts)
                region += QRect(part.first, band.top, part.last - part.first + 1,
                                band.bottom - band.top + 1);
        return region;
    }
    bool Empty() const { return bands_.empty(); }

private:
    static constexpr int kBandRows = 32;
    static constexpr int kApart = 64;  // parts closer than this repaint as one
    struct Band {
        int index, top, bottom;
        Spans parts;
    };
    std::vector<Band> bands_;  // rising
};
}  // namespace

void TCanvas::Blit(const TRect& dest, const TBitmap& source, const TRect& sourceRect,
                   bool transparent, bool remember) {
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
    const int count = x1 - x0;
    std::vector<int> columns;
    bool everyColumnInside = true;
    if (scaled) {
        columns.resize(count);
        for (int x = x0; x < x1; ++x) {
            const long long offset =
                static_cast<long long>(x - dest.Left) * sourceRect.Width() / dest.Width();
            columns[x - x0] = sourceRect.Left + static_cast<int>(offset);
            everyColumnInside &= columns[x - x0] >= 0 && columns[x - x0] < from.width();
        }
    }
    const int* columnsOrNull = scaled ? columns.data() : nullptr;
    const auto sourceRow = [&](int y, int& sy) -> const QRgb* {
        sy = sourceRect.Top + static_cast<int>(static_cast<long long>(y - dest.Top) *
                                               sourceRect.Height() / dest.Height());
        if (sy < 0 || sy >= from.height()) return nullptr;
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
        return scaled ? in : in + (x0 - dest.Left + sourceRect.Left);
    };
    if (transparent || copyMode_ != TCopyMode::SrcCopy || !everyColumnInside) {
        // Sprites and masks: written in place, the rectangle counts as changed.
        const RowFunction blitRow = PickRow(copyMode_, transparent);
        for (int y = y0; y < y1; ++y) {
            int sy = 0;
            const QRgb* in = sourceRow(y, sy);
            if (!in) continue;
            blitRow(reinterpret_cast<QRgb*>(to.scanLine(y)) + x0, in, columnsOrNull, count,
                    from.width(), key);
        }
        bitmap_.Changed(QRect(x0, y0, count, y1 - y0));
        return;
    }
    // A plain copy does not depend on what was there: a row made from the
    // same source row as the one above is that row again, and only the
    // pixels that differ are written and reported.
    const PlainCopy* before = nullptr;
    if (lastCopy_ && &source != &bitmap_ && lastCopy_->dest == dest &&
        lastCopy_->sourceRect == sourceRect && lastCopy_->size == to.size() &&
        lastCopy_->source.size() == from.size())
        before = &*lastCopy_;
    const int sourceLeft = scaled ? columns.front() : x0 - dest.Left + sourceRect.Left;
    const int sourceCount = scaled ? columns.back() - sourceLeft + 1 : count;
    // Pixels of an RGB32 picture are copied as they are.
    const bool direct = !scaled && from.format() == QImage::Format_RGB32;
    // An unscaled copy of source rows that all exist can skip what still
    // shows the same unchanged source.
    const QPoint offset(sourceRect.Left - dest.Left, sourceRect.Top - dest.Top);
    const bool restorable = direct && !remember && &source != &bitmap_ &&
                            dest.Height() == sourceRect.Height() && y0 + offset.y() >= 0 &&
                            y1 + offset.y() <= from.height();
    const QRect area(x0, y0, count, y1 - y0);
    const Restore* restore = restorable ? FindRestore(from.cacheKey(), area, offset) : nullptr;
    std::vector<QRgb> row(direct ? 0 : count);
    const std::vector<int> runStarts = scaled ? RunStarts(columns) : std::vector<int>();
    int madeFrom = -1;
    Spans sourceSpans;  // where row madeFrom's source changed, in destination columns
    Spans rowSpans, scratch;
    ChangedParts changed;
    for (int y = y0; y < y1; ++y) {
        int sy = 0;
        const QRgb* in = sourceRow(y, sy);
        if (!in) continue;
        auto* out = reinterpret_cast<QRgb*>(to.scanLine(y)) + x0;
        rowSpans.clear();
        if (before) {
            // What is there is the old source stretched, but where it was drawn
            // on since: redraw only there and where the source pixels changed.
            const bool again = sy == madeFrom;
            if (!again) {
                const auto* line = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
                const auto* old = reinterpret_cast<const QRgb*>(before->source.constScanLine(sy));
                ChangedSpans(old + sourceLeft, line + sourceLeft, sourceCount, sourceSpans);
                if (scaled)
                    for (Span& span : sourceSpans)
                        span = DestinationColumns(columns, sourceLeft + span.first,
                                                  sourceLeft + span.last);
                std::erase_if(sourceSpans, [](const Span& span) { return span.first > span.last; });
                madeFrom = sy;
            }
            rowSpans = sourceSpans;
            AddSpan(rowSpans, TouchedColumns(before->touched, y, x0, x1));
            for (const Span& span : rowSpans) {
                const int first = span.first, length = span.last - span.first + 1;
                // The row above, when made from the same source row, is right by now.
                if (again)
                    std::memcpy(out + first,
                                reinterpret_cast<QRgb*>(to.scanLine(y - 1)) + x0 + first,
                                static_cast<size_t>(length) * sizeof(QRgb));
                else
                    GatherRow(out + first, scaled ? in : in + first, columnsOrNull, runStarts,
                              first, length);
            }
        } else if (restore) {
            const Span drawn = TouchedColumns(restore->touched, y, x0, x1);
            if (drawn.first > drawn.last) continue;
            CopyChanged(out + drawn.first, in + drawn.first, drawn.last - drawn.first + 1,
                        drawn.first, scratch, rowSpans);
        } else if (direct) {
            CopyChanged(out, in, count, 0, scratch, rowSpans);
        } else {
            if (sy != madeFrom) GatherRow(row.data(), in, columnsOrNull, runStarts, 0, count);
            madeFrom = sy;
            CopyChanged(out, row.data(), count, 0, scratch, rowSpans);
        }
        for (const Span& span : rowSpans) changed.Add(y, {x0 + span.first, x0 + span.last});
    }
    if (!changed.Empty()) bitmap_.Changed(changed.Region());
    if (remember && &source != &bitmap_)
        lastCopy_ = PlainCopy{from, dest, sourceRect, to.size(), {}};
    if (restorable) RememberRestore(from.cacheKey(), area, offset);
}

const TCanvas::Restore* TCanvas::FindRestore(qint64 sourceKey, const QRect& area,
                                             QPoint offset) const {
    for (const Restore& restore : restores_)
        if (restore.sourceKey == sourceKey && restore.area == area && restore.offset == offset)
            return &restore;
    return nullptr;
}

void TCanvas::RememberRestore(qint64 sourceKey, const QRect& area, QPoint offset) {
    std::erase_if(restores_, [&](const Restore& restore) {
        return restore.area == area && restore.offset == offset;
    });
    if (restores_.size() == kRestores) restores_.erase(restores_.begin());
    restores_.push_back(Restore{sourceKey, area, offset, {}});
}

void TCanvas::OtherChange(const QRect& changed) {
    if (bitmap_.Empty() || changed.contains(bitmap_.Image().rect())) {
        lastCopy_.reset();  // nothing of it left, nor its source held
        restores_.clear();
        return;
    }
    if (lastCopy_) lastCopy_->touched |= changed;
    for (Restore& restore : restores_) restore.touched |= changed;
}

TColor TCanvas::Pixel(int x, int y) const { return bitmap_.Pixel(x, y); }

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= bitmap_.Width() || y >= bitmap_.Height()) return;
    bitmap_.Image().setPixel(x, y, ToRgb(color));
    bitmap_.Changed(QRect(x, y, 1, 1));
}

}  // namespace forms

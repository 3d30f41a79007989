#pragma once
// A rectangle with exclusive Right/Bottom, as the exercise code computes them
// (QRect's right() is inclusive, which invites off-by-one slips).
#include <QRect>

namespace forms {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
constexpr TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// x * factor, truncated toward zero: the one rule for design-grid coordinates.
int ScaleCoord(int value, double factor);

}  // namespace forms

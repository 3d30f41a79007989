#pragma once
// The window's scaling from the 800x600 design to the screen: the form is
// first scaled by the vertical factor (ScaleBy), then the lefts and widths
// of its controls are stretched by x / y so that the picture fills the
// screen's width. Every conversion truncates toward zero. UI thread only.
#include "platform/forms/Rect.h"

class QWidget;

namespace forms {
class TImage;
class TSpeedButton;
}  // namespace forms

class FormScaling {
public:
    // x = screen width / 800, y = screen height / 600.
    FormScaling(double x, double y) : x(x), y(y) {}

    // Left := Left * x / y, and Width the same when withWidth.
    void Control(QWidget* control, bool withWidth) const;
    // Control for each child of parent, recursively into panels: speed
    // buttons keep their width; controls with keepPlaceTag are left alone.
    void ChildrenOf(QWidget* parent, int keepPlaceTag) const;
    // The image's bitmap resized to width * x, height * y.
    void ImagePicture(forms::TImage* image) const;
    // The glyph resized to width * y, height * y.
    void ButtonGlyph(forms::TSpeedButton* button) const;
    // Left, Right times x; Top, Bottom times y.
    void Rect(forms::TRect& rect) const;

private:
    double x;
    double y;
};

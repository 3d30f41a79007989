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

// The dialogs (voice range, control sound, control slice, the dolls' set-up)
// grow with the screen as the windows do, by its height over 600 (never
// shrinking below their design size); the launcher may switch it off.
namespace vox {

void SetDialogScaling(bool on);
// The factor a design-size dialog gets on this screen: 1 when switched off.
double DialogScale();
// Scales dialog, its fonts, its children and their glyphs from the factor
// it has (applied, 1 at design size) to DialogScale(), which it then has.
void ScaleDialog(QWidget* dialog, double& applied);

}  // namespace vox

/*
 * Fits a form designed at 800x600 to the screen, in steps that follow the form's own ScaleBy.
 * Control geometry has already grown by y, so only the horizontal part is corrected by x / y.
 * Bitmaps and rectangles are untouched by ScaleBy and take the full factors. Results replace the
 * old values, so a second call scales again.
 */
#include "framework/FormScaling.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SpeedButton.h"

void FormScaling::Control(QWidget* control, bool withWidth) const {
    // With x = 2.4 and y = 1.8, a left of 100 becomes 133 (133.33 truncated).
    const int left = static_cast<int>(control->x() * x / y);
    const int width = withWidth ? static_cast<int>(control->width() * x / y) : control->width();
    control->setGeometry(left, control->y(), width, control->height());
}

void FormScaling::ChildrenOf(QWidget* parent, int keepPlaceTag) const {
    for (QObject* child : parent->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Skipping a tagged panel also skips everything inside it, since the recursion is never
        // reached.
        if (!control || forms::Tag(control) == keepPlaceTag) continue;
        if (dynamic_cast<forms::TSpeedButton*>(control)) {
            Control(control, false);
            continue;
        }
        Control(control, true);
        if (dynamic_cast<forms::TPanel*>(control)) ChildrenOf(control, keepPlaceTag);
    }
}

void FormScaling::ImagePicture(forms::TImage* image) const {
    forms::TBitmap& picture = image->Picture();
    if (picture.Empty()) return;
    picture.Resize(static_cast<int>(picture.Width() * x), static_cast<int>(picture.Height() * y));
    image->update();
}

void FormScaling::ButtonGlyph(forms::TSpeedButton* button) const {
    forms::TBitmap glyph = button->Glyph();
    if (glyph.Empty()) return;
    // Using y both ways keeps the glyph's proportions and suits a button whose width is not
    // stretched.
    glyph.Resize(static_cast<int>(glyph.Width() * y), static_cast<int>(glyph.Height() * y));
    button->SetGlyph(glyph);
}

void FormScaling::Rect(forms::TRect& rect) const {
    rect.Left = forms::ScaleCoord(rect.Left, x);
    rect.Right = forms::ScaleCoord(rect.Right, x);
    rect.Top = forms::ScaleCoord(rect.Top, y);
    rect.Bottom = forms::ScaleCoord(rect.Bottom, y);
}

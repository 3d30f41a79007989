/*
 * Stretches an exercise window from its 800x600 design to the screen, and grows dialogs by one
 * common factor. Control and ChildrenOf expect lefts and widths that ScaleBy has already
 * multiplied by y, while the picture, glyph and rectangle methods start from unscaled sizes.
 * ScaleDialog instead keeps design geometry and font sizes as Qt properties on the widgets and
 * computes every later size from these; glyphs are resized from their current size.
 */
#include "framework/FormScaling.h"

#include <QFont>
#include <QFontInfo>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SpeedButton.h"

void FormScaling::Control(QWidget* control, bool withWidth) const {
    // Dividing by y takes back the vertical factor that ScaleBy put into the left. With x = 2 and
    // y = 1.5 a design left of 100 arrives as 150 and becomes 150 * 2 / 1.5 = 200, which is 100 *
    // x.
    const int left = static_cast<int>(control->x() * x / y);
    const int width = withWidth ? static_cast<int>(control->width() * x / y) : control->width();
    control->setGeometry(left, control->y(), width, control->height());
}

void FormScaling::ChildrenOf(QWidget* parent, int keepPlaceTag) const {
    for (QObject* child : parent->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // A panel with the tag is skipped before the recursion below, so everything inside it
        // keeps its place too.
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
    // The bitmap is replaced by its resized self, so a second call without a fresh load would
    // scale it twice.
    picture.Resize(static_cast<int>(picture.Width() * x), static_cast<int>(picture.Height() * y));
    image->update();
}

void FormScaling::ButtonGlyph(forms::TSpeedButton* button) const {
    forms::TBitmap glyph = button->Glyph();
    if (glyph.Empty()) return;
    // Both sides take y, which keeps the glyph's proportions and fits a button whose width
    // ChildrenOf did not stretch.
    glyph.Resize(static_cast<int>(glyph.Width() * y), static_cast<int>(glyph.Height() * y));
    button->SetGlyph(glyph);
}

void FormScaling::Rect(forms::TRect& rect) const {
    rect.Left = forms::ScaleCoord(rect.Left, x);
    rect.Right = forms::ScaleCoord(rect.Right, x);
    rect.Top = forms::ScaleCoord(rect.Top, y);
    rect.Bottom = forms::ScaleCoord(rect.Bottom, y);
}

namespace vox {
namespace {

constexpr int kDesignHeight = 600;
constexpr int kDesignWidth = 800;
// Factors as whole thousandths, for the form library's multiplier and divisor.
constexpr double kPerMille = 1000.0;

bool& DialogScalingOn() {
    static bool on = true;
    return on;
}

constexpr const char* kDesignPlace = "orvenaDesignPlace";
constexpr const char* kDesignFont = "orvenaDesignFontPixels";

// Every scaling starts from the design, so another screen later loses no pixel.
QRect DesignOf(QWidget* widget) {
    QVariant place = widget->property(kDesignPlace);
    // The first call takes the present geometry as the design, so it must come before the widget
    // is moved or resized.
    if (!place.isValid()) {
        place = widget->geometry();
        widget->setProperty(kDesignPlace, place);
    }
    return place.toRect();
}

// A control's font only when set on it: the others follow their parent's.
// The dialog's own is scaled in any case, from the pixels it is shown in.
void ScaleFont(QWidget* widget, double factor) {
    const bool dialog = widget->isWindow();
    if (!dialog && !widget->testAttribute(Qt::WA_SetFont)) return;
    QVariant pixels = widget->property(kDesignFont);
    if (!pixels.isValid()) {
        const int shown =
            dialog ? QFontInfo(widget->font()).pixelSize() : widget->font().pixelSize();
        // A font set in points has a pixel size of -1 and is left as it is.
        if (shown <= 0) return;
        pixels = shown;
        widget->setProperty(kDesignFont, pixels);
    }
    QFont font = widget->font();
    font.setPixelSize(std::max(1, static_cast<int>(pixels.toInt() * factor)));
    widget->setFont(font);
}

void ScaleGlyphs(QWidget* dialog, double ratio) {
    // The form library's controls carry no meta-object of their own.
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        auto* button = dynamic_cast<forms::TSpeedButton*>(child);
        if (!button) continue;
        forms::TBitmap glyph = button->Glyph();
        if (glyph.Empty()) continue;
        glyph.Resize(static_cast<int>(glyph.Width() * ratio),
                     static_cast<int>(glyph.Height() * ratio));
        button->SetGlyph(glyph);
    }
}

}  // namespace

void SetDialogScaling(bool on) { DialogScalingOn() = on; }

double DialogScale() {
    if (!DialogScalingOn()) return 1.0;
    const double byHeight = static_cast<double>(forms::ScreenHeight()) / kDesignHeight;
    const double byWidth = static_cast<double>(forms::ScreenWidth()) / kDesignWidth;
    // The smaller factor lets the dialog fit both ways: 1280x1024 gives 1.6 by width and about
    // 1.71 by height, so 1.6.
    return std::max(1.0, std::min(byHeight, byWidth));
}

void ScaleDialog(QWidget* dialog, double& applied) {
    const double wanted = DialogScale();
    // Factors that agree to the thousandth count as equal: 1.8 and 1.8004 both round to 1800 and
    // nothing is touched.
    if (std::lround(wanted * kPerMille) == std::lround(applied * kPerMille)) return;
    const auto scaled = [wanted](int value) { return static_cast<int>(value * wanted); };
    const QSize design = DesignOf(dialog).size();
    const QSize size(scaled(design.width()), scaled(design.height()));
    // A fixed-size dialog takes its new size only as its new fixed size.
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->setFixedSize(size);
    ScaleFont(dialog, wanted);
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        // A child that is itself a window is placed in screen coordinates, not inside this dialog.
        if (child->isWindow()) continue;
        const QRect place = DesignOf(child);
        child->setGeometry(scaled(place.x()), scaled(place.y()), scaled(place.width()),
                           scaled(place.height()));
        ScaleFont(child, wanted);
    }
    // Glyphs have no stored design, so they get the step from the old factor to the new one;
    // applied may change only after this.
    ScaleGlyphs(dialog, wanted / applied);
    applied = wanted;
}

}  // namespace vox

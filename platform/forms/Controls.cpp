/*
 * Gives plain widgets tags, substituted fonts, hints and scaling through free functions. ScaleBy
 * and ScaleChildren call each other to walk the widget tree from the top down, handling a
 * control's own geometry and font before its children. Tags live in a dynamic property, so no
 * subclass is needed.
 */
#include "Controls.h"

#include <QCursor>
#include <QFont>
#include <QVariant>
#include <QWidget>

namespace forms {
namespace {
constexpr const char* kTagProperty = "orvenaTag";

// The product is formed in 64 bits so that it can't overflow an int: 15 * 3 / 2 gives 22, -15 * 3
// / 2 gives -22. Callers rule out a zero divisor first.
int MulDivTrunc(int value, int multiplier, int divisor) {
    return static_cast<int>(static_cast<long long>(value) * multiplier / divisor);
}

}  // namespace

void ScaleFontBy(QWidget* widget, int multiplier, int divisor) {
    // An inherited font follows the parent's; scaling it here as well would apply the factor
    // twice.
    if (divisor == 0 || !widget->testAttribute(Qt::WA_SetFont)) return;
    QFont font = widget->font();
    // pixelSize() is -1 for a font set in points. Qt rejects a pixel size of 0, hence the floor of
    // 1.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, MulDivTrunc(font.pixelSize(), multiplier, divisor)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * multiplier / divisor);
    widget->setFont(font);
}

// An object that was never tagged has no such property, and the invalid QVariant converts to 0.
int Tag(const QObject* object) { return object ? object->property(kTagProperty).toInt() : 0; }

void SetTag(QObject* object, int tag) { object->setProperty(kTagProperty, tag); }

void InstallFontSubstitutions() {
    static const bool installed = [] {
        QFont::insertSubstitution("Arial", "Liberation Sans");
        QFont::insertSubstitution("Arial Unicode MS", "Liberation Sans");
        return true;
    }();
    (void)installed;
}

QFont MakeFont(const QString& family, int pixelSize, bool bold) {
    InstallFontSubstitutions();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void ScaleChildren(QWidget* parent, int multiplier, int divisor) {
    if (divisor == 0) return;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A child that is a window has its own place on the screen, so it is skipped with all its
        // descendants.
        if (widget && !widget->isWindow()) ScaleBy(widget, multiplier, divisor);
    }
}

void ScaleBy(QWidget* control, int multiplier, int divisor) {
    if (divisor == 0) return;
    const QRect g = control->geometry();
    control->setGeometry(
        MulDivTrunc(g.x(), multiplier, divisor), MulDivTrunc(g.y(), multiplier, divisor),
        MulDivTrunc(g.width(), multiplier, divisor), MulDivTrunc(g.height(), multiplier, divisor));
    ScaleFontBy(control, multiplier, divisor);
    ScaleChildren(control, multiplier, divisor);
}

void SetHint(QWidget* widget, const QString& hint) { widget->setToolTip(hint); }

void SetHandCursor(QWidget* widget) { widget->setCursor(Qt::PointingHandCursor); }

}  // namespace forms

/*
 * Answers the screen's size from the first source that has one: the override, the primary screen,
 * then 800x600.
 */
#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace forms {
namespace {
QSize overrideSize;
}

QRect ScreenGeometry() {
    if (overrideSize.isValid()) return QRect(QPoint(0, 0), overrideSize);
    if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry();
    return QRect(0, 0, 800, 600);
}

int ScreenWidth() { return ScreenGeometry().width(); }
int ScreenHeight() { return ScreenGeometry().height(); }

void SetScreenSizeOverride(int width, int height) {
    // A default QSize is invalid, so ScreenGeometry passes over it.
    overrideSize = (width > 0 && height > 0) ? QSize(width, height) : QSize();
}

}  // namespace forms

#pragma once
// The look the launcher's own windows share: Arial at the screen's scale
// (the menu's design height is 600 lines), the menu's warm colours and a
// maroon title. UI thread only.
class QDialog;
class QLabel;
class QString;

namespace voxmenu {

// Caption, font, colours and a size of width x height design pixels;
// answers the scale (at least 1).
double DressLauncherDialog(QDialog* dialog, const QString& caption, int width, int height);
QLabel* MakeDialogTitle(QDialog* dialog, const QString& text, double scale);

}  // namespace voxmenu

#include "DialogLook.h"

#include <QDialog>
#include <QLabel>
#include <algorithm>

#include "platform/forms/Screen.h"

namespace voxmenu {
namespace {

constexpr int kDesignHeight = 600;

}  // namespace

double DressLauncherDialog(QDialog* dialog, const QString& caption, int width, int height) {
    dialog->setWindowTitle(caption);
    const double scale = std::max(1.0, forms::ScreenGeometry().height() / double(kDesignHeight));
    QFont base = dialog->font();
    base.setFamily("Arial");
    base.setPixelSize(static_cast<int>(15 * scale));
    dialog->setFont(base);
    dialog->resize(static_cast<int>(width * scale), static_cast<int>(height * scale));
    // The launcher's warm colours, so the window belongs to the menu it opens from.
    dialog->setStyleSheet(
        "QDialog{background:#fff8e6}QLabel,QCheckBox{color:#342840}"
        "QPushButton{background:#ffe9a8;border:2px solid #d68c1e;border-radius:6px;"
        "padding:4px 12px}QPushButton:disabled{background:#eee8da;color:#9a9080;"
        "border-color:#c8bfae}QComboBox{background:white;padding:2px 6px}"
        // The open list keeps its text readable on the item under the pointer.
        "QComboBox QAbstractItemView{background:white;color:#342840;"
        "selection-background-color:#ffe9a8;selection-color:#342840}");
    return scale;
}

QLabel* MakeDialogTitle(QDialog* dialog, const QString& text, double scale) {
    auto* title = new QLabel(text, dialog);
    QFont titleFont = dialog->font();
    titleFont.setPixelSize(static_cast<int>(24 * scale));
    titleFont.setBold(true);
    title->setFont(titleFont);
    // The label's own sheet wins over the colour the dialog's sheet gives to a QLabel.
    title->setStyleSheet("color:#800000");
    return title;
}

}  // namespace voxmenu

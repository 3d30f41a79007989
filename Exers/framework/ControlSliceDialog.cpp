/*
 * Builds a fixed-size modal message with one large line and an OK button that accepts it. The text
 * starts as the normal mode and is replaced, in dark red, when the control slice is on. The dialog
 * only reports the state it is given and changes nothing itself.
 */
#include "framework/ControlSliceDialog.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "framework/FormScaling.h"

namespace {

QFont ArialPixels(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

TControlSliceDialog::TControlSliceDialog(bool state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("ControlSliceDialog"));
    setFixedSize(555, 264);
    setFont(ArialPixels(13));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Обычный режим"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(48, 96, 465, 46);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(ArialPixels(40));
    if (state) {
        Label1->setText(QStringLiteral("Контрольный срез"));
        Label1->setStyleSheet(QStringLiteral("color: #800000;"));
    }

    bOk = new QPushButton(QStringLiteral("OK"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setGeometry(240, 208, 75, 25);
    bOk->setDefault(true);
    connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
    // Scaling comes last, because the sizes and places above are design pixels and the controls
    // must exist to be scaled with the window.
    double designScale = 1.0;
    vox::ScaleDialog(this, designScale);
}

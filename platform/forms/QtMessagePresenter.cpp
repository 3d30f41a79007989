#include "QtMessagePresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "platform/forms/Screen.h"
#include "platform/system/MessageService.h"

namespace forms {
namespace {

constexpr double kDesignHeight = 600.0;
constexpr QSize kDesignButton(90, 28);

// The box grows with the screen as the exercise windows do and stands in
// the middle of the window it speaks for (the screen when there is none),
// wherever the window system would have put it.
class ScreenScaledBox final : public QMessageBox {
public:
    ScreenScaledBox(const QString& caption, const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner) {
        const double factor = std::max(1.0, ScreenHeight() / kDesignHeight);
        QFont scaled = font();
        scaled.setPixelSize(static_cast<int>(std::lround(QFontInfo(scaled).pixelSize() * factor)));
        setFont(scaled);
        const QSize buttonSize(static_cast<int>(kDesignButton.width() * factor),
                               static_cast<int>(kDesignButton.height() * factor));
        for (QAbstractButton* button : buttons()) button->setMinimumSize(buttonSize);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QRect area =
            parentWidget() ? parentWidget()->window()->frameGeometry() : ScreenGeometry();
        move(area.center() - rect().center());
    }
};

}  // namespace

void InstallQtMessagePresenter() {
    platform::SetMessagePresenter([](const std::string& caption, const std::string& text) {
        ScreenScaledBox box(QString::fromStdString(caption), QString::fromStdString(text),
                            QApplication::activeWindow());
        box.exec();
    });
}

}  // namespace forms

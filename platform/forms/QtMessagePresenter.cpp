#include "QtMessagePresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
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
constexpr int kDesignWrapWidth = 400;

int Scaled(int pixels, double factor) { return static_cast<int>(pixels * factor); }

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
        const QSize buttonSize(Scaled(kDesignButton.width(), factor),
                               Scaled(kDesignButton.height(), factor));
        if (QLayout* grid = layout()) {
            const QMargins margins = grid->contentsMargins();
            grid->setContentsMargins(Scaled(margins.left(), factor), Scaled(margins.top(), factor),
                                     Scaled(margins.right(), factor),
                                     Scaled(margins.bottom(), factor));
            grid->setSpacing(Scaled(std::max(grid->spacing(), 6), factor));
        }
        // The box wraps its text at a width of its own, which would not grow.
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            int longest = 0;
            for (const QString& line : text.split(QLatin1Char('\n')))
                longest = std::max(longest, QFontMetrics(scaled).horizontalAdvance(line));
            label->setMinimumWidth(std::min(longest, Scaled(kDesignWrapWidth, factor)));
        }
        for (QAbstractButton* button : buttons()) {
            button->setFont(scaled);  // the button box keeps a font of its own
            button->setMinimumSize(buttonSize);
        }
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

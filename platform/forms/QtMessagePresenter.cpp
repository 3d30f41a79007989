#include "QtMessagePresenter.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/system/MessageService.h"

namespace forms {

void InstallQtMessagePresenter() {
    platform::SetMessagePresenter([](const std::string& caption, const std::string& text) {
        QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                        QString::fromStdString(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    });
}

}  // namespace forms

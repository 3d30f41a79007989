// drvsetup: installs the unit's access rule package into the driver store.
#include <QApplication>
#include <QMessageBox>
#include <string>

#include "Form1.h"
#include "platform/system/MessageService.h"

namespace {

void ShowBox(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("drvsetup"));
    platform::SetMessagePresenter(ShowBox);
    installer::TForm1 form(QCoreApplication::applicationDirPath());
    form.show();
    return app.exec();
}

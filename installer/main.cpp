// drvsetup: installs the unit's access rule package into the driver store.
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <string>

#include "Form1.h"
#include "platform/system/Installation.h"
#include "platform/system/MessageService.h"
#include "platform/system/Paths.h"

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
    // The store tool and the package lie beside the program; the pictures
    // there too, or in the share folder of an installed prefix.
    const platform::Installation installation =
        platform::FindInstallation(platform::ProgramFolder());
    if (chdir(installation.programFolder.c_str()) == 0 && installation.installed) {
        platform::SetFallbackFolders({installation.shareFolder});
    }
    QApplication::setWindowIcon(
        QIcon(QString::fromStdString(platform::AbsolutePath(platform::kWindowIcon))));
    installer::TForm1 form(QString::fromStdString(installation.programFolder));
    form.show();
    const int status = app.exec();
    return status != 0 ? status : form.ExitStatus();
}

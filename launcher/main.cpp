// VoxMenu: the program the teacher starts, from the installation folder.
#include <QApplication>
#include <QIcon>
#include <cstdlib>
#include <cstring>

#include "DriverSignalTap.h"
#include "Form1.h"
#include "VoxSoundHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/HelpForm.h"
#include "platform/forms/QtMessagePresenter.h"
#include "platform/system/Installation.h"
#include "platform/system/MessageService.h"
#include "platform/system/NamedSync.h"
#include "platform/system/Paths.h"

namespace {

// ORVENA_MESSAGES=stderr prints the message boxes instead of showing them,
// for runs nobody watches.
bool MessagesToStandardError() {
    const char* value = std::getenv("ORVENA_MESSAGES");
    return value != nullptr && std::strcmp(value, "stderr") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // One launcher at a time: a second one ends at once.
    platform::NamedMutex mutex("Orvenaaaaaa");
    if (!mutex.TryLock()) return 0;

    QApplication app(argc, argv);
    // The window hides during exercises; the program ends when it is destroyed.
    QApplication::setQuitOnLastWindowClosed(false);
    forms::InstallFontSubstitutions();
    if (!MessagesToStandardError()) forms::InstallQtMessagePresenter();
    forms::InstallHelpWindow();

    // Installed, every file is found through the user's working folder.
    std::string error;
    if (!platform::EnterWorkingFolder(platform::FindInstallation(platform::ProgramFolder()),
                                      error)) {
        platform::ShowMessage(error);
        return 1;
    }
    QApplication::setWindowIcon(
        QIcon(QString::fromStdString(platform::AbsolutePath(platform::kWindowIcon))));

    voxmenu::VoxSoundHost host;
    voxmenu::DriverSignalTap signalTap(host);
    auto* form = new voxmenu::TForm1(host, voxmenu::TForm1::EndProcessNow, &signalTap);
    QObject::connect(form, &QObject::destroyed, &app, &QCoreApplication::quit);
    form->ShowFullScreen();
    return QApplication::exec();
}

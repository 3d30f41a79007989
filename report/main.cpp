// sessreport: the lesson report, "-sql <statement>" run against the lesson
// database, or "--import-archive <file>" copying an archive file into the
// centre's server.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "ArchiveImport.h"
#include "Form1.h"
#include "LessonArchiving.h"
#include "ReportExitStatus.h"
#include "SqlCommand.h"
#include "platform/forms/HelpForm.h"
#include "platform/system/Installation.h"
#include "platform/system/MessageService.h"
#include "platform/system/Paths.h"

namespace {

// Message boxes stay above the full-screen, always-on-top report window.
void ShowBox(const std::string& caption, const std::string& text) {
    // The active window becomes the parent; there may be none, which leaves the box without one.
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

// Qt's own dialog and button texts in Russian, like every text of ours.
void LoadRussianQtTexts(QApplication& app, QTranslator& translator) {
    // Looks for qtbase_ru in Qt's own translations folder; if it is not found, Qt's texts stay
    // untranslated.
    if (translator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&translator);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Installed, the database and the report's files are each user's own.
    const platform::Installation installation =
        platform::FindInstallation(platform::ProgramFolder());
    std::string error;
    if (!platform::EnterWorkingFolder(installation, error)) {
        platform::ShowMessage(error);
        return 1;
    }
    const std::string programDir = platform::ReportFolder(installation, platform::ProgramFolder());
    if (report::IsSqlCommandLine(args)) {
        return report::RunSqlCommand(programDir,
                                     args.size() > 1 ? std::optional(args[1]) : std::nullopt);
    }

    if (const auto file = report::ImportArgument(args))
        return report::RunImportCommand(report::ReadArchiveSettings(), *file);
    // While the teacher looks at the lesson: the lessons held while the centre's
    // server was away are sent, and the save finds its connection open.
    const std::future<int> sending = std::async(
        std::launch::async, report::SendHeldLessons, report::ReadArchiveSettings(),
        programDir + "/" + report::LessonArchive::kFileName, report::LessonArchive::kBusyTimeoutMs);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sessreport"));
    QApplication::setWindowIcon(
        QIcon(QString::fromStdString(platform::AbsolutePath(platform::kWindowIcon))));
    QApplication::setQuitOnLastWindowClosed(false);
    QTranslator translator;
    LoadRussianQtTexts(app, translator);
    platform::SetMessagePresenter(ShowBox);
    forms::InstallHelpWindow();

    report::TForm1 form(QString::fromStdString(programDir));
    if (const auto learner = report::LearnerArgument(args))
        form.StartWithLearner(QString::fromStdString(*learner));
    form.RestoreDraft();
    QObject::connect(&form, &report::TForm1::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    form.ShowFullScreen();
    if (const int status = app.exec(); status != 0) return status;
    return form.Saved() ? report::kReportSavedExitStatus : report::kReportNotSavedExitStatus;
}

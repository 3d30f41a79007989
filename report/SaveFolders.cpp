/*
 * Picks the folder a save dialog opens in and stores the folder of the file then chosen, one
 * setting per kind. ChooseSaveFile ties the steps together: it reads the start folder, runs the
 * dialog and passes the result on to be remembered. The settings file is the only state kept
 * between calls.
 */
#include "SaveFolders.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace report {
namespace {

QSettings Settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orvena-7"),
                     QStringLiteral("sessreport"));
}

QString SettingKey(const QString& kind) { return QStringLiteral("save-folders/") + kind; }

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QDir(documents.isEmpty() ? QDir::homePath() : documents)
                               .filePath(QStringLiteral("Orvena-7"));
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

QString SaveStartFolder(const QString& kind) {
    const QString remembered = Settings().value(SettingKey(kind)).toString();
    // The folder may have been deleted since, or its drive unplugged, so it counts only while it
    // exists as a folder.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    return DocumentsFolder();
}

void RememberSaveFolder(const QString& kind, const QString& chosenFile) {
    // After a cancelled dialog the folder remembered earlier stays.
    if (chosenFile.isEmpty()) return;
    QSettings settings = Settings();
    settings.setValue(SettingKey(kind), QFileInfo(chosenFile).absolutePath());
}

QString ChooseSaveFile(QWidget* parent, const QString& kind, const QString& proposedName,
                       const QString& filter) {
    const QString start = QDir(SaveStartFolder(kind)).filePath(proposedName);
    const QString chosen = QFileDialog::getSaveFileName(parent, QString(), start, filter);
    RememberSaveFolder(kind, chosen);
    return chosen;
}

}  // namespace report

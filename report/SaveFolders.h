#pragma once
// Where the save dialogs start: the folder last chosen for that kind of file,
// else "Orvena-7" in the user's documents folder. Remembered per user in the
// report program's own settings, never in the working folder. UI thread only.
#include <QString>

class QWidget;

namespace report {

// The folder a save dialog for this kind of file (for example "report",
// "chart") starts in; the documents folder's "Orvena-7" is made when it is
// the one.
QString SaveStartFolder(const QString& kind);

// Keeps the folder of a file the teacher chose for this kind.
void RememberSaveFolder(const QString& kind, const QString& chosenFile);

// The save dialog, started in the kind's folder with the proposed name; the
// chosen path (empty when cancelled), whose folder is remembered.
QString ChooseSaveFile(QWidget* parent, const QString& kind, const QString& proposedName,
                       const QString& filter);

}  // namespace report

#pragma once
// "Архив занятий": on this computer (the default) or on the centre's server,
// with the server's address, database, user and TLS. The password goes to
// the desktop's keyring, never into a file of ours. A check of the
// connection and the move of this computer's archive to the server. UI
// thread only.
#include <QDialog>
#include <optional>
#include <string>

#include "ArchiveSettings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace report {

class TArchiveSettingsForm : public QDialog {
    Q_OBJECT
public:
    TArchiveSettingsForm(std::string settingsPath, std::string localArchivePath,
                         QWidget* parent = nullptr);

    ArchiveSettings Chosen() const;

    void SaveClick();
    void CheckClick();
    void ImportClick();

    QRadioButton* RadioLocal;
    QRadioButton* RadioServer;
    QLineEdit* EditHost;
    QSpinBox* SpinPort;
    QLineEdit* EditDatabase;
    QLineEdit* EditUser;
    QLineEdit* EditPassword;
    QCheckBox* CheckTls;
    QLineEdit* EditCaFile;
    QPushButton* BtnCaFile;
    QPushButton* BtnCheck;
    QPushButton* BtnImport;
    QLabel* LabelStatus;
    QPushButton* BtnSave;
    QPushButton* BtnCancel;

private:
    void CreateControls();
    void Show(const ArchiveSettings& settings);
    void EnableServerFields();
    // Tells the teacher in the status line.
    void Tell(const QString& text, bool problem);
    // The typed password, else the keyring's; libpq falls back on ~/.pgpass.
    std::optional<std::string> Password() const;

    std::string settingsPath_;
    std::string localArchivePath_;
};

}  // namespace report

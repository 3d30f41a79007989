#pragma once
// "Ученик": who the lesson is for, chosen by the teacher before the
// exercises: a learner already in the lesson archive, this computer's or the
// centre's as the archive settings say (grouped as the history
// window groups them: case and spacing do not matter) or a new name. The
// tuning dialogs then offer what the archive remembers of them, and the
// report starts with their name. Nothing is chosen unless the teacher does.
// UI thread only.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "report/ArchiveSettings.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace voxmenu {

class TLearnerForm : public QDialog {
public:
    // Archive reads wait this long for a report program that is saving.
    static constexpr int kArchiveReadTimeoutMs = 1000;
    // What the menu's two lines for the learner hold.
    static constexpr int kLongestName = 50;

    // Lists the learners of the archive (a Windows-style path); a missing
    // archive lists none, a damaged or locked one says so in the window.
    TLearnerForm(const std::string& archivePath, const std::string& current,
                 QWidget* parent = nullptr,
                 const report::ArchiveSettings& settings = report::ReadArchiveSettings());

    // After "Выбрать" or "Без ученика": the name (empty for none); nothing
    // after "Отмена".
    std::optional<std::string> Chosen() const { return chosen_; }
    const std::vector<std::string>& ArchivedNames() const { return names_; }

    QListWidget* ListLearners;
    QLineEdit* EditNewLearner;
    QLabel* LabelNotice;
    QPushButton* ButtonChoose;
    QPushButton* ButtonNone;
    QPushButton* ButtonCancel;

    void ButtonChooseClick();
    void ButtonNoneClick();

private:
    void CreateControls();
    void LoadLearners(const std::string& archivePath, const report::ArchiveSettings& settings);
    void SelectCurrent(const std::string& current);
    // The typed name, else the one chosen in the list; spaces tidied.
    QString NameToChoose() const;

    std::vector<std::string> names_;
    std::optional<std::string> chosen_;
};

}  // namespace voxmenu

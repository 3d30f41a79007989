#pragma once
// The report window: the lesson's statistics records in a grid, the three
// header fields, the teacher's notes and the RTF report. Files live in the
// program folder: "user_data", "temp_data.txt". UI thread only.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KeptRecording.h"
#include "ReportDraft.h"
#include "TouchKeyboard.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace report {

struct StatRecord;
class TForm2;

// "--learner <name>": the learner the teacher chose in the launcher.
inline constexpr const char* kLearnerSwitch = "--learner";
// The name after the switch, or nothing.
std::optional<std::string> LearnerArgument(const std::vector<std::string>& args);

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Answers the chosen report file, or an empty text when cancelled.
    using FileChooser = std::function<QString(const QString& proposedName)>;
    // Answers a yes/no question to the teacher (whether to restore a draft,
    // to close unsaved).
    using Question = std::function<bool(const QString& question)>;

    explicit TForm1(const QString& programDir, QWidget* parent = nullptr);
    ~TForm1() override;

    // Full screen on the screen the window opens on.
    void ShowFullScreen();
    void SetFileChooser(FileChooser chooser);
    void SetQuestion(Question ask);
    // Where the recordings the exercise windows kept are read, for the history
    // window and the report's pictures; null (the default): the history reads
    // its archive, the report the lesson's own store. Must outlive the window.
    void SetRecordingSource(KeptRecordingSource* source);
    // Whether the report or the results were saved before the window closed.
    bool Saved() const { return saved_; }
    // When the last run ended abnormally with typed work unsaved, asks and
    // puts it back: the header fields at once, the note in its editor once
    // the grid shows its record.
    void RestoreDraft();

    void LoadGrid();
    void AutoRowHeights();
    void StretchColumns(const std::vector<int>& fixedColumns);
    void LoadHeaderFields();
    void SaveHeaderFields();
    // The learner field starts with the launcher's choice (and keeps it for
    // the next copies of the program); the teacher may still edit it.
    void StartWithLearner(const QString& name);
    void SaveNote();
    void ShowTouchKeyboard();
    void HideTouchKeyboard();

    QWidget* Panel1;
    QPushButton* BitBtn_SaveAndExit;
    QPushButton* BitBtn_Edit2;
    QPushButton* BitBtn_EditHeader;
    QPushButton* BitBtn_New;
    QPushButton* BitBtn_History;
    QPushButton* BitBtn_Close;
    QWidget* Panel3;
    QLabel* Label_datatime;
    QLineEdit* Edit_obuch;
    QLineEdit* Edit_groop;
    QLineEdit* Edit_teacher;
    QTableWidget* sg;
    QProgressBar* pb;
    QTimer* TimerOpenKeyBoard;
    TForm2* Form2;

    std::vector<int32_t> rowIds;  // rowIds[r] is the id of grid row r
    bool reloadAll = false;
    int noteRow = 1;  // counted as in the grid, the header row being 0
    int buttonColumnWidth;
    // How long saving waits for another program that holds the lesson archive.
    int archiveBusyTimeoutMs;

signals:
    void closed();

public slots:
    void ApplicationProperties1Activate();
    void BitBtn_SaveAndExitClick();
    void BitBtn_Edit2Click();
    void BitBtn_EditHeaderClick();
    void BitBtn_NewClick();
    // "История занятий": the lesson archive's window, modal.
    void BitBtn_HistoryClick();
    // The visible close (and Esc): asks first when nothing was saved.
    void BitBtn_CloseClick();
    void sgClick(int row, int column);
    void TimerOpenKeyBoardTimer();
    void FormResize();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateTopBar();
    void CreateHeaderBlock(int fontPixels, bool narrow);
    void CreateGrid(int fontPixels);
    void AppendRecord(int index, const StatRecord& record);
    void ClearRows();
    void LayoutColumns(int buttonWidth);
    // Copies the lesson into the archive; a failure is told after what was saved.
    void ArchiveLesson(const QString& reportPath, const QString& savedWhat);
    QString InProgramFolder(const QString& name) const;
    void SaveDraft();
    void OpenDraftNote();

    TouchKeyboard keyboard_;
    QString programDir_;
    FileChooser chooseFile_;
    Question ask_;
    std::optional<ReportDraft> leftDraft_;  // found at start, before anything is typed
    std::optional<ReportDraft> draftNote_;  // restored, waiting for its grid row
    bool noteRowShown_ = false;             // the editor's row still shows its record
    bool loading_ = false;
    bool closing_ = false;
    bool firstShowDone_ = false;
    bool headerWriteFailed_ = false;
    bool saved_ = false;
    KeptRecordingSource* recordings_ = nullptr;
};

}  // namespace report

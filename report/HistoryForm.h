#pragma once
// "История занятий": the learners of the lesson archive, the lessons of the
// chosen one, and for a chosen exercise a chart over the lessons of what it
// measures, saved as PNG or printed; a progress summary as RTF; the archive
// of the learner or of all exported as CSV or JSON. The archive is the
// local file or the centre's server, as the archive settings say; the
// window's button opens them. With a source of kept recordings, a second
// page lists the learner's recordings to hear and compare. UI thread only.
#include <QDialog>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ArchiveSettings.h"
#include "KeptRecording.h"
#include "LessonArchive.h"
#include "OpenArchiveRecordings.h"
#include "ProgressSeries.h"
#include "ProgressSummary.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPagedPaintDevice;
class QPushButton;
class QTableWidget;
class QTabWidget;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace report {

class TRecordingsPanel;

class THistoryForm : public QDialog {
    Q_OBJECT
public:
    // Answers the chosen file for the proposed name and filter, or an empty
    // text when cancelled.
    using FileChooser = std::function<QString(const QString& proposedName, const QString& filter)>;

    explicit THistoryForm(const QString& archivePath, QWidget* parent = nullptr,
                          std::string settingsPath = kSettingsFile);

    void SetFileChooser(FileChooser chooser);
    // The kept recordings shown beside the chart; null (the default) hides
    // the page. The source must outlive the window.
    void SetRecordingSource(KeptRecordingSource* source);
    // The recordings kept in the window's own archive (the file or the server).
    void UseArchiveRecordings() { SetRecordingSource(&archiveRecordings_); }

    // Selects the learner of that row, then an exercise and a chart of it.
    void ChooseLearner(int row);
    void ChooseExercise(int index);
    void ChooseChart(int index);

    // Each asks for a file and tells the teacher when it could not be written.
    void SaveChartClick();
    void PrintChartClick();
    void SaveSummaryClick();
    void ExportCsvClick();
    void ExportJsonClick();
    // The archive settings; the window reads the chosen archive afterwards.
    void ArchiveSettingsClick();

    // Draws the chart on a page (a printer, or a PDF file in tests).
    void PaintChart(QPagedPaintDevice& device);
    // What the saved chart picture's title begins with: the learner and the exercise.
    QString ChartPictureSubject() const;

    QListWidget* ListLearners;
    QTableWidget* GridLessons;
    QComboBox* ComboExercise;
    QComboBox* ComboChart;
    QChartView* ChartView;
    QTabWidget* Pages;  // the chart, then the recordings
    TRecordingsPanel* Recordings;
    QLabel* LabelVoiceRange;  // the range to offer the learner again
    QLabel* LabelPlace;       // which archive is shown
    QCheckBox* CheckAllLearners;
    QPushButton* BtnSaveChart;
    QPushButton* BtnPrintChart;
    QPushButton* BtnSummary;
    QPushButton* BtnCsv;
    QPushButton* BtnJson;
    QPushButton* BtnArchive;
    QPushButton* BtnClose;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window's own size, or the screen's when that is smaller; a narrow
    // screen gets the compact texts.
    void FitScreen();
    void CreateControls();
    // The learners and the lessons as wide as their longest name and word,
    // within what the screen leaves beside the chart.
    void FitLeftColumn();
    static int WidestWord(const QStringList& texts, const QFontMetrics& metrics);
    void ShowRecordingsPage();
    void LoadLearners();
    // The open archive, opened first when needed; nothing after a failure told.
    LessonArchive* Archive();
    void TellUnreadable(const std::exception& failure);
    void ShowLessons();
    void ShowChart();
    // The chosen learner's recordings for the summary; none after a failure told.
    SummaryRecordings RecordingsForSummary();
    // The lessons the export covers: the chosen learner's, or all.
    std::vector<ArchivedLesson> ExportedLessons();
    void Export(const QString& ending, const QString& filter,
                std::string (*build)(const std::vector<ArchivedLesson>&));
    QString ProposedName(const QString& what, const QString& ending) const;
    QString ChosenLearner() const;
    void WriteOrTell(const QString& path, const std::string& bytes);

    QString archivePath_;
    std::string settingsPath_;
    ArchiveSettings settings_;
    std::optional<LessonArchive> archive_;
    bool compact_ = false;
    int leftWidest_ = 0;  // the most the left column may take  // smaller texts for a narrow screen
    FileChooser chooseFile_;
    std::vector<LearnerEntry> learners_;
    std::vector<ArchivedLesson> lessons_;  // of the chosen learner
    std::vector<ProgressChart> charts_;    // of the chosen exercise
    KeptRecordingSource* recordingSource_ = nullptr;
    OpenArchiveRecordings archiveRecordings_{[this] { return Archive(); }};
};

}  // namespace report

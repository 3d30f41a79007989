#pragma once
// "Записи": the recordings the teacher kept with the chosen learner's
// lessons, listed by lesson date with their label, exercise, length and
// size; the chosen one's contour with a moving cursor while it plays, two
// chosen laid over each other from their voice onsets; one saved as WAV, a
// pair as PNG; the recordings older than a chosen period removed after a
// question. Listing reads only the summaries: a recording's contours are read
// when it is chosen, its samples when it is played or saved. UI thread only.
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "KeptRecording.h"
#include "RecordingPlayback.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace report {

class TContourView;

class TRecordingsPanel : public QWidget {
    Q_OBJECT
public:
    using FileChooser = std::function<QString(const QString& proposedName, const QString& filter)>;
    using Question = std::function<bool(const QString& question)>;
    // Months a teacher may keep, in the removal chooser's order.
    static constexpr int kAgeMonths[] = {3, 6, 12};

    explicit TRecordingsPanel(FileChooser chooser, QWidget* parent = nullptr);

    // Null shows nothing; the source must outlive the panel.
    void SetSource(KeptRecordingSource* source);
    void SetFileChooser(FileChooser chooser);
    void SetQuestion(Question ask);
    // The learner's recordings (by LearnerKey); the name goes into file names.
    void ShowLearner(const std::string& learnerKey, const QString& learnerName);
    // The recordings of these rows: one is shown, two are compared.
    void ChooseRows(std::vector<int> rows);

    void PlayClick();
    void StopClick();
    void SaveWavClick();
    void SavePairClick();
    void RemoveOldClick();

    const std::vector<KeptRecordingInfo>& Recordings() const { return recordings_; }

    QTableWidget* GridRecordings;
    TContourView* Contours;
    QLabel* LabelSizes;
    QPushButton* BtnPlay;
    QPushButton* BtnStop;
    QPushButton* BtnWav;
    QPushButton* BtnPng;
    QComboBox* ComboAge;
    QPushButton* BtnRemove;

private:
    void CreateControls();
    void ShowRecordings();
    void ShowSizes();
    void UpdateButtons();
    void MoveCursor();
    // Nothing (and the teacher told) when the archive has lost it.
    const KeptContours* ContoursOf(const KeptRecordingInfo& info);
    std::optional<std::vector<int16_t>> SamplesOf(const KeptRecordingInfo& info);
    QString ProposedName(const QString& what, const QString& ending) const;

    KeptRecordingSource* source_ = nullptr;
    FileChooser chooseFile_;
    Question ask_;
    std::string learnerKey_;
    QString learnerName_;
    std::vector<KeptRecordingInfo> recordings_;
    std::vector<int> chosen_;                   // rows, at most two
    std::map<int64_t, KeptContours> contours_;  // read so far, by id
    RecordingPlayback playback_;
    QTimer* cursorTimer_;
};

}  // namespace report

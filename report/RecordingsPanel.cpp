/*
 * Shows a learner's kept recordings in a table, draws the contours of up to two selected ones,
 * plays or exports them, and deletes old ones. ShowLearner loads recordings_ from the source and
 * ShowRecordings fills the table; a selection then goes through ChooseRows, which sets chosen_,
 * the traces and the buttons. Table rows, chosen_ and recordings_ share the same indices, so the
 * table must not be reordered on its own. While a recording plays, a timer moves the cursor and
 * also notices the end of playback.
 */
#include "RecordingsPanel.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ContourCompare.h"
#include "ContourView.h"
#include "GuardedAction.h"
#include "RecordingExport.h"
#include "RecordingTexts.h"
#include "ReportRtf.h"
#include "platform/system/Clock.h"

namespace report {
namespace {

// 25 cursor steps a second.
constexpr int kCursorIntervalMs = 40;
constexpr size_t kComparedAtMost = 2;
// The pair saved as PNG, whatever the window's size.
constexpr QSize kPairPictureSize(1200, 700);
// The order must match the header labels in CreateControls; kColumns is the number of columns.
enum Column { kDate, kLabel, kExercise, kLength, kSize, kColumns };

QTableWidgetItem* NewCell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// The local midnight that many months before today, as the archive writes times.
std::string MonthsAgo(int months) {
    const QDate today = QDate::fromString(
        QString::fromStdString(platform::IsoDateTime(platform::Now()).substr(0, 10)), Qt::ISODate);
    // The result is compared with lesson times as text, so it needs the same ISO layout. addMonths
    // falls back to the last day of a shorter month: six months before 31 August is 28 or 29
    // February.
    return today.addMonths(-months).toString(Qt::ISODate).toStdString() + "T00:00:00.000";
}

QString MonthsText(int months) {
    return months == 12 ? QStringLiteral("года") : QStringLiteral("%1 месяцев").arg(months);
}

}  // namespace

TRecordingsPanel::TRecordingsPanel(FileChooser chooser, QWidget* parent)
    : QWidget(parent), chooseFile_(std::move(chooser)), cursorTimer_(new QTimer(this)) {
    // The default question is a message box; SetQuestion replaces it, so a caller can answer
    // without a dialog.
    ask_ = [this](const QString& question) {
        return QMessageBox::question(this, QString::fromLatin1(kHistoryCaption), question) ==
               QMessageBox::Yes;
    };
    CreateControls();
    cursorTimer_->setInterval(kCursorIntervalMs);
    connect(cursorTimer_, &QTimer::timeout, this, [this] { MoveCursor(); });
    UpdateButtons();
}

void TRecordingsPanel::CreateControls() {
    GridRecordings = new QTableWidget(0, kColumns, this);
    GridRecordings->setHorizontalHeaderLabels({QStringLiteral("Дата"), QStringLiteral("Метка"),
                                               QStringLiteral("Упражнение"),
                                               QStringLiteral("Длина"), QStringLiteral("Размер")});
    GridRecordings->verticalHeader()->hide();
    GridRecordings->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call that sets all columns, or that one would undo the stretching of the
    // label column.
    GridRecordings->horizontalHeader()->setSectionResizeMode(kLabel, QHeaderView::Stretch);
    GridRecordings->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridRecordings->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridRecordings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Contours = new TContourView(this);
    Contours->setMinimumHeight(160);
    LabelSizes = new QLabel(this);
    LabelSizes->setWordWrap(true);
    BtnPlay = new QPushButton(QStringLiteral("Слушать"), this);
    BtnStop = new QPushButton(QStringLiteral("Стоп"), this);
    BtnWav = new QPushButton(QStringLiteral("Файл WAV…"), this);
    BtnPng = new QPushButton(QStringLiteral("Рисунок PNG…"), this);
    ComboAge = new QComboBox(this);
    // Items are added in the order of kAgeMonths, because RemoveOldClick uses the chosen index to
    // look up the months there.
    for (const int months : kAgeMonths)
        ComboAge->addItem(QStringLiteral("старше ") + MonthsText(months));
    BtnRemove = new QPushButton(QStringLiteral("Удалить записи…"), this);

    auto* play = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BtnPlay, BtnStop, BtnWav, BtnPng})
        play->addWidget(w);
    play->addStretch(1);
    auto* remove = new QHBoxLayout;
    remove->addWidget(BtnRemove);
    remove->addWidget(ComboAge);
    remove->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GridRecordings, 2);
    layout->addWidget(Contours, 3);
    layout->addLayout(play);
    layout->addWidget(LabelSizes);
    layout->addLayout(remove);

    // Makes a slot that runs the given method inside Guarded. The method pointer is captured by
    // value because the slot outlives this function.
    const auto click = [this](void (TRecordingsPanel::*action)()) {
        return [this, action] { Guarded([&] { (this->*action)(); }); };
    };
    connect(BtnPlay, &QPushButton::clicked, this, click(&TRecordingsPanel::PlayClick));
    connect(BtnStop, &QPushButton::clicked, this, click(&TRecordingsPanel::StopClick));
    connect(BtnWav, &QPushButton::clicked, this, click(&TRecordingsPanel::SaveWavClick));
    connect(BtnPng, &QPushButton::clicked, this, click(&TRecordingsPanel::SavePairClick));
    connect(BtnRemove, &QPushButton::clicked, this, click(&TRecordingsPanel::RemoveOldClick));
    connect(GridRecordings, &QTableWidget::itemSelectionChanged, this, [this] {
        Guarded([this] {
            std::vector<int> rows;
            for (const QModelIndex& index : GridRecordings->selectionModel()->selectedRows())
                rows.push_back(index.row());
            // selectedRows() promises no order. Sorting makes the upper rows win when ChooseRows
            // cuts the list, and keeps the traces in table order.
            std::sort(rows.begin(), rows.end());
            ChooseRows(std::move(rows));
        });
    });
}

// Reloads the current learner, so the list always belongs to the new source; a null source leaves
// it empty.
void TRecordingsPanel::SetSource(KeptRecordingSource* source) {
    source_ = source;
    ShowLearner(learnerKey_, learnerName_);
}

void TRecordingsPanel::SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

void TRecordingsPanel::SetQuestion(Question ask) { ask_ = std::move(ask); }

void TRecordingsPanel::ShowLearner(const std::string& learnerKey, const QString& learnerName) {
    // Playback ends before the list is replaced, so no cursor of an old recording runs over the
    // new learner's panel.
    StopClick();
    learnerKey_ = learnerKey;
    learnerName_ = learnerName;
    // The cached contours belong to the previous list, and after a removal some of their
    // recordings may be gone.
    contours_.clear();
    recordings_.clear();
    if (source_ && !learnerKey.empty()) recordings_ = source_->Recordings(learnerKey);
    ShowRecordings();
}

void TRecordingsPanel::ShowRecordings() {
    // Clearing the selection would otherwise emit itemSelectionChanged and run ChooseRows in the
    // middle of refilling. As the signal is blocked, the choice and the traces are reset by hand
    // below.
    const QSignalBlocker block(GridRecordings);
    GridRecordings->clearSelection();
    GridRecordings->setRowCount(static_cast<int>(recordings_.size()));
    for (int row = 0; row < GridRecordings->rowCount(); ++row) {
        const KeptRecordingInfo& info = recordings_[row];
        GridRecordings->setItem(row, kDate, NewCell(DisplayDate(info.lessonTime)));
        GridRecordings->setItem(row, kLabel, NewCell(QString::fromStdString(info.label)));
        GridRecordings->setItem(row, kExercise, NewCell(QString::fromStdString(info.exercise)));
        GridRecordings->setItem(row, kLength, NewCell(RecordingLength(info), Qt::AlignRight));
        GridRecordings->setItem(row, kSize, NewCell(StoredSize(info.storedBytes), Qt::AlignRight));
    }
    chosen_.clear();
    Contours->SetTraces({});
    ShowSizes();
    UpdateButtons();
}

void TRecordingsPanel::ShowSizes() {
    if (recordings_.empty()) {
        LabelSizes->setText(QStringLiteral("Записей нет."));
        return;
    }
    int64_t total = 0;
    for (const KeptRecordingInfo& info : recordings_) total += info.storedBytes;
    QString text =
        QStringLiteral("Всего записей: %1, %2.").arg(recordings_.size()).arg(StoredSize(total));
    if (!chosen_.empty()) {
        // The second sentence sums up the whole lesson of the first chosen recording, not just the
        // chosen ones. If two recordings from different lessons are chosen, the upper one's lesson
        // is shown.
        const std::string& lesson = recordings_[chosen_.front()].lessonKey;
        int64_t lessonBytes = 0;
        int lessonCount = 0;
        for (const KeptRecordingInfo& info : recordings_)
            if (info.lessonKey == lesson) {
                lessonBytes += info.storedBytes;
                ++lessonCount;
            }
        text += QStringLiteral(" Занятие %1: %2, %3.")
                    .arg(DisplayDate(recordings_[chosen_.front()].lessonTime))
                    .arg(lessonCount)
                    .arg(StoredSize(lessonBytes));
    }
    LabelSizes->setText(text);
}

// Play and WAV need exactly one recording, while the picture takes one or two. Removal depends on
// the list, not on the selection. Called after each change of choice, list or playback.
void TRecordingsPanel::UpdateButtons() {
    BtnPlay->setEnabled(chosen_.size() == 1);
    BtnStop->setEnabled(playback_.IsPlaying());
    BtnWav->setEnabled(chosen_.size() == 1);
    BtnPng->setEnabled(!chosen_.empty());
    BtnRemove->setEnabled(!recordings_.empty());
}

void TRecordingsPanel::ChooseRows(std::vector<int> rows) {
    StopClick();
    // Row numbers outside the list are dropped before the cut, so they do not use up one of the
    // two places.
    std::erase_if(
        rows, [this](int row) { return row < 0 || row >= static_cast<int>(recordings_.size()); });
    // Only the first two rows are kept: 1, 4 and 7 become 1 and 4.
    if (rows.size() > kComparedAtMost) rows.resize(kComparedAtMost);
    chosen_.clear();
    std::vector<ContourTrace> traces;
    for (const int row : rows) {
        const KeptRecordingInfo& info = recordings_[row];
        // A row whose contours cannot be read is left out of chosen_ as well, so the buttons act
        // only on recordings that are drawn.
        if (const KeptContours* contours = ContoursOf(info)) {
            chosen_.push_back(row);
            traces.push_back(MakeContourTrace(info, *contours, RecordingTitle(info)));
        }
    }
    Contours->SetTraces(std::move(traces));
    ShowSizes();
    UpdateButtons();
}

// Reads the contours of a recording once and then serves them from contours_. The returned pointer
// leads into that cache and is good only until ShowLearner clears it. A failed read is reported
// and not cached, so the next selection tries again.
const KeptContours* TRecordingsPanel::ContoursOf(const KeptRecordingInfo& info) {
    if (auto known = contours_.find(info.id); known != contours_.end()) return &known->second;
    std::optional<KeptContours> read = source_ ? source_->Contours(info.id) : std::nullopt;
    if (!read) {
        TellHistoryMessage(QStringLiteral("Записи ") + RecordingTitle(info) +
                           QStringLiteral(" больше нет в архиве."));
        return nullptr;
    }
    return &contours_.emplace(info.id, std::move(*read)).first->second;
}

// Samples are not cached: each playback or export reads them from the source again. A missing
// source is reported like a missing recording.
std::optional<std::vector<int16_t>> TRecordingsPanel::SamplesOf(const KeptRecordingInfo& info) {
    std::optional<std::vector<int16_t>> samples =
        source_ ? source_->Samples(info.id) : std::nullopt;
    if (!samples)
        TellHistoryMessage(QStringLiteral("Записи ") + RecordingTitle(info) +
                           QStringLiteral(" больше нет в архиве."));
    return samples;
}

void TRecordingsPanel::PlayClick() {
    if (chosen_.size() != 1) return;
    const KeptRecordingInfo& info = recordings_[chosen_.front()];
    std::optional<std::vector<int16_t>> samples = SamplesOf(info);
    if (!samples) return;
    if (!playback_.Play(std::move(*samples), info.sampleRate)) {
        TellHistoryMessage(QStringLiteral("Не удалось воспроизвести запись: нет вывода звука."));
        return;
    }
    // The timer starts only after playback has begun. The direct call to MoveCursor shows the
    // cursor and updates the Stop button without waiting for the first tick.
    cursorTimer_->start();
    MoveCursor();
}

// MoveCursor follows at once so that the cursor, timer and buttons are refreshed even if the timer
// is not running.
void TRecordingsPanel::StopClick() {
    playback_.Stop();
    MoveCursor();
}

void TRecordingsPanel::MoveCursor() {
    const std::optional<double> at = playback_.PositionMs();
    Contours->SetCursor(at);
    // When a recording plays to its end there is no position any more, so the next tick removes
    // the cursor, stops the timer and updates the buttons.
    if (!at) cursorTimer_->stop();
    UpdateButtons();
}

// The ending is added after the cleaning. Without a learner name, "21.12.2026 «Мама пришла?»" and
// ".wav" give "21.12.2026 Мама пришла.wav".
QString TRecordingsPanel::ProposedName(const QString& what, const QString& ending) const {
    QString name = (learnerName_.isEmpty() ? what : learnerName_ + QLatin1Char(' ') + what);
    // A label may hold what a file name cannot.
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|«»]")), QString());
    return name.simplified() + ending;
}

void TRecordingsPanel::SaveWavClick() {
    if (chosen_.size() != 1) return;
    const KeptRecordingInfo& info = recordings_[chosen_.front()];
    const QString path = chooseFile_(ProposedName(RecordingTitle(info), QStringLiteral(".wav")),
                                     QStringLiteral("Звук WAV (*.wav)"));
    if (path.isEmpty()) return;
    // The samples are read only once a path is chosen, so cancelling the dialog costs no read.
    const std::optional<std::vector<int16_t>> samples = SamplesOf(info);
    if (!samples) return;
    if (!ExportRecordingWav(QFile::encodeName(path).toStdString(), *samples, info.sampleRate))
        TellNotWritten(path);
}

void TRecordingsPanel::SavePairClick() {
    if (chosen_.empty()) return;
    QStringList titles;
    for (const int row : chosen_) titles << RecordingTitle(recordings_[row]);
    const QString path =
        chooseFile_(ProposedName(titles.join(QStringLiteral(" и ")), QStringLiteral(".png")),
                    QStringLiteral("Рисунок PNG (*.png)"));
    if (path.isEmpty()) return;
    // The picture is drawn anew from the displayed traces at a fixed size, not grabbed from the
    // widget. An empty PNG is reported like a failed write.
    const QByteArray png = PngBytes(ContourPicture(Contours->Traces(), kPairPictureSize));
    if (png.isEmpty() || !WriteWholeFile(QFile::encodeName(path).toStdString(), png.toStdString()))
        TellNotWritten(path);
}

void TRecordingsPanel::RemoveOldClick() {
    const int index = ComboAge->currentIndex();
    if (!source_ || index < 0 || recordings_.empty()) return;
    const int months = kAgeMonths[index];
    // The cutoff is computed once, so the count, the question and the removal use the same moment
    // even if midnight passes while the question is open. On 21.12.2026 six months give
    // "2026-06-21T00:00:00.000".
    const std::string before = MonthsAgo(months);
    // ISO times of one layout sort as text in time order. The comparison is strict, so a lesson at
    // exactly the cutoff is not counted as older.
    const auto older =
        std::count_if(recordings_.begin(), recordings_.end(),
                      [&](const KeptRecordingInfo& info) { return info.lessonTime < before; });
    if (older == 0) {
        TellHistoryMessage(QStringLiteral("Записей старше ") + MonthsText(months) +
                           QStringLiteral(" нет."));
        return;
    }
    const QString question =
        QStringLiteral("Удалить записи, сохранённые до %1 (%2 шт.)? Вернуть их будет нельзя.")
            .arg(DisplayDate(before))
            .arg(older);
    if (!ask_(question)) return;
    source_->RemoveKeptBefore(learnerKey_, before);
    // The list is loaded again because the removal happened in the source, and the old row numbers
    // no longer fit.
    ShowLearner(learnerKey_, learnerName_);
}

}  // namespace report

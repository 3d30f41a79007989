/*
 * Shows the lesson history: a learner list, a lesson grid, a chart of one measure of one exercise,
 * and buttons that save, print or export. Choices run as a chain: the learner fills lessons_,
 * these fill the exercise chooser, the exercise fills charts_, and an index into charts_ picks the
 * chart drawn. A step rebuilds what lies below it and then calls the next one itself, with the
 * choosers' signals blocked meanwhile. The archive is opened on first use and dropped after a
 * failed read or changed settings, so the next use opens it again. Selections and action buttons
 * run inside Guarded, so an exception becomes a message.
 */
#include "HistoryForm.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <exception>

#include "ArchiveExport.h"
#include "ArchiveLocation.h"
#include "ArchiveSettingsForm.h"
#include "ContourCompare.h"
#include "GuardedAction.h"
#include "ProgressSummary.h"
#include "RecordingTexts.h"
#include "RecordingsPanel.h"
#include "ReportHelp.h"
#include "ReportRtf.h"
#include "SaveFolders.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageService.h"

namespace report {
namespace {

const QString kFontFamily = QStringLiteral("Liberation Sans");
// Text sizes of the window and its chart; a screen narrower than kRoomyWidth
// gets the compact ones, so that both columns stay readable at 800x600.
struct TextSizes {
    // All three sizes are pixels, as PixelFont passes them to setPixelSize; the initialisers below
    // list them in this order.
    int window;
    int chartTitle;
    int axis;
};
constexpr TextSizes kRoomy{18, 22, 16};
constexpr TextSizes kCompact{15, 17, 13};
constexpr int kRoomyWidth = 1024;
constexpr int kLeftMinimumWidth = 330;
constexpr int kChartMinimumWidth = 360;
// The left column grows to its longest name and word, but leaves the chart
// this much of the screen.
constexpr int kRightReserve = kChartMinimumWidth + 60;
// The picture saved as PNG, whatever the window's size.
constexpr QSize kChartPictureSize(1200, 800);

void ShowMessage(const QString& text) { TellHistoryMessage(text); }

// Takes the bytes as UTF-8. Exception texts that are shown directly go through fromLocal8Bit
// instead.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Each kind of file (chart, summary, export) keeps its own last folder.
QString ChooseWithDialog(QWidget* parent, const QString& proposed, const QString& filter) {
    // The suffix is what follows the last dot, in lower case: a proposed "сводка.RTF" gives the
    // kind "history-rtf". Dots inside a learner's name therefore don't change the kind.
    const QString kind = QStringLiteral("history-") + QFileInfo(proposed).suffix().toLower();
    return ChooseSaveFile(parent, kind, proposed, filter);
}

QFont PixelFont(int pixels, bool bold = false) {
    QFont font(kFontFamily);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The cell has no owner until setItem hands it to the grid. The flags leave out ItemIsEditable, so
// it can be selected but not changed.
QTableWidgetItem* NewCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The upper end of the value axis, over all lines of the chart. Lessons without a value are
// skipped. A highest value of 80 gives 92; when there is no value above zero the answer is 1.0, so
// the range from 0 never collapses to nothing.
double AxisTop(const ProgressChart& chart) {
    double top = 0;
    for (const ProgressLine& line : chart.lines)
        for (const std::optional<double>& value : line.values)
            if (value) top = std::max(top, *value);
    return top > 0 ? top * 1.15 : 1.0;  // room for the point labels above the highest
}

// Builds a chart that belongs to the caller until a QChartView takes it. The axes and series pass
// to the chart through addAxis and addSeries, so deleting the chart deletes them too.
QChart* NewChart(const QString& exercise, const ProgressChart& progress, const TextSizes& sizes) {
    auto* chart = new QChart;
    chart->setTitle(exercise + QStringLiteral(": ") + Q(progress.title).toLower());
    chart->setTitleFont(PixelFont(sizes.chartTitle, true));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(PixelFont(sizes.axis));

    // Category number i is centred on x = i, which is why the series below use the lesson's index
    // as their x value.
    auto* lessonsAxis = new QBarCategoryAxis;
    for (const std::string& label : progress.lessonLabels) lessonsAxis->append(Q(label));
    lessonsAxis->setTitleText(QStringLiteral("Занятие"));
    auto* valueAxis = new QValueAxis;
    valueAxis->setTitleText(Q(progress.valueAxis));
    valueAxis->setLabelFormat(QStringLiteral("%g"));
    valueAxis->setRange(0, AxisTop(progress));
    // Works on the range already set, so it must follow setRange; it widens the range to round
    // tick values.
    valueAxis->applyNiceNumbers();
    for (QAbstractAxis* axis :
         {static_cast<QAbstractAxis*>(lessonsAxis), static_cast<QAbstractAxis*>(valueAxis)}) {
        axis->setTitleFont(PixelFont(sizes.axis, true));
        axis->setLabelsFont(PixelFont(sizes.axis));
    }
    chart->addAxis(lessonsAxis, Qt::AlignBottom);
    chart->addAxis(valueAxis, Qt::AlignLeft);

    for (const ProgressLine& line : progress.lines) {
        auto* series = new QLineSeries;
        series->setName(Q(line.name));
        // A missing value adds no point but keeps its place: values 10, none, 30 become the points
        // (0, 10) and (2, 30), and the line runs straight over lesson 1.
        for (size_t i = 0; i < line.values.size(); ++i)
            if (line.values[i]) series->append(static_cast<qreal>(i), *line.values[i]);
        series->setPointsVisible(true);
        series->setPointLabelsVisible(true);
        series->setPointLabelsFormat(QStringLiteral("@yPoint"));
        series->setPointLabelsFont(PixelFont(sizes.axis));
        chart->addSeries(series);
        QPen pen = series->pen();  // the theme's colour, given by addSeries
        pen.setWidth(3);
        series->setPen(pen);
        // A series can be attached only to axes of the chart it is already in, so this comes after
        // addAxis and addSeries. Without it the line would not follow the scale of the axes.
        series->attachAxis(lessonsAxis);
        series->attachAxis(valueAxis);
    }
    return chart;
}

}  // namespace

// The settings are read through settingsPath_, since the parameter has been moved from by then;
// this needs settingsPath_ to be declared before settings_ in the class.
THistoryForm::THistoryForm(const QString& archivePath, QWidget* parent, std::string settingsPath)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      archivePath_(archivePath),
      settingsPath_(std::move(settingsPath)),
      settings_(ReadArchiveSettings(settingsPath_)),
      chooseFile_([this](const QString& proposed, const QString& filter) {
          // The default chooser opens a real dialog over this window, until SetFileChooser puts
          // another in its place.
          return ChooseWithDialog(this, proposed, filter);
      }) {
    setObjectName(QStringLiteral("HistoryForm"));
    setWindowTitle(QStringLiteral("История занятий"));
    // Comes first because it sets compact_, which picks the font below, and leftWidest_, which
    // FitLeftColumn needs once the learners are loaded.
    FitScreen();
    setFont(PixelFont(compact_ ? kCompact.window : kRoomy.window));
    CreateControls();
    // Needs the finished controls. Guarded keeps an exception from leaving the constructor, so the
    // window still opens after a failed load.
    Guarded([this] { LoadLearners(); });
}

// The window takes 1200x760 or, in either direction, what the screen has if that is less. A width
// of exactly 1024 still counts as roomy.
void THistoryForm::FitScreen() {
    QSize size(1200, 760);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    // A window 1200 wide lets the left column grow to 780, one 800 wide to 380. The lower bound
    // matters: FitLeftColumn passes this to std::clamp, whose upper limit must not be below
    // kLeftMinimumWidth.
    leftWidest_ = std::max(kLeftMinimumWidth, size.width() - kRightReserve);
    compact_ = size.width() < kRoomyWidth;
    resize(size);
}

// Creates the widgets, lays them out and connects them last, so no slot runs while some of the
// controls don't exist yet.
void THistoryForm::CreateControls() {
    ListLearners = new QListWidget(this);
    GridLessons = new QTableWidget(0, 3, this);
    GridLessons->setHorizontalHeaderLabels(
        {QStringLiteral("Дата"), QStringLiteral("Упражнения"), QStringLiteral("Преподаватель")});
    GridLessons->verticalHeader()->hide();
    // The date and the teacher as wide as their texts and their headers, also
    // while no lesson is shown: the exercises take the rest.
    GridLessons->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call above, which sets the mode of every column and would undo this one.
    GridLessons->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    GridLessons->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridLessons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridLessons->setWordWrap(true);
    ComboExercise = new QComboBox(this);
    ComboChart = new QComboBox(this);
    ChartView = new QChartView(this);
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setMinimumSize(kChartMinimumWidth, 280);
    ListLearners->setMinimumWidth(kLeftMinimumWidth);
    GridLessons->setMinimumWidth(kLeftMinimumWidth);
    // The choosers may be narrower than their longest title; the list shows it whole.
    for (QComboBox* combo : {ComboExercise, ComboChart}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
    }
    LabelVoiceRange = new QLabel(this);
    LabelVoiceRange->setWordWrap(true);
    LabelPlace = new QLabel(this);
    LabelPlace->setWordWrap(true);
    BtnArchive = new QPushButton(QStringLiteral("Архив занятий…"), this);
    CheckAllLearners = new QCheckBox(QStringLiteral("Экспорт всех обучающихся"), this);
    BtnSaveChart = new QPushButton(QStringLiteral("Сохранить график…"), this);
    BtnPrintChart = new QPushButton(QStringLiteral("Печать графика…"), this);
    BtnSummary = new QPushButton(QStringLiteral("Сводка (RTF)…"), this);
    BtnCsv = new QPushButton(QStringLiteral("Экспорт CSV…"), this);
    BtnJson = new QPushButton(QStringLiteral("Экспорт JSON…"), this);
    BtnClose = new QPushButton(QStringLiteral("Закрыть"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(LabelPlace);
    left->addWidget(new QLabel(QStringLiteral("Обучающиеся"), this));
    left->addWidget(ListLearners, 1);
    left->addWidget(new QLabel(QStringLiteral("Занятия"), this));
    left->addWidget(GridLessons, 1);
    // One above the other, so a narrow screen leaves the chart its width.
    auto* choosers = new QGridLayout;
    choosers->addWidget(new QLabel(QStringLiteral("Упражнение"), this), 0, 0);
    choosers->addWidget(ComboExercise, 0, 1);
    choosers->addWidget(new QLabel(QStringLiteral("Показатель"), this), 1, 0);
    choosers->addWidget(ComboChart, 1, 1);
    choosers->setColumnStretch(1, 1);
    auto* chartPage = new QWidget(this);
    auto* right = new QVBoxLayout(chartPage);
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(choosers);
    right->addWidget(ChartView, 1);
    right->addWidget(LabelVoiceRange);
    // The panel calls chooseFile_ through this window at the moment of use. A chooser set later by
    // SetFileChooser therefore serves the panel too, which a copy made here would not.
    Recordings = new TRecordingsPanel(
        [this](const QString& proposed, const QString& filter) {
            return chooseFile_(proposed, filter);
        },
        this);
    Pages = new QTabWidget(this);
    Pages->setDocumentMode(true);
    Pages->addTab(chartPage, QStringLiteral("График"));
    Pages->addTab(Recordings, QStringLiteral("Записи"));
    // Needs both tabs in place, as it addresses them by their index: 0 is the chart, 1 the
    // recordings.
    ShowRecordingsPage();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addWidget(Pages, 3);
    // Two rows: the chart and the summary, then the exports; narrow screens keep them all.
    auto* chartButtons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BtnSaveChart, BtnPrintChart, BtnSummary})
        chartButtons->addWidget(w);
    chartButtons->addStretch(1);
    auto* exportButtons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BtnCsv, BtnJson, CheckAllLearners})
        exportButtons->addWidget(w);
    exportButtons->addStretch(1);
    exportButtons->addWidget(BtnArchive);
    exportButtons->addWidget(BtnClose);
    auto* buttons = new QVBoxLayout;
    buttons->addLayout(chartButtons);
    buttons->addLayout(exportButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // Turns a method into a slot that runs under Guarded. The returned lambda holds this and the
    // method pointer by value, because it outlives this function; the inner one may capture by
    // reference, since Guarded runs it before returning.
    const auto click = [this](void (THistoryForm::*action)()) {
        return [this, action] { Guarded([&] { (this->*action)(); }); };
    };
    // The same for slots that need the chosen index, which is -1 when nothing is chosen.
    const auto choose = [this](void (THistoryForm::*action)(int)) {
        return [this, action](int index) { Guarded([&] { (this->*action)(index); }); };
    };
    connect(ListLearners, &QListWidget::currentRowChanged, this,
            choose(&THistoryForm::ChooseLearner));
    connect(ComboExercise, &QComboBox::currentIndexChanged, this,
            choose(&THistoryForm::ChooseExercise));
    connect(ComboChart, &QComboBox::currentIndexChanged, this, choose(&THistoryForm::ChooseChart));
    connect(BtnSaveChart, &QPushButton::clicked, this, click(&THistoryForm::SaveChartClick));
    connect(BtnPrintChart, &QPushButton::clicked, this, click(&THistoryForm::PrintChartClick));
    connect(BtnSummary, &QPushButton::clicked, this, click(&THistoryForm::SaveSummaryClick));
    connect(BtnCsv, &QPushButton::clicked, this, click(&THistoryForm::ExportCsvClick));
    connect(BtnJson, &QPushButton::clicked, this, click(&THistoryForm::ExportJsonClick));
    connect(BtnArchive, &QPushButton::clicked, this, click(&THistoryForm::ArchiveSettingsClick));
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void THistoryForm::SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

// Only the pointer is kept, and the summary reads through it later, so the source must outlive
// this window. Null is allowed and hides the recordings page.
void THistoryForm::SetRecordingSource(KeptRecordingSource* source) {
    recordingSource_ = source;
    ShowRecordingsPage();
    Guarded([this] { Recordings->SetSource(recordingSource_); });
}

// Without a source only the chart page is left, so the tab bar goes as well. The index is set back
// to 0 so that a recordings page open at that moment doesn't stay the current one.
void THistoryForm::ShowRecordingsPage() {
    const bool shown = recordingSource_ != nullptr;
    Pages->setTabVisible(1, shown);
    Pages->tabBar()->setVisible(shown);
    if (!shown) Pages->setCurrentIndex(0);
}

// Opens the archive at the first call and keeps it for the later ones. Null means that opening
// failed and the teacher has been told; the next call tries again. The pointer leads into
// archive_, so it must not be used after TellUnreadable or a change of settings has reset that.
LessonArchive* THistoryForm::Archive() {
    if (!archive_) {
        try {
            archive_ =
                OpenChosenArchive(settings_, archivePath_.toStdString(), ArchiveUse::Writing);
        } catch (const std::exception& e) {
            TellUnreadable(e);
        }
    }
    return archive_ ? &*archive_ : nullptr;
}

void THistoryForm::TellUnreadable(const std::exception& failure) {
    archive_.reset();  // a server that went away is asked again next time
    ShowMessage(QStringLiteral("Не удалось прочитать архив занятий ") +
                Q(ArchivePlace(settings_, QDir::toNativeSeparators(archivePath_).toStdString())) +
                QStringLiteral(": ") +
                Q(ArchiveFailureText(failure, LessonArchive::kBusyTimeoutMs)) +
                QStringLiteral("."));
}

// Runs at the start and again when the archive settings change. A failed read leaves learners_
// empty, so the list then shows the same line as an empty archive, after the message about the
// failure.
void THistoryForm::LoadLearners() {
    learners_.clear();
    // On a reload this drops the current row, and the signal runs ChooseLearner with -1, which
    // empties the lessons and charts of the previous archive. learners_ is cleared before it, so
    // no old entry can be matched.
    ListLearners->clear();
    ListLearners->setEnabled(true);
    LabelPlace->setText(settings_.onServer
                            ? QStringLiteral("Архив центра: ") + Q(ServerName(settings_.server))
                            : QStringLiteral("Архив этого компьютера"));
    if (LessonArchive* archive = Archive()) {
        try {
            learners_ = archive->Learners();
        } catch (const std::exception& e) {
            TellUnreadable(e);
        }
    }
    // Items are added in the order of learners_, so a list row is also the index of its learner;
    // ChooseLearner and ChosenLearner rely on this. A blank name with 3 lessons shows as "(без
    // имени) — 3".
    for (const LearnerEntry& learner : learners_) {
        const QString name = Q(learner.name).trimmed();
        ListLearners->addItem((name.isEmpty() ? QStringLiteral("(без имени)") : name) +
                              QStringLiteral(" — %1").arg(learner.lessons));
    }
    // The line added here takes row 0 although learners_ is empty. That is why the other methods
    // compare a row with learners_.size() and not with the item count.
    if (learners_.empty()) {
        ListLearners->addItem(QStringLiteral("В архиве пока нет занятий"));
        ListLearners->setEnabled(false);
        return;
    }
    FitLeftColumn();
    // The change of row fires currentRowChanged, which runs ChooseLearner and through it fills the
    // rest of the window.
    ListLearners->setCurrentRow(0);
}

// The width in pixels of the widest piece between white space; a comma counts with the word before
// it. An empty list gives 0.
int THistoryForm::WidestWord(const QStringList& texts, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& text : texts)
        for (const QString& word :
             text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// Sets one minimum width for the learner list and the lesson grid, from the longest learner line
// and the width the three grid columns need. It reads the items of all three columns without a
// null check, so each row must be completely filled before the call.
void THistoryForm::FitLeftColumn() {
    constexpr int kPadding = 16;  // item margins and frame
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int names = 0;
    for (int row = 0; row < ListLearners->count(); ++row)
        names = std::max(
            names, ListLearners->fontMetrics().horizontalAdvance(ListLearners->item(row)->text()));
    // The exercises wrap at spaces: their longest word, with the date and the
    // teacher as wide as they need.
    QStringList exercises{GridLessons->horizontalHeaderItem(1)->text()};
    for (int row = 0; row < GridLessons->rowCount(); ++row)
        exercises << GridLessons->item(row, 1)->text();
    const QHeaderView* header = GridLessons->horizontalHeader();
    int lessons = WidestWord(exercises, GridLessons->fontMetrics()) + kPadding;
    // The teacher's cell may hold the workstation on a second line, so the lines are measured one
    // by one; measured as a whole, the two would add up.
    for (const int column : {0, 2}) {
        int cells = 0;
        for (int row = 0; row < GridLessons->rowCount(); ++row)
            for (const QString& line : GridLessons->item(row, column)->text().split('\n'))
                cells = std::max(cells, GridLessons->fontMetrics().horizontalAdvance(line));
        // The header's own width is the floor, which keeps the columns readable while the grid is
        // empty.
        lessons += std::max(header->sectionSizeHint(column), cells + kPadding);
    }
    // If the widest word takes 90, the date 100 and the teacher 150, the lessons need 106 + 116 +
    // 166 = 388. With the padding and a scroll bar of 16 that makes 420, which a window 800 wide
    // cuts to 380.
    const int wanted = std::max(names, lessons) + kPadding + scrollBar;
    const int width = std::clamp(wanted, kLeftMinimumWidth, leftWidest_);
    ListLearners->setMinimumWidth(width);
    GridLessons->setMinimumWidth(width);
}

// A row outside learners_, such as -1 or the line for an empty archive, leaves lessons_ empty, and
// so does a failed read. ShowLessons runs in either case, so the grid doesn't keep the previous
// learner's lessons.
void THistoryForm::ChooseLearner(int row) {
    lessons_.clear();
    if (row >= 0 && row < static_cast<int>(learners_.size())) {
        if (LessonArchive* archive = Archive()) {
            try {
                lessons_ = archive->Lessons(learners_[row].key);
            } catch (const std::exception& e) {
                TellUnreadable(e);
            }
        }
    }
    ShowLessons();
    const bool known = row >= 0 && row < static_cast<int>(learners_.size());
    // With no learner chosen the panel gets an empty key and an empty name. The list's current row
    // has already changed when its signal arrives, so ChosenLearner answers the new name.
    Recordings->ShowLearner(known ? learners_[row].key : std::string(), ChosenLearner());
}

// Fills the grid from lessons_, then the voice range line, then the exercise chooser, and ends by
// choosing the first exercise, which draws its first chart.
void THistoryForm::ShowLessons() {
    GridLessons->setRowCount(0);
    for (const ArchivedLesson& lesson : lessons_) {
        const int row = GridLessons->rowCount();
        GridLessons->insertRow(row);
        QStringList exercises;
        // A list of just this lesson limits the names to its own exercises; the chooser below asks
        // the same function about all lessons.
        for (const std::string& exercise : ExercisesOf({lesson})) exercises << Q(exercise);
        GridLessons->setItem(row, 0, NewCell(DisplayDate(lesson.dateTime)));
        GridLessons->setItem(row, 1, NewCell(exercises.join(QStringLiteral(", "))));
        // The workstation under the teacher, so the exercises keep their width.
        GridLessons->setItem(
            row, 2,
            NewCell(lesson.workstation.empty()
                        ? Q(lesson.teacher)
                        : Q(lesson.teacher) + QStringLiteral("\n") + Q(lesson.workstation)));
    }
    FitLeftColumn();
    // Heights are taken from the cell texts, so this waits until the rows are filled; a teacher
    // with a workstation needs two lines.
    GridLessons->resizeRowsToContents();
    LabelVoiceRange->setText(Q(LastVoiceRangeText(lessons_)));
    LabelVoiceRange->setVisible(!LabelVoiceRange->text().isEmpty());
    // The first item added to an empty combo box becomes current and would fire ChooseExercise
    // while the list is still being filled. The block lasts to the end of the method, and the
    // direct call below does the work once.
    const QSignalBlocker block(ComboExercise);
    ComboExercise->clear();
    for (const std::string& exercise : ExercisesOf(lessons_)) ComboExercise->addItem(Q(exercise));
    ChooseExercise(ComboExercise->count() > 0 ? 0 : -1);
}

// Index -1 means there is no exercise and leaves charts_ empty. Otherwise charts_ and the items of
// ComboChart are filled in the same order, so an index in the one is valid in the other.
void THistoryForm::ChooseExercise(int index) {
    charts_.clear();
    if (index >= 0)
        charts_ = ProgressCharts(lessons_, ComboExercise->itemText(index).toStdString());
    const QSignalBlocker block(ComboChart);
    ComboChart->clear();
    for (const ProgressChart& chart : charts_) ComboChart->addItem(Q(chart.title));
    ChooseChart(charts_.empty() ? -1 : 0);
}

// An index outside charts_ shows an empty chart: without a title when there are no lessons at all,
// with an explanation when the exercise has no measures.
void THistoryForm::ChooseChart(int index) {
    QChart* previous = ChartView->chart();
    if (index >= 0 && index < static_cast<int>(charts_.size())) {
        ChartView->setChart(
            NewChart(ComboExercise->currentText(), charts_[index], compact_ ? kCompact : kRoomy));
    } else {
        auto* empty = new QChart;
        empty->setTitle(lessons_.empty() ? QString()
                                         : QStringLiteral("У этого упражнения нет показателей"));
        empty->setTitleFont(PixelFont(compact_ ? kCompact.chartTitle : kRoomy.chartTitle));
        ChartView->setChart(empty);
    }
    delete previous;  // the view gives up the chart it showed before
    // The chart buttons depend on charts_, the summary only on lessons_, so an exercise without
    // measures still allows a summary.
    const bool drawn = !charts_.empty();
    BtnSaveChart->setEnabled(drawn);
    BtnPrintChart->setEnabled(drawn);
    BtnSummary->setEnabled(!lessons_.empty());
}

// Empty when no learner is chosen. simplified() trims the name and turns inner line breaks and
// runs of spaces into single spaces, as it goes into file names and chart titles.
QString THistoryForm::ChosenLearner() const {
    const int row = ListLearners->currentRow();
    return row >= 0 && row < static_cast<int>(learners_.size())
               ? Q(learners_[row].name).simplified()
               : QString();
}

// The summary is proposed as the learner's name, a space and "сводка.rtf", or as plain
// "сводка.rtf" when there is no name.
QString THistoryForm::ProposedName(const QString& what, const QString& ending) const {
    const QString learner = ChosenLearner();
    return (learner.isEmpty() ? what : learner + QLatin1Char(' ') + what) + ending;
}

QString THistoryForm::ChartPictureSubject() const {
    const QString learner = ChosenLearner();
    const QString exercise = ComboExercise->currentText();
    return learner.isEmpty() ? exercise : learner + QStringLiteral(" — ") + exercise;
}

void THistoryForm::WriteOrTell(const QString& path, const std::string& bytes) {
    if (!WriteWholeFile(QFile::encodeName(path).toStdString(), bytes)) TellNotWritten(path);
}

void THistoryForm::SaveChartClick() {
    const QString path =
        chooseFile_(ProposedName(ComboExercise->currentText(), QStringLiteral(".png")),
                    QStringLiteral("Рисунок PNG (*.png)"));
    // The second test guards the access to charts_ below: with no chart the chooser's index is -1.
    if (path.isEmpty() || ComboChart->currentIndex() < 0) return;
    // A view of its own, so the picture has its size whatever the window's.
    // A picture that leaves the window (a parent's report) says whose it is.
    QChartView picture(
        NewChart(ChartPictureSubject(), charts_[ComboChart->currentIndex()], kRoomy));
    picture.setRenderHint(QPainter::Antialiasing);
    // The size is fixed and the text sizes are the roomy ones even in a compact window, so the
    // picture doesn't depend on the screen. The view is never shown; grab() renders it off screen,
    // and it deletes its chart at the end of the method.
    picture.resize(kChartPictureSize);
    const QByteArray png = PngBytes(picture.grab().toImage());
    // Stops here when no PNG could be made, so that the chosen file isn't overwritten with
    // nothing.
    if (png.isEmpty()) {
        TellNotWritten(path);
        return;
    }
    WriteOrTell(path, png.toStdString());
}

// Draws the chart as it stands in the window, scaled to the page with its proportions kept. The
// painter's destructor finishes the drawing when the method returns.
void THistoryForm::PaintChart(QPagedPaintDevice& device) {
    QPainter painter(&device);
    ChartView->render(&painter);
}

void THistoryForm::PrintChartClick() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so landscape is only the starting value and the dialog can
    // still change it.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) PaintChart(printer);
}

void THistoryForm::SaveSummaryClick() {
    if (lessons_.empty()) return;
    const QString path = chooseFile_(ProposedName(QStringLiteral("сводка"), QStringLiteral(".rtf")),
                                     QStringLiteral("Файл отчёта (*.rtf)"));
    if (path.isEmpty()) return;
    // The first ten characters of the ISO text are the date alone; it is parsed as yyyy-MM-dd and
    // written into the summary as dd.MM.yyyy.
    const QDate today =
        QDate::fromString(Q(platform::IsoDateTime(platform::Now()).substr(0, 10)), Qt::ISODate);
    const std::string text =
        BuildProgressSummary(lessons_, today.toString(QStringLiteral("dd.MM.yyyy")).toStdString(),
                             RecordingsForSummary());
    if (!WriteReportFile(QFile::encodeName(path).toStdString(), text)) TellNotWritten(path);
}

// Returns an empty result without a source or a chosen learner. A failed read is told and also
// gives an empty result, so the summary is written in either case.
SummaryRecordings THistoryForm::RecordingsForSummary() {
    const int row = ListLearners->currentRow();
    if (!recordingSource_ || row < 0 || row >= static_cast<int>(learners_.size())) return {};
    try {
        return SummaryRecordingsOf(*recordingSource_, learners_[row].key, lessons_);
    } catch (const std::exception& failure) {
        // The summary is still worth having without them.
        ShowMessage(QStringLiteral("Записи голоса не вошли в сводку: ") +
                    QString::fromLocal8Bit(failure.what()).left(200));
        return {};
    }
}

// With the box unchecked this is a copy of the lessons in the grid, without a new read. With it
// checked the archive is read afresh, and lessons_ stays as the grid shows it.
std::vector<ArchivedLesson> THistoryForm::ExportedLessons() {
    if (!CheckAllLearners->isChecked()) return lessons_;
    LessonArchive* archive = Archive();
    if (!archive) return {};
    try {
        return archive->Lessons("");
    } catch (const std::exception& e) {
        TellUnreadable(e);
        return {};
    }
}

void THistoryForm::ArchiveSettingsClick() {
    TArchiveSettingsForm form(settingsPath_, archivePath_.toStdString(), this);
    if (form.exec() != QDialog::Accepted) return;
    settings_ = ReadArchiveSettings(settingsPath_);
    // Must come before LoadLearners: Archive() would otherwise hand back the archive opened with
    // the previous settings.
    archive_.reset();
    LoadLearners();
}

// The common path of both exports; they differ in ending, filter and the function that turns
// lessons into text. The file is chosen first, so a cancelled dialog costs no read of the archive.
// An export of all learners leaves the learner's name out of the proposed file name.
void THistoryForm::Export(const QString& ending, const QString& filter,
                          std::string (*build)(const std::vector<ArchivedLesson>&)) {
    const QString what = QStringLiteral("архив занятий");
    const QString path = chooseFile_(
        CheckAllLearners->isChecked() ? what + ending : ProposedName(what, ending), filter);
    if (path.isEmpty()) return;
    WriteOrTell(path, build(ExportedLessons()));
}

void THistoryForm::ExportCsvClick() {
    Export(QStringLiteral(".csv"), QStringLiteral("Таблица CSV (*.csv)"), ArchiveCsv);
}

void THistoryForm::ExportJsonClick() {
    Export(QStringLiteral(".json"), QStringLiteral("Данные JSON (*.json)"), ArchiveJson);
}

// Keys the help doesn't take go on to QDialog, which closes the window on Esc.
void THistoryForm::keyPressEvent(QKeyEvent* event) {
    if (!ShowHelpOnF1(*event)) QDialog::keyPressEvent(event);
}

}  // namespace report

/*
 * The main window of a lesson report: header fields, a grid of results read from the database, and
 * buttons that save, archive or browse lessons. Each application activation runs LoadGrid, which
 * appends the records that came since. A click in a row's last column opens Form2 on its note, and
 * SaveNote writes it back by the id kept in rowIds. Typing in the header or the note rewrites a
 * draft file that closeEvent removes, so a draft found at start means the last run ended
 * abnormally. Saving reads the records afresh, writes the RTF, archives the lesson and closes the
 * window.
 */
#include "Form1.h"

#include <SQLiteCpp/Exception.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "Form2.h"
#include "GridLayout.h"
#include "HistoryForm.h"
#include "LessonArchiving.h"
#include "LessonStoreRecordings.h"
#include "ReportCellDelegate.h"
#include "ReportDatabase.h"
#include "ReportHelp.h"
#include "ReportRecordings.h"
#include "ReportRtf.h"
#include "SaveFolders.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageService.h"

namespace report {
namespace {

constexpr const char* kProgramTitle = "sessreport";
constexpr const char* kHeaderFileName = "temp_data.txt";
const QString kDatabaseError = QStringLiteral("Ошибка работы с БД");
const QString kEditButtonText = QStringLiteral("Редактировать");
// Metric-compatible with the Windows fonts the layout was made for.
const QString kFontFamily = QStringLiteral("Liberation Sans");
// Inclusive: a screen 800 pixels wide gets the narrow layout, one of 801 the normal one.
constexpr int kNarrowWindowWidth = 800;
constexpr int kFontPixels = 21;
constexpr int kNarrowFontPixels = 14;
constexpr int kNarrowHeaderHeight = 138;
constexpr int kButtonColumnWidth = 170;
constexpr int kNarrowButtonColumnWidth = 120;
// Used right after a fill; a resize lays the columns out with buttonColumnWidth instead, 170 or
// 120 depending on the screen.
constexpr int kLoadedButtonColumnWidth = 180;
constexpr int kRowPadding = 12;
constexpr int kColumnCount = 5;
// Handed to StretchColumns as the columns to leave alone; the results and the notes are the two
// not listed.
const std::vector<int> kFixedColumns = {kTitleColumn, kTimeColumn, kButtonColumn};

void ShowMessage(const QString& text) {
    platform::ShowMessageBox(kProgramTitle, text.toStdString());
}

// Dates count days from 1899-12-30, as the clock does.
QDate Today() {
    // The fraction is the time of day and is cut off: 2.75 becomes day 2.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(platform::Now())));
}

// The short date format of the Russian system the report is written for.
QString ShortDate(const QDate& date) {
    return QLocale(QLocale::Russian, QLocale::Russia).toString(date, QLocale::ShortFormat);
}

QString ChooseWithDialog(QWidget* parent, const QString& proposedName) {
    return ChooseSaveFile(parent, QStringLiteral("report"), proposedName,
                          QStringLiteral("Файл отчёта (*.rtf)"));
}

// The dialog's filter names RTF files; a name typed without the ending
// would leave a file that no word processor opens by name.
QString WithRtfEnding(const QString& path) {
    // The case of the ending does not matter: "a.RTF" stays as it is, "a" becomes "a.rtf" and
    // "a.txt" becomes "a.txt.rtf".
    return path.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)
               ? path
               : path + QStringLiteral(".rtf");
}

bool IsNarrowScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen known the normal, wide layout is used.
    return screen != nullptr && screen->geometry().width() <= kNarrowWindowWidth;
}

QTableWidgetItem* NewCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Without Qt::ItemIsEditable a cell can be selected but not typed into; its text changes only
    // through setText.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

// Builds the window in an order that matters: the bar, header and grid must exist before the
// layout takes them and before LoadHeaderFields fills the edits. The draft of the last run is read
// while nothing has yet written a new one over it.
TForm1::TForm1(const QString& programDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      archiveBusyTimeoutMs(LessonArchive::kBusyTimeoutMs),
      programDir_(programDir),
      chooseFile_([this](const QString& proposed) { return ChooseWithDialog(this, proposed); }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Отчёт"));
    QFont windowFont = font();
    windowFont.setFamily(kFontFamily);
    setFont(windowFont);

    const bool narrow = IsNarrowScreen();
    const int fontPixels = narrow ? kNarrowFontPixels : kFontPixels;
    buttonColumnWidth = narrow ? kNarrowButtonColumnWidth : kButtonColumnWidth;

    CreateTopBar();
    // The buttons are already children of the panel, so the font set on it reaches them too.
    QFont barFont = Panel1->font();
    barFont.setPixelSize(fontPixels);
    Panel1->setFont(barFont);
    CreateHeaderBlock(fontPixels, narrow);
    CreateGrid(fontPixels);
    pb = new QProgressBar(this);
    pb->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel3);
    layout->addWidget(sg, 1);
    layout->addWidget(pb);

    TimerOpenKeyBoard = new QTimer(this);
    // The keyboard opens just after the focus event has been handled, and a FocusOut that comes
    // before the timer fires cancels it.
    TimerOpenKeyBoard->setInterval(1);
    TimerOpenKeyBoard->setSingleShot(true);
    connect(TimerOpenKeyBoard, &QTimer::timeout, this, &TForm1::TimerOpenKeyBoardTimer);

    Form2 = new TForm2(keyboard_, this);
    connect(Form2, &TForm2::noteSaved, this, &TForm1::SaveNote);
    connect(Form2->Memo1, &QPlainTextEdit::textChanged, this, &TForm1::SaveDraft);
    leftDraft_ =
        ReadReportDraft(InProgramFolder(QString::fromLatin1(kDraftFileName)).toStdString());
    // Anything but Yes, closing the box included, counts as a refusal. SetQuestion replaces this
    // default.
    ask_ = [](const QString& question) {
        return QMessageBox::question(nullptr, QString::fromLatin1(kProgramTitle), question) ==
               QMessageBox::Yes;
    };

    // Counted from 1, so the grid's row is noteRow - 1; it names a row only while noteRowShown_ is
    // set.
    noteRow = 1;
    LoadHeaderFields();
    Label_datatime->setText(Today().toString(QStringLiteral("dd.MM.yyyy")));

    // Coming back to the front is when new records are looked for.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) {
                    ApplicationProperties1Activate();
                }
            });
}

// Left to its parent, the child editor would be deleted by QWidget's destructor, after this
// class's own members are gone.
TForm1::~TForm1() {
    // The editor holds the keyboard by reference; it goes first.
    delete Form2;
}

void TForm1::CreateTopBar() {
    Panel1 = new QWidget(this);
    BitBtn_SaveAndExit =
        new QPushButton(QStringLiteral("Сохранить отчет и завершить занятие"), Panel1);
    BitBtn_Edit2 = new QPushButton(QStringLiteral("Сохранить результаты"), Panel1);
    BitBtn_EditHeader = new QPushButton(QStringLiteral("Редактировать общие поля"), Panel1);
    BitBtn_New = new QPushButton(QStringLiteral("Новый отчёт"), Panel1);
    BitBtn_History = new QPushButton(QStringLiteral("История занятий"), Panel1);
    // Full screen without a window manager there is no title bar to close it by.
    BitBtn_Close = new QPushButton(QStringLiteral("Закрыть"), Panel1);
    BitBtn_Close->setToolTip(QStringLiteral("Закрыть отчёт (Esc)"));
    BitBtn_EditHeader->hide();
    BitBtn_New->hide();  // lies outside the bar's visible area

    auto* bar = new QHBoxLayout(Panel1);
    bar->addWidget(BitBtn_SaveAndExit);
    bar->addWidget(BitBtn_Edit2);
    bar->addWidget(BitBtn_EditHeader);
    bar->addWidget(BitBtn_New);
    bar->addStretch(1);
    bar->addWidget(BitBtn_History);
    bar->addWidget(BitBtn_Close);

    connect(BitBtn_SaveAndExit, &QPushButton::clicked, this, &TForm1::BitBtn_SaveAndExitClick);
    connect(BitBtn_Edit2, &QPushButton::clicked, this, &TForm1::BitBtn_Edit2Click);
    connect(BitBtn_EditHeader, &QPushButton::clicked, this, &TForm1::BitBtn_EditHeaderClick);
    connect(BitBtn_New, &QPushButton::clicked, this, &TForm1::BitBtn_NewClick);
    connect(BitBtn_History, &QPushButton::clicked, this, &TForm1::BitBtn_HistoryClick);
    connect(BitBtn_Close, &QPushButton::clicked, this, &TForm1::BitBtn_CloseClick);
}

void TForm1::CreateHeaderBlock(int fontPixels, bool narrow) {
    Panel3 = new QWidget(this);
    QFont font = Panel3->font();
    font.setPixelSize(fontPixels);
    Panel3->setFont(font);
    if (narrow) {
        Panel3->setFixedHeight(kNarrowHeaderHeight);
    }

    Label_datatime = new QLabel(Panel3);
    Edit_obuch = new QLineEdit(Panel3);
    Edit_groop = new QLineEdit(Panel3);
    Edit_teacher = new QLineEdit(Panel3);

    auto* grid = new QGridLayout(Panel3);
    // The order of the pairs is the order of the rows, counted from 0, with the caption in column
    // 0 and its field in column 1.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Дата занятия", Label_datatime},
        {"Обучающийся", Edit_obuch},
        {"Класс/Группа", Edit_groop},
        {"Преподаватель", Edit_teacher},
    };
    int row = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), Panel3), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    for (QLineEdit* edit : {Edit_obuch, Edit_groop, Edit_teacher}) {
        // The filter watches the focus of these fields to open and hide the touch keyboard.
        edit->installEventFilter(this);
        // textEdited is emitted for the user's typing and not for setText, so code that fills the
        // fields calls SaveHeaderFields itself, as RestoreDraft and StartWithLearner do.
        connect(edit, &QLineEdit::textEdited, this, &TForm1::SaveHeaderFields);
    }
}

void TForm1::CreateGrid(int fontPixels) {
    sg = new QTableWidget(0, kColumnCount, this);
    QFont font = sg->font();
    font.setPixelSize(fontPixels);
    sg->setFont(font);
    sg->horizontalHeader()->setFont(font);
    sg->setHorizontalHeaderLabels({QStringLiteral(" Упражнение "), QStringLiteral(" Время (мин.)"),
                                   QStringLiteral(" Результаты "), QStringLiteral(" Примечания "),
                                   QString()});
    sg->verticalHeader()->hide();
    // One line of text plus the padding: a font 25 pixels high gives rows of 37.
    sg->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + kRowPadding);
    sg->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sg->horizontalHeader()->setStretchLastSection(true);
    sg->horizontalHeader()->setHighlightSections(false);
    sg->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg->setSelectionMode(QAbstractItemView::SingleSelection);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->setWordWrap(true);
    // A table does not own its delegate; with the table as parent it is deleted together with it.
    sg->setItemDelegate(new ReportCellDelegate(sg));
    sg->installEventFilter(this);
    connect(sg, &QTableWidget::cellClicked, this, &TForm1::sgClick);
}

void TForm1::ShowFullScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Full screen is taken on the screen the window is on, so it is moved to the primary one
        // first.
        setGeometry(screen->geometry());
    }
    showFullScreen();
}

void TForm1::SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

void TForm1::SetQuestion(Question ask) { ask_ = std::move(ask); }

// The form keeps the bare pointer and never deletes it, so the source must outlive the form.
// Without one, saving reads the lesson's own store and the history window uses the archive's
// recordings.
void TForm1::SetRecordingSource(KeptRecordingSource* source) { recordings_ = source; }

// Offers the draft once: the exchange empties leftDraft_, so a second call does nothing. When
// accepted, the header fields are filled and saved at once, while an unsaved note may have to wait
// until its row is in the grid.
void TForm1::RestoreDraft() {
    const std::optional<ReportDraft> draft = std::exchange(leftDraft_, std::nullopt);
    if (!draft) return;
    if (!ask_(QStringLiteral("Программа отчёта в прошлый раз завершилась аварийно. "
                             "Восстановить введённые тогда поля отчёта и несохранённое "
                             "примечание?"))) {
        QFile::remove(InProgramFolder(QString::fromLatin1(kDraftFileName)));
        return;
    }
    Edit_obuch->setText(QString::fromStdString(draft->learner));
    Edit_groop->setText(QString::fromStdString(draft->group));
    Edit_teacher->setText(QString::fromStdString(draft->teacher));
    SaveHeaderFields();
    if (draft->noteId) {
        // The rows may not be loaded yet; the note then stays in draftNote_ and LoadGrid tries
        // again after its fill.
        draftNote_ = draft;
        OpenDraftNote();
    }
}

// Writes the header fields and, while the editor is open on a known row, the note being typed. The
// note is stored with the record's id rather than the row number, so it can find its row in a grid
// filled anew.
void TForm1::SaveDraft() {
    ReportDraft draft{Edit_obuch->text().toStdString(),
                      Edit_groop->text().toStdString(),
                      Edit_teacher->text().toStdString(),
                      std::nullopt,
                      {}};
    const int row = noteRow - 1;
    // The ids are checked as well as the flag, since a rebuilt grid may have fewer rows than when
    // the editor was opened.
    if (Form2->isVisible() && noteRowShown_ && row >= 0 && row < static_cast<int>(rowIds.size())) {
        draft.noteId = rowIds[row];
        draft.note = Form2->Note().toStdString();
    }
    WriteReportDraft(InProgramFolder(QString::fromLatin1(kDraftFileName)).toStdString(), draft);
}

// Opens the editor on the restored note once its record is in the grid. If no row has that id,
// draftNote_ is kept and the next LoadGrid looks again.
void TForm1::OpenDraftNote() {
    if (!draftNote_) return;
    // Both bounds are needed: during a fill rowIds already has its full size while the rows are
    // still being added.
    for (int row = 0; row < sg->rowCount() && row < static_cast<int>(rowIds.size()); ++row) {
        if (rowIds[row] != *draftNote_->noteId) continue;
        // The click puts the grid's saved note in the editor and sets noteRow; the draft's text
        // must come after it, or it would be overwritten.
        sgClick(row, kButtonColumn);
        Form2->SetNote(QString::fromStdString(draftNote_->note));
        draftNote_.reset();
        return;
    }
}

QString TForm1::InProgramFolder(const QString& name) const {
    return QDir(programDir_).filePath(name);
}

// Brings the grid in line with the database, adding only what is missing where it can. What to do
// is decided by comparing the number of rows shown with the number of records, so rows already
// shown are not read again unless reloadAll is set.
void TForm1::LoadGrid() {
    // Pending events run while rows are added; an activation among them must
    // not start a second fill of the same rows.
    if (loading_ || closing_) {
        return;
    }
    const QString databasePath = InProgramFolder(QString::fromLatin1(ReportDatabase::kFileName));
    if (!QFileInfo::exists(databasePath)) {
        ShowMessage(QStringLiteral("Файл времменной БД не найден:\r\n") +
                    QDir::toNativeSeparators(databasePath));
        close();
        return;
    }
    std::vector<StatRecord> records;
    try {
        records = ReportDatabase(databasePath.toStdString()).ReadAllRecords();
    } catch (const SQLite::Exception&) {
        ShowMessage(kDatabaseError);
        return;
    }

    const int n = static_cast<int>(records.size());
    // One more than the rows shown. With 3 rows and 5 records g is 4, so filling starts at index
    // 3; with 5 and 5 g is 6, which equals n + 1, and nothing is added or laid out; with 5 rows
    // and 2 records the grid is cleared and filled from 0.
    const int g = sg->rowCount() + 1;
    // The bar follows the record's index, so 5 records run from 0 to 4; the maximum is held at 0
    // for an empty table.
    pb->setRange(0, std::max(0, n - 1));
    pb->setValue(0);

    int start = 0;
    bool relayout = true;
    if (g - 1 < n) {
        start = g - 1;
    } else if (g == n + 1 && n > 0) {
        start = n;
        relayout = false;
    } else {
        // Rows were removed elsewhere: what is shown no longer matches the
        // ids, so the grid starts afresh.
        ClearRows();
    }
    // Overrides the choice above: after the table was emptied, equal counts would not mean equal
    // records.
    if (reloadAll) {
        reloadAll = false;
        ClearRows();
        start = 0;
        relayout = true;
    }

    loading_ = true;
    // Sized before the loop because AppendRecord writes the id by index.
    rowIds.resize(n);
    // No repaint for each added row; the grid is painted again once the columns have their widths.
    sg->setUpdatesEnabled(false);
    for (int index = start; index < n && !closing_; ++index) {
        AppendRecord(index, records[index]);
        pb->setValue(index);
        // Keeps the window responsive during a long fill. A close handled here sets closing_,
        // which ends the loop after the current row.
        QCoreApplication::processEvents();
    }
    if (relayout) {
        LayoutColumns(kLoadedButtonColumnWidth);
    }
    sg->setUpdatesEnabled(true);
    pb->hide();
    loading_ = false;
    // After loading_ is cleared and the rows are there, a restored note can find its record.
    OpenDraftNote();
}

// Also cuts the tie between an open editor and its row, so that SaveNote cannot put the text in
// whatever record takes that place later.
void TForm1::ClearRows() {
    sg->setRowCount(0);
    noteRowShown_ = false;
}

// Adds one record as the last row. LoadGrid starts at the number of rows shown, so index and the
// new row are the same number, and rowIds[row] is the record behind the row.
void TForm1::AppendRecord(int index, const StatRecord& record) {
    const int row = sg->rowCount();
    sg->insertRow(row);
    rowIds[index] = record.id;
    sg->setItem(
        row, kTitleColumn,
        NewCell(TitleCellText(QString::fromStdString(record.exerciseText), record.control)));
    sg->setItem(row, kTimeColumn, NewCell(QString::fromStdString(record.timer)));
    sg->setItem(row, kResultsColumn, NewCell(QString::fromStdString(record.fullText)));
    sg->setItem(row, kNoteColumn, NewCell(QString::fromStdString(record.note)));
    sg->setItem(row, kButtonColumn, NewCell(kEditButtonText));
}

void TForm1::LayoutColumns(int buttonWidth) {
    // The widths are laid out with the button column at its own width; then
    // it takes the room kept free at the right edge too (shrinking again when
    // a scroll bar comes), so the header row runs to the grid's edge.
    sg->horizontalHeader()->setStretchLastSection(false);
    // Widths come before heights, because a row's height depends on how its text wraps in the
    // column.
    sg->resizeColumnsToContents();
    AutoRowHeights();
    sg->setColumnWidth(kButtonColumn, buttonWidth);
    StretchColumns(kFixedColumns);
    sg->horizontalHeader()->setStretchLastSection(true);
    // Stretching narrows the text columns; their rows grow to the wrapped text.
    AutoRowHeights();
}

// The qualifier is needed: inside the class the bare name finds this member, not the free
// function.
void TForm1::AutoRowHeights() { report::AutoRowHeights(*sg); }

void TForm1::StretchColumns(const std::vector<int>& fixedColumns) {
    report::StretchColumns(*sg, fixedColumns);
}

void TForm1::FormResize() { LayoutColumns(buttonColumnWidth); }

// Reads the three fields, one to a line, in the order SaveHeaderFields writes them. They are
// cleared first, so a file that cannot be read leaves them empty; a missing file is no error and
// shows no message.
void TForm1::LoadHeaderFields() {
    for (QLineEdit* edit : {Edit_obuch, Edit_groop, Edit_teacher}) {
        edit->clear();
    }
    QFile file(InProgramFolder(QString::fromLatin1(kHeaderFileName)));
    QStringList lines;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            ShowMessage(QStringLiteral("Не удалось прочитать файл ") +
                        QDir::toNativeSeparators(file.fileName()));
            return;
        }
        lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }
    for (QString& line : lines) {
        // Splitting at the line feed leaves the carriage return of a Windows line ending on the
        // text, where it would become part of the name.
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    // A file cut short leaves the missing fields empty.
    while (lines.size() < 3) {
        lines.append(QString());
    }
    // The final line feed written by SaveHeaderFields gives a fourth, empty element, which is not
    // used.
    Edit_obuch->setText(lines[0]);
    Edit_groop->setText(lines[1]);
    Edit_teacher->setText(lines[2]);
}

// Returns the argument after the first learner switch, whatever it is. A switch in the last place
// has no value and gives nothing, because the loop stops one short of the end; fewer than two
// arguments give nothing either.
std::optional<std::string> LearnerArgument(const std::vector<std::string>& args) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == kLearnerSwitch) return args[i + 1];
    return std::nullopt;
}

// The name replaces the one loaded from the file and is stored at once. A draft of the last run is
// not lost by this, since the constructor has already read it into leftDraft_.
void TForm1::StartWithLearner(const QString& name) {
    Edit_obuch->setText(name);
    SaveHeaderFields();
}

// Writes the three fields, each ended by a line feed, and then the draft, which holds them too. It
// runs on each edit.
void TForm1::SaveHeaderFields() {
    QFile file(InProgramFolder(QString::fromLatin1(kHeaderFileName)));
    const QString text =
        Edit_obuch->text() + '\n' + Edit_groop->text() + '\n' + Edit_teacher->text() + '\n';
    const bool written = WriteWholeFile(QFile::encodeName(file.fileName()).toStdString(),
                                        text.toUtf8().toStdString());
    // Saved on every key: one message is enough.
    SaveDraft();
    // The draft is written before the message box blocks. The flag is not cleared here, so later
    // failures bring no further message.
    if (!written && !headerWriteFailed_) {
        headerWriteFailed_ = true;
        ShowMessage(QStringLiteral("Не удалось сохранить поля отчёта в файл ") +
                    QDir::toNativeSeparators(file.fileName()));
    }
}

void TForm1::sgClick(int row, int column) {
    // Clicks elsewhere just select the row.
    if (column != kButtonColumn || row < 0 || row >= sg->rowCount()) {
        return;
    }
    Form2->SetNote(sg->item(row, kNoteColumn)->text());
    // Kept from 1 upwards: grid row 0 is stored as 1, and SaveNote and SaveDraft subtract it
    // again.
    noteRow = row + 1;
    noteRowShown_ = true;
    Form2->ShowInFront();
}

// Takes the note from the editor into the row it was opened on, first in the grid and then in the
// database under the record's id. If the database refuses, the message is shown and the grid keeps
// the new text.
void TForm1::SaveNote() {
    const int row = noteRow - 1;
    // The grid may have been rebuilt while the editor was open (ids start
    // again at 1 in an emptied table): the note then belongs to no row.
    if (!noteRowShown_ || row < 0 || row >= sg->rowCount() ||
        row >= static_cast<int>(rowIds.size())) {
        ShowMessage(QStringLiteral("Запись этого примечания уже удалена из отчёта"));
        return;
    }
    const QString note = Form2->Note();
    sg->item(row, kNoteColumn)->setText(note);
    try {
        ReportDatabase(
            InProgramFolder(QString::fromLatin1(ReportDatabase::kFileName)).toStdString())
            .UpdateNote(rowIds[row], note.toStdString());
    } catch (const SQLite::Exception&) {
        ShowMessage(kDatabaseError);
    }
    // A longer or shorter note wraps to a different number of lines, so the heights are worked out
    // again.
    AutoRowHeights();
    SaveDraft();
}

// Empties the results table and rebuilds the grid. If the deletion fails, the rows still in the
// database are read back and shown again.
void TForm1::BitBtn_NewClick() {
    try {
        ReportDatabase(
            InProgramFolder(QString::fromLatin1(ReportDatabase::kFileName)).toStdString())
            .DeleteAllRecords();
    } catch (const SQLite::Exception&) {
        ShowMessage(kDatabaseError);
    }
    // While a fill is running LoadGrid returns at once; the flag then stays set and takes effect
    // at the next activation.
    reloadAll = true;
    LoadGrid();
}

// Nothing is marked as saved until the report file is written: a cancelled dialog, a failed read
// or a failed write returns with the window still open, so the user can try again.
void TForm1::BitBtn_SaveAndExitClick() {
    // Without a learner the name is the date alone, not a name that starts with a space.
    const QString learner = Edit_obuch->text().trimmed();
    const QString proposed =
        learner.isEmpty() ? Label_datatime->text() : learner + ' ' + Label_datatime->text();
    const QString chosen = chooseFile_(proposed);
    if (chosen.isEmpty()) {
        return;
    }
    std::vector<StatRecord> records;
    std::map<int32_t, StatValues> values;
    const std::string databasePath =
        InProgramFolder(QString::fromLatin1(ReportDatabase::kFileName)).toStdString();
    // The report is built from the database, not from the cells. Both reads share one connection,
    // and if either fails no report is written.
    try {
        ReportDatabase database(databasePath);
        records = database.ReadAllRecords();
        values = database.ReadAllValues();
    } catch (const SQLite::Exception&) {
        ShowMessage(kDatabaseError);
        return;
    }
    std::string text =
        BuildReportHeader({ShortDate(Today()).toStdString(), Edit_obuch->text().toStdString(),
                           Edit_groop->text().toStdString(), Edit_teacher->text().toStdString()});
    for (const StatRecord& record : records) {
        text += BuildReportRow(record.exerciseText, record.timer, record.fullText, record.note,
                               record.control, false);
        // Lets the window repaint and answer while a long report is built.
        QCoreApplication::processEvents();
    }
    // The key that finds the recordings is worked out from the records, so an empty lesson has no
    // pictures to look for.
    if (!records.empty()) {
        const std::string key = CollectLesson(records, values, {}).key;
        try {
            // Kept in this lesson: still in the lesson's store, unless a source was given.
            std::optional<LessonStoreRecordings> stored;
            // Built only when needed, and inside the try, so that a store that cannot be read
            // costs the pictures and not the report.
            if (!recordings_) stored.emplace(ReadKeptRecordings(databasePath), key);
            // The pictures are complete before anything is appended: an exception leaves text with
            // its finished rows, ready for the ending below.
            text += ReportRecordingPictures(recordings_ ? *recordings_ : *stored,
                                            LearnerKey(Edit_obuch->text().toStdString()), key);
        } catch (const std::exception& failure) {
            // The report is written without them rather than not at all.
            ShowMessage(QStringLiteral("Контуры записей не вошли в отчёт: ") +
                        QString::fromLocal8Bit(failure.what()).left(200));
        }
    }
    // Added with or without the pictures, since it closes the document.
    text += ReportEnd();
    const QString path = WithRtfEnding(chosen);
    if (!WriteReportFile(QFile::encodeName(path).toStdString(), text)) {
        ShowMessage(QStringLiteral("Не удалось записать файл отчёта:\r\n") +
                    QDir::toNativeSeparators(path));
        return;
    }
    // From here BitBtn_CloseClick no longer asks about an unsaved report.
    saved_ = true;
    // The absolute path does not depend on the folder the program was started in.
    ArchiveLesson(QFileInfo(path).absoluteFilePath(), QStringLiteral("Отчёт сохранён"));
    close();
}

// Archives the lesson without writing a report file, hence the empty path. It counts as saved, so
// the close button has no question to ask.
void TForm1::BitBtn_Edit2Click() {
    saved_ = true;
    ArchiveLesson(QString(), QStringLiteral("Результаты сохранены"));
    close();
}

// Archives the lesson with the header as it stands now and tells the user only of trouble. Both
// messages begin with savedWhat, because what was saved before stays saved; the callers close the
// window whatever the outcome.
void TForm1::ArchiveLesson(const QString& reportPath, const QString& savedWhat) {
    const LessonHeader header{Edit_obuch->text().toStdString(), Edit_groop->text().toStdString(),
                              Edit_teacher->text().toStdString(), reportPath.toStdString(),
                              platform::IsoDateTime(platform::Now())};
    const QString archivePath = InProgramFolder(QString::fromLatin1(LessonArchive::kFileName));
    const std::optional<ArchiveNotice> failure = report::ArchiveLessonTo(
        ReadArchiveSettings(),
        InProgramFolder(QString::fromLatin1(ReportDatabase::kFileName)).toStdString(),
        archivePath.toStdString(), header, archiveBusyTimeoutMs);
    // Nothing returned means success, and no message is shown.
    if (!failure) return;
    // The centre's archive could not be reached; this has its own message, without the advice to
    // save again.
    if (failure->heldForServer) {
        ShowMessage(savedWhat + QStringLiteral(". Архив центра сейчас недоступен: ") +
                    QString::fromStdString(failure->text) + QStringLiteral("."));
        return;
    }
    ShowMessage(savedWhat + QStringLiteral(", но занятие не записано в архив занятий ") +
                QDir::toNativeSeparators(archivePath) + QStringLiteral(": ") +
                QString::fromStdString(failure->text) +
                QStringLiteral(".\r\nЕго можно записать в архив позже: сохраните отчёт или "
                               "результаты ещё раз до конца занятия."));
}

// The window is modal and lives on the stack, so it is gone when exec returns. It opens the
// archive in the program's folder.
void TForm1::BitBtn_HistoryClick() {
    THistoryForm history(InProgramFolder(QString::fromLatin1(LessonArchive::kFileName)), this);
    if (recordings_)
        history.SetRecordingSource(recordings_);
    else
        history.UseArchiveRecordings();
    history.exec();
}

void TForm1::BitBtn_EditHeaderClick() { Panel3->setVisible(!Panel3->isVisible()); }

void TForm1::ApplicationProperties1Activate() { LoadGrid(); }

void TForm1::TimerOpenKeyBoardTimer() {
    TimerOpenKeyBoard->stop();
    ShowTouchKeyboard();
}

void TForm1::ShowTouchKeyboard() { keyboard_.ShowTouchKeyboard(); }

void TForm1::HideTouchKeyboard() { keyboard_.HideTouchKeyboard(); }

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    raise();
    // The first activation may come before the window exists on screen, or
    // not at all on a desktop without a window manager.
    if (!firstShowDone_) {
        firstShowDone_ = true;
        // Queued so that the first fill runs after the show event. If an activation has already
        // filled the grid, LoadGrid finds equal counts and adds nothing.
        QTimer::singleShot(0, this, &TForm1::ApplicationProperties1Activate);
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grid's client area takes its new size only after this event.
    QTimer::singleShot(0, this, &TForm1::FormResize);
}

// Ends the run: stops a fill, puts away the keyboard and the editor, removes the draft, and tells
// listeners through closed() last, when all that is done.
void TForm1::closeEvent(QCloseEvent* event) {
    // Set first, because this event may be handled inside LoadGrid's loop; it also makes later
    // activations return at once.
    closing_ = true;
    HideTouchKeyboard();
    Form2->hide();
    // A normal end: nothing typed is left to offer back.
    QFile::remove(InProgramFolder(QString::fromLatin1(kDraftFileName)));
    QWidget::closeEvent(event);
    emit closed();
}

// Watches the grid for the Return key and the three header fields for focus. Other events pass on
// to the base class and from there to the widget.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sg && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QTableWidgetItem* item = sg->currentItem()) {
                // Return adds a line break to the current cell.
                item->setText(item->text() + QStringLiteral("\r\n"));
            }
            // The key is consumed, with or without a current cell, so the table does not act on it
            // as well.
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched != sg) {
        // Going from one field to the next hides the keyboard on FocusOut and opens it again
        // through this timer.
        TimerOpenKeyBoard->start();
    } else if (event->type() == QEvent::FocusOut && watched != sg) {
        // A keyboard still waiting to open must not appear after the field has lost focus.
        TimerOpenKeyBoard->stop();
        HideTouchKeyboard();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::BitBtn_CloseClick() {
    // The header fields and the notes are kept as they are typed; only the
    // report file would be missing, and the launcher reminds of it.
    if (!saved_ && !ask_(QStringLiteral("Отчёт не сохранён. Закрыть программу отчёта без "
                                        "сохранения отчёта?")))
        return;
    close();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier held is left to the handling below.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BitBtn_CloseClick();
        return;
    }
    // Keys that do not bring up the help go on to QWidget.
    if (!ShowHelpOnF1(*event)) QWidget::keyPressEvent(event);
}

}  // namespace report

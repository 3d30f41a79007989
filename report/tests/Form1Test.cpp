/*
 * Drives the report window through the same handlers that its activation, clicks and buttons use,
 * then checks the grid, the files on disk, the messages shown and the archive. Each fixture works
 * in its own TestFolder, whose user_data database holds the lesson's records and whose
 * temp_data.txt holds the header fields. Most tests insert records first, then build a form with
 * NewForm and activate it, since activation is what reads the records into the grid. Dialogs are
 * replaced by callbacks and the clock is fixed, so names, dates and answers are known in advance.
 * Later fixtures add a prepared lesson for saving reports and arranged faults for the archive.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "Form1.h"
#include "Form2.h"
#include "LessonArchive.h"
#include "LessonArchiving.h"
#include "LessonStoreRecordings.h"
#include "MemoryKeptRecordings.h"
#include "ReportDatabase.h"
#include "ReportRecordings.h"
#include "ReportRtf.h"
#include "ReportTestSupport.h"
#include "platform/system/Clock.h"
#include "platform/system/CodePage.h"
#include "platform/system/MessageService.h"

namespace report {
namespace {

using testing::ReadBytes;
using testing::Record;
using testing::TestFolder;
using testing::WriteBytes;

// Gives a date as days since 30 December 1899 with 0.5 added for midday, the form the test clock
// takes. For example, 20 December 2026 is day 46376, so the result is 46376.5; the archive test
// later reads it back as 12:00.
double NoonOf(const QDate& date) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date)) + 0.5;
}

// Rows and columns count from zero, and row 0 is the first record because the headers are not a
// grid row. The marker text for a missing item keeps an absent cell from passing as an empty one.
std::string Cell(const TForm1& form, int row, int column) {
    const QTableWidgetItem* item = form.sg->item(row, column);
    return item != nullptr ? item->text().toStdString() : std::string("<no cell>");
}

// Holds what a test shares with its form: the folder, the recorded messages and the count of
// closed signals. The form is declared after the folder and the recorder, so it is destroyed
// before them.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override { platform::SetTestClock(NoonOf(QDate(2026, 12, 20)), 0); }
    // The form goes first, while the test clock is still set, so nothing it does on destruction
    // sees the real time.
    void TearDown() override {
        form_.reset();
        platform::ResetTestClock();
    }

    // Replacing the form plays a restart of the program over the same folder. The new form is
    // constructed before the old one is destroyed, and the assignment then makes earlier
    // references and pointers to the old form invalid. Messages are not cleared here, so they add
    // up across restarts, while the closed count starts again from zero.
    TForm1& NewForm() {
        form_ = std::make_unique<TForm1>(QString::fromStdString(folder_.Path()));
        closedCount_ = 0;
        QObject::connect(form_.get(), &TForm1::closed, [this] { ++closedCount_; });
        return *form_;
    }

    // Keeps only the texts, in the order recorded, so a whole vector comparison checks wording,
    // order and number of messages at once.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const platform::RecordedMessage& message : messages_.Messages()) {
            texts.push_back(message.text);
        }
        return texts;
    }

    TestFolder folder_;
    platform::MessageRecorder messages_;
    std::unique_ptr<TForm1> form_;
    int closedCount_ = 0;
};

// A control record's first cell begins with "1" and a line break, a plain one's with "0" directly
// before the title. A record without a note must still have an item in column 3, with empty text.
TEST_F(Form1Test, GridShowsOneRowPerRecordWithMarkersAndIds) {
    const int control =
        folder_.Insert({"Мельница", "3", "Порог: 20 дБ\r\nПауза: 2 с", std::nullopt, true});
    const int plain = folder_.Insert({"Сад", "12", "Попыток: 4", "хорошо", false});
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();

    ASSERT_EQ(form.sg->rowCount(), 2);
    EXPECT_EQ(Cell(form, 0, 0), "1\n\rМельница");
    EXPECT_EQ(Cell(form, 1, 0), "0Сад");
    EXPECT_EQ(Cell(form, 0, 1), "3");
    EXPECT_EQ(Cell(form, 0, 2), "Порог: 20 дБ\r\nПауза: 2 с");
    EXPECT_EQ(Cell(form, 0, 3), "");
    EXPECT_EQ(Cell(form, 1, 3), "хорошо");
    EXPECT_EQ(Cell(form, 1, 4), "Редактировать");
    // rowIds runs parallel to the rows: the entry at index 0 belongs to grid row 0. Note saving
    // depends on this match.
    EXPECT_EQ(form.rowIds, (std::vector<int32_t>{control, plain}));
    const char* headers[] = {" Упражнение ", " Время (мин.)", " Результаты ", " Примечания ", ""};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(form.sg->horizontalHeaderItem(column)->text().toStdString(), headers[column]);
    }
    EXPECT_TRUE(MessageTexts().empty());
}

// Compares widths only after show and processEvents, because the layout is settled by events that
// have not run when resize returns.
TEST_F(Form1Test, HeaderRowRunsToTheGridsRightEdge) {
    folder_.Insert({"Чашка чая", "1",
                    "Максимальный выдох (секунды): 1.8\nПороги чувствительности: 10", std::nullopt,
                    false});
    TForm1& form = NewForm();
    form.resize(1024, 768);
    form.show();
    form.ApplicationProperties1Activate();
    QApplication::processEvents();
    const QHeaderView* header = form.sg->horizontalHeader();
    // Equal lengths mean the columns leave neither a gap at the right edge nor an overflow that
    // would need scrolling.
    EXPECT_EQ(header->length(), form.sg->viewport()->width());
    // The text columns keep their shares; the button column takes the rest.
    EXPECT_EQ(form.sg->columnWidth(2), form.sg->columnWidth(3));
    // The button column may grow with leftover width but must not shrink below its set minimum.
    EXPECT_GE(form.sg->columnWidth(4), form.buttonColumnWidth);
}

// Starts with three shown records and adds two, so the next activation must add rows 3 and 4 only.
// A third activation with nothing new must change nothing.
TEST_F(Form1Test, ActivationAppendsOnlyTheRecordsAddedMeanwhile) {
    for (const char* title : {"Мельница", "Сад", "Лодка"}) {
        folder_.Insert({title, "1", "итог", std::nullopt, false});
    }
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();
    // Shown rows are not read again: a display-only change survives.
    form.sg->item(0, 2)->setText(QStringLiteral("помечено"));
    const int fourth = folder_.Insert({"Вертолёт", "2", "новый", std::nullopt, true});
    const int fifth = folder_.Insert({"Ракета", "4", "новый", std::nullopt, false});

    form.ApplicationProperties1Activate();
    ASSERT_EQ(form.sg->rowCount(), 5);
    EXPECT_EQ(Cell(form, 0, 2), "помечено");
    EXPECT_EQ(Cell(form, 3, 0), "1\n\rВертолёт");
    EXPECT_EQ(Cell(form, 4, 0), "0Ракета");
    ASSERT_EQ(form.rowIds.size(), 5u);
    EXPECT_EQ(form.rowIds[3], fourth);
    EXPECT_EQ(form.rowIds[4], fifth);

    // Guards against appending the same records twice: the count stays at five and the marked cell
    // is still untouched.
    form.ApplicationProperties1Activate();
    EXPECT_EQ(form.sg->rowCount(), 5);
    EXPECT_EQ(Cell(form, 0, 2), "помечено");
}

// Appending alone cannot handle a removal. With the first of three records deleted, row 0 must now
// show the second record and carry its id; otherwise a note typed in that row would go to the
// wrong record.
TEST_F(Form1Test, RecordsRemovedElsewhereRebuildTheGridSoIdsMatchRows) {
    const int first = folder_.Insert({"Мельница", "1", "a", std::nullopt, false});
    const int second = folder_.Insert({"Сад", "1", "b", std::nullopt, false});
    const int third = folder_.Insert({"Лодка", "1", "c", std::nullopt, false});
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();
    folder_.Exec("DELETE FROM min_stats WHERE id=" + std::to_string(first));

    form.ApplicationProperties1Activate();
    ASSERT_EQ(form.sg->rowCount(), 2);
    EXPECT_EQ(Cell(form, 0, 0), "0Сад");
    EXPECT_EQ(Cell(form, 1, 0), "0Лодка");
    EXPECT_EQ(form.rowIds, (std::vector<int32_t>{second, third}));
}

// Clearing has to empty the database table, the rows and rowIds together, while the five columns
// and their headers stay.
TEST_F(Form1Test, NewReportEmptiesTheTableAndLeavesOnlyTheHeaderRow) {
    folder_.Insert({"Мельница", "1", "a", std::nullopt, false});
    folder_.Insert({"Сад", "1", "b", "заметка", true});
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();

    form.BitBtn_NewClick();
    EXPECT_EQ(folder_.RecordCount(), 0);
    EXPECT_EQ(form.sg->rowCount(), 0);
    EXPECT_TRUE(form.rowIds.empty());
    EXPECT_EQ(form.sg->columnCount(), 5);
    EXPECT_EQ(form.sg->horizontalHeaderItem(0)->text().toStdString(), " Упражнение ");
    EXPECT_TRUE(MessageTexts().empty());

    // A record inserted after clearing must appear as the first row, which shows that the form
    // kept no leftover position from the deleted records.
    folder_.Insert({"Лодка", "2", "c", std::nullopt, false});
    form.ApplicationProperties1Activate();
    ASSERT_EQ(form.sg->rowCount(), 1);
    EXPECT_EQ(Cell(form, 0, 0), "0Лодка");
}

// The note contains quotes, a semicolon and SQL text, so it survives only if it is stored as data
// and not joined into a statement. The table must still exist afterwards and the neighbouring
// record must stay without a note.
TEST_F(Form1Test, NoteIsStoredExactlyAsTypedAndSurvivesARestart) {
    const int first = folder_.Insert({"Мельница", "1", "a", std::nullopt, false});
    const int second = folder_.Insert({"Сад", "1", "b", "старое", false});
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();

    form.sgClick(1, 4);
    // noteRow counts from one while sgClick counts from zero, so clicking row 1 gives 2. Code that
    // uses it as a grid index has to subtract one.
    EXPECT_EQ(form.noteRow, 2);
    EXPECT_TRUE(form.Form2->isVisible());
    EXPECT_EQ(form.Form2->Memo1->toPlainText().toStdString(), "старое");

    form.Form2->Memo1->setPlainText(
        QStringLiteral("Д'Артаньян: ''; DROP TABLE min_stats; --\nвторая строка"));
    form.Form2->BitBtn_SaveMemoClick();
    // The editor separates lines with a bare line feed, but the database and the cell hold
    // carriage return plus line feed. Opening the note again turns it back, so repeated editing
    // does not pile up line breaks.
    const std::string stored = "Д'Артаньян: ''; DROP TABLE min_stats; --\r\nвторая строка";
    EXPECT_FALSE(form.Form2->isVisible());
    EXPECT_EQ(folder_.NoteOf(second), stored);
    EXPECT_EQ(folder_.NoteOf(first), "");
    EXPECT_EQ(Cell(form, 1, 3), stored);
    EXPECT_TRUE(MessageTexts().empty());

    // Reading through a fresh form proves that the note came from the database and not from the
    // earlier grid.
    TForm1& restarted = NewForm();
    restarted.ApplicationProperties1Activate();
    EXPECT_EQ(Cell(restarted, 1, 3), stored);
    restarted.sgClick(1, 4);
    EXPECT_EQ(restarted.Form2->Memo1->toPlainText().toStdString(),
              "Д'Артаньян: ''; DROP TABLE min_stats; --\nвторая строка");
}

// Tries columns 0 to 3; only column 4, the one labelled for editing, may open the note editor,
// even when the click lands on the note itself.
TEST_F(Form1Test, OnlyTheEditColumnOpensTheEditor) {
    folder_.Insert({"Мельница", "1", "a", "заметка", false});
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();
    for (int column = 0; column < 4; ++column) {
        form.sgClick(0, column);
        EXPECT_FALSE(form.Form2->isVisible()) << column;
    }
}

TEST_F(Form1Test, NoteSaveThatFailsInTheDatabaseIsReported) {
    folder_.Insert({"Мельница", "1", "a", std::nullopt, false});
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();
    form.sgClick(0, 4);
    // The table is dropped after the editor is open, so the failure strikes the save itself and
    // not the loading of the grid.
    folder_.Exec("DROP TABLE min_stats");
    form.Form2->Memo1->setPlainText(QStringLiteral("заметка"));
    form.Form2->BitBtn_SaveMemoClick();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Ошибка работы с БД"});
    // The typed text stays visible in the grid even though the database refused it, so the
    // teacher's words are not lost from view.
    EXPECT_EQ(Cell(form, 0, 3), "заметка");
}

// The editor is opened on one record, which is then deleted and replaced by another in the same
// row. Saving by row position would put the note on the new record, so the form must notice that
// the original is gone, say so and write nothing.
TEST_F(Form1Test, NoteOfARowThatANewReportRemovedIsNotWrittenAnywhere) {
    folder_.Insert({"Мельница", "1", "a", std::nullopt, false});
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();
    form.sgClick(0, 4);
    form.BitBtn_NewClick();
    // The record now shown in the same row is another one.
    const int later = folder_.Insert({"Сад", "1", "b", std::nullopt, false});
    form.ApplicationProperties1Activate();
    ASSERT_EQ(form.sg->rowCount(), 1);
    form.Form2->Memo1->setPlainText(QStringLiteral("заметка"));
    form.Form2->BitBtn_SaveMemoClick();
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Запись этого примечания уже удалена из отчёта"});
    EXPECT_EQ(folder_.NoteOf(later), "");
}

// BEGIN IMMEDIATE takes SQLite's write lock at once, and the thread holds it for 300 ms. The save
// must wait for the lock and then succeed without a message, not fail at the first busy answer.
TEST_F(Form1Test, NoteSaveWaitsForAWriterThatHoldsTheDatabaseBriefly) {
    const int id = folder_.Insert({"Мельница", "1", "a", std::nullopt, false});
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();
    form.sgClick(0, 4);
    form.Form2->Memo1->setPlainText(QStringLiteral("после записи"));

    // The promise is fulfilled only after the lock is taken. Without it the save could run before
    // the writer thread starts, and the test would pass without any waiting.
    std::promise<void> locked;
    std::thread writer([&] {
        SQLite::Database db(folder_.File("user_data"), SQLite::OPEN_READWRITE);
        db.exec("BEGIN IMMEDIATE");
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        db.exec("COMMIT");
    });
    locked.get_future().wait();
    form.Form2->BitBtn_SaveMemoClick();
    writer.join();

    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(folder_.NoteOf(id), "после записи");
}

// Activation can come again while the window is closing, so the second call must neither repeat
// the message nor emit closed again. The message names the full path that was looked for.
TEST_F(Form1Test, MissingDatabaseIsReportedOnceAndClosesTheWindow) {
    QFile::remove(QString::fromStdString(folder_.File("user_data")));
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();
    form.ApplicationProperties1Activate();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Файл времменной БД не найден:\r\n" +
                                                       folder_.File("user_data")});
    EXPECT_EQ(closedCount_, 1);
}

// An absent fileContent means that no file is written, whereas an empty string makes an empty
// file. The expected fields follow the order of the file's lines: learner, group, teacher.
struct HeaderCase {
    const char* name;
    std::optional<std::string> fileContent;
    std::vector<std::string> fields;
};

class HeaderFieldsTest : public Form1Test, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderFieldsTest, FieldsComeFromTheFileLines) {
    if (GetParam().fileContent) {
        WriteBytes(folder_.File("temp_data.txt"), *GetParam().fileContent);
    }
    // The form is not activated here: the header fields are filled by construction alone, and
    // neither a missing nor a shortened file may produce a message.
    TForm1& form = NewForm();
    const std::vector<std::string> fields = {form.Edit_obuch->text().toStdString(),
                                             form.Edit_groop->text().toStdString(),
                                             form.Edit_teacher->text().toStdString()};
    EXPECT_EQ(fields, GetParam().fields);
    EXPECT_TRUE(MessageTexts().empty());
}

// Covers both kinds of line end, a last line without one, and files with too few lines, where the
// remaining fields stay empty. The case names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, HeaderFieldsTest,
                         ::testing::Values(HeaderCase{"Empty", "", {"", "", ""}},
                                           HeaderCase{"Missing", std::nullopt, {"", "", ""}},
                                           HeaderCase{"ThreeLines",
                                                      "Иванов Петя\n2 \"Б\"\nСмирнова О. И.\n",
                                                      {"Иванов Петя", "2 \"Б\"", "Смирнова О. И."}},
                                           HeaderCase{"WindowsLineEnds",
                                                      "Иванов\r\n2Б\r\nСмирнова",
                                                      {"Иванов", "2Б", "Смирнова"}},
                                           HeaderCase{"CutShort", "Иванов\n", {"Иванов", "", ""}}),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) {
                             return info.param.name;
                         });

TEST_F(Form1Test, TypingInAHeaderFieldRewritesTheFile) {
    TForm1& form = NewForm();
    form.Edit_teacher->setText(QStringLiteral("Смирнова"));
    // The line edit inserts the event's text, so the key code does not matter. One typed letter in
    // the first field must write all three fields, with an empty line for the empty group;
    // dropping that line would move the teacher into the group's place at the next start.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Я"));
    QApplication::sendEvent(form.Edit_obuch, &press);
    EXPECT_EQ(ReadBytes(folder_.File("temp_data.txt")), "Я\n\nСмирнова\n");

    TForm1& restarted = NewForm();
    EXPECT_EQ(restarted.Edit_obuch->text().toStdString(), "Я");
    EXPECT_EQ(restarted.Edit_teacher->text().toStdString(), "Смирнова");
}

// Runs the two answers to the restore question in turn. A draft must be offered after an abnormal
// end, but neither after a normal close nor after it was refused.
TEST_F(Form1Test, WorkTypedBeforeAnAbnormalEndIsOfferedBackWithAQuestion) {
    folder_.Insert({"Мельница", "1", "a", std::nullopt, false});
    const int id = folder_.Insert({"Сад", "1", "b", "старое", false});
    const auto typeBeforeACrash = [&] {
        TForm1& form = NewForm();
        form.ApplicationProperties1Activate();
        form.Edit_groop->setText(QStringLiteral("3Б"));
        form.SaveHeaderFields();
        form.sgClick(1, 4);
        form.Form2->Memo1->setPlainText(QStringLiteral("недописанное\nпримечание"));
        form_.reset();  // ends without closing, as a killed program does
    };
    std::vector<std::string> questions;
    // The restore flag is captured by value because the callback stays in the form after this
    // lambda returns. The returned pointer is good only until the next NewForm or reset.
    const auto restart = [&](bool restore) {
        TForm1& form = NewForm();
        form.SetQuestion([&, restore](const QString& question) {
            questions.push_back(question.toStdString());
            return restore;
        });
        // The group was also written to the header file, so the field is emptied first; finding
        // "3Б" afterwards proves that it came from the draft.
        form.Edit_groop->setText(QString());
        form.RestoreDraft();
        form.ApplicationProperties1Activate();
        return &form;
    };

    typeBeforeACrash();
    TForm1* form = restart(true);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("Восстановить"), std::string::npos);
    EXPECT_EQ(form->Edit_groop->text().toStdString(), "3Б");
    EXPECT_TRUE(form->Form2->isVisible());
    EXPECT_EQ(form->noteRow, 2);
    EXPECT_EQ(form->Form2->Memo1->toPlainText().toStdString(), "недописанное\nпримечание");
    EXPECT_EQ(folder_.NoteOf(id), "старое");  // offered, not saved behind the teacher's back
    // Closing normally is what removes the draft here, so the next start must not ask again and
    // the question count stays at one.
    form->close();
    restart(true);
    EXPECT_EQ(questions.size(), 1u) << "a normal end leaves nothing to offer";

    typeBeforeACrash();
    form = restart(false);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_FALSE(form->Form2->isVisible());
    // The form is destroyed without being closed, so if no question follows, it is the refusal
    // that removed the draft and not a normal end.
    form_.reset();
    restart(true);
    EXPECT_EQ(questions.size(), 2u) << "a refused draft is not offered again";
}

// LearnerArgument takes the value that follows "--learner": with nothing after it there is no
// value, but an empty string after it is returned as a real, empty value. Other arguments before
// it are passed over.
TEST_F(Form1Test, TheLaunchersLearnerStartsTheFieldAndStaysForTheNextCopies) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(LearnerArgument({}), std::nullopt);
    EXPECT_EQ(LearnerArgument(Args{"--learner"}), std::nullopt);
    EXPECT_EQ(LearnerArgument(Args{"--learner", "Петров Петя"}), "Петров Петя");
    EXPECT_EQ(LearnerArgument(Args{"-x", "--learner", ""}), "");

    WriteBytes(folder_.File("temp_data.txt"), "Иванова\n3А\nСмирнова\n");
    // The launcher's name replaces the first line of the file at once and leaves group and teacher
    // as they were.
    NewForm().StartWithLearner(QStringLiteral("Петров Петя"));
    EXPECT_EQ(form_->Edit_obuch->text().toStdString(), "Петров Петя");
    EXPECT_EQ(ReadBytes(folder_.File("temp_data.txt")), "Петров Петя\n3А\nСмирнова\n");
    // A copy started without the name (the next exercise) keeps it, and the
    // teacher's correction.
    form_->Edit_obuch->setText(QStringLiteral("Петров П."));
    form_->SaveHeaderFields();
    EXPECT_EQ(NewForm().Edit_obuch->text().toStdString(), "Петров П.");
}

// Pressing Enter changes the grid's text alone; the stored note is written only through the note
// editor.
TEST_F(Form1Test, EnterInTheGridAppendsALineBreakToTheCellOnly) {
    const int id = folder_.Insert({"Мельница", "1", "a", "заметка", false});
    TForm1& form = NewForm();
    form.ApplicationProperties1Activate();
    form.sg->setCurrentCell(0, 3);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.sg, &enter);
    EXPECT_EQ(Cell(form, 0, 3), "заметка\r\n");
    EXPECT_EQ(folder_.NoteOf(id), "заметка");
}

// Adds a lesson with one control and one plain record and a filled header, the usual starting
// point for saving.
class SaveReportTest : public Form1Test {
protected:
    // The header file has to exist before NewForm, because the form reads it while being built.
    // Each call inserts two more records, so a test that calls it in a loop sees 2, then 4, then
    // 6.
    TForm1& PreparedForm() {
        folder_.Insert({"Мельница", "3", "Порог: 20 дБ\r\nПауза: 2 с", std::nullopt, true});
        folder_.Insert({"Сад", "12", "Попыток: 4", "Д'Артаньян {молодец}", false});
        WriteBytes(folder_.File("temp_data.txt"), "Петров\n3А\nСмирнова\n");
        TForm1& form = NewForm();
        form.ApplicationProperties1Activate();
        return form;
    }
};

// A name of blanks counts as no name, so the proposal has neither leading spaces nor a separator
// before the date. Cancelling keeps the form open, which lets one form serve both rounds.
TEST_F(SaveReportTest, WithoutALearnerTheProposedNameIsTheDateAlone) {
    TForm1& form = PreparedForm();
    for (const char* learner : {"", "   "}) {
        form.Edit_obuch->setText(QString::fromUtf8(learner));
        QString proposed;
        form.SetFileChooser([&](const QString& name) {
            proposed = name;
            return QString();  // cancelled: nothing is written
        });
        form.BitBtn_SaveAndExitClick();
        EXPECT_EQ(proposed.toStdString(), form.Label_datatime->text().toStdString())
            << '"' << learner << '"';
    }
}

// The lesson starts on the 20th and is saved on the 21st. The proposed file name keeps the date
// shown in the window, while the report itself carries the date of saving.
TEST_F(SaveReportTest, ReportIsWrittenFromTheDatabaseWithTheDateOfSavingAndTheWindowCloses) {
    TForm1& form = PreparedForm();
    EXPECT_EQ(form.Label_datatime->text().toStdString(), "20.12.2026");
    // The lesson runs past midnight before the report is saved.
    platform::SetTestClock(NoonOf(QDate(2026, 12, 21)), 0);
    QString proposed;
    form.SetFileChooser([&](const QString& name) {
        proposed = name;
        // The chosen name has no ending, so the form must add ".rtf" before writing.
        return QString::fromStdString(folder_.File("Петров"));
    });

    form.BitBtn_SaveAndExitClick();
    EXPECT_EQ(proposed.toStdString(), "Петров 20.12.2026");
    const std::string expected =
        BuildReportHeader({"21.12.2026", "Петров", "3А", "Смирнова"}) +
        BuildReportRow("Мельница", "3", "Порог: 20 дБ\r\nПауза: 2 с", "", true, false) +
        BuildReportRow("Сад", "12", "Попыток: 4", "Д'Артаньян {молодец}", false, false) +
        ReportEnd();
    const std::string written = ReadBytes(folder_.File("Петров.rtf"));
    // The comparison is made on bytes, with the expected text converted to code page 1251, the
    // encoding the report file is written in.
    EXPECT_EQ(written, platform::Utf8ToCp1251(expected));
    // The expected text comes from the report builders themselves, so a fault there would not show
    // in the comparison. These literal fragments check the date line and the control mark
    // independently.
    EXPECT_NE(written.find(platform::Utf8ToCp1251("{\\b Дата занятия:} 21.12.2026\r\n")),
              std::string::npos);
    EXPECT_NE(written.find(platform::Utf8ToCp1251("контрольная\\line Мельница\\cell")),
              std::string::npos);
    EXPECT_EQ(closedCount_, 1);
    EXPECT_TRUE(form.Saved());
    EXPECT_TRUE(MessageTexts().empty());
}

// Saves the same lesson three times: with no matching recording, with one, and with a source that
// fails. The table must be byte for byte the same each time.
TEST_F(SaveReportTest, ARecordingKeptInTheLessonIsDrawnUnderTheTableThatStaysAsItWas) {
    TForm1& form = PreparedForm();
    ReportDatabase database(folder_.File("user_data"));
    const std::string lesson =
        CollectLesson(database.ReadAllRecords(), database.ReadAllValues(), {}).key;
    testing::MemoryKeptRecordings source;
    // This recording has the right learner, but its origin merely contains the lesson's key with a
    // "0" added. Matching by substring would wrongly draw it.
    source.Add(testing::SpokenRecording(
        {LearnerKey("Петров"), "another " + lesson + "0", "2026-12-20T10:00:00.000", "Чужая"}));
    form.SetRecordingSource(&source);
    form.SetFileChooser([&](const QString&) { return QString::fromStdString(folder_.File("a")); });
    const std::string table =
        BuildReportHeader({"20.12.2026", "Петров", "3А", "Смирнова"}) +
        BuildReportRow("Мельница", "3", "Порог: 20 дБ\r\nПауза: 2 с", "", true, false) +
        BuildReportRow("Сад", "12", "Попыток: 4", "Д'Артаньян {молодец}", false, false);
    // None of this lesson: the report it always was.
    form.BitBtn_SaveAndExitClick();
    EXPECT_EQ(ReadBytes(folder_.File("a.rtf")), platform::Utf8ToCp1251(table + ReportEnd()));

    source.Add(testing::SpokenRecording(
        {LearnerKey("Петров"), "origin " + lesson, "2026-12-20T10:00:00.000", "Мама пришла?"}));
    // The saved form has closed, so a new one is built over the same folder. The records have not
    // changed, so the lesson key computed above still applies.
    TForm1& again = NewForm();
    again.SetRecordingSource(&source);
    again.SetFileChooser([&](const QString&) { return QString::fromStdString(folder_.File("b")); });
    again.BitBtn_SaveAndExitClick();
    const std::string written = ReadBytes(folder_.File("b.rtf"));
    const std::string pictures = ReportRecordingPictures(source, LearnerKey("Петров"), lesson);
    EXPECT_NE(pictures.find("Мама пришла?"), std::string::npos);
    EXPECT_EQ(pictures.find("Чужая"), std::string::npos);
    // The pictures belong between the last table row and the closing part of the report; anywhere
    // else the bytes would differ.
    EXPECT_EQ(written, platform::Utf8ToCp1251(table + pictures + ReportEnd()));

    // A source that cannot be read: the report without the pictures, and a word why.
    source.failing = true;
    TForm1& third = NewForm();
    third.SetRecordingSource(&source);
    third.SetFileChooser([&](const QString&) { return QString::fromStdString(folder_.File("c")); });
    third.BitBtn_SaveAndExitClick();
    EXPECT_EQ(ReadBytes(folder_.File("c.rtf")), platform::Utf8ToCp1251(table + ReportEnd()));
    // Messages are kept across all three forms, so a single entry also proves that the first two
    // saves were silent.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                  "Контуры записей не вошли в отчёт: связь с сервером потеряна"});
}

// The recordings kept in this lesson are still in its own store when the
// report is written (the archive takes them at the save after it).
TEST_F(SaveReportTest, ARecordingInTheLessonsStoreIsDrawnWithoutAnyArchive) {
    // No recording source is set on this form, so the recordings can come only from user_data, the
    // same file that holds the records.
    TForm1& form = PreparedForm();
    const std::string store = folder_.File("user_data");
    testing::KeepInLessonStore(store, "2026-12-20T10:00:00.000",
                               testing::StoredForm(testing::SpokenRecording(
                                   {LearnerKey("Петров"), "", "", "Мама пришла?"})));
    form.SetFileChooser([&](const QString&) { return QString::fromStdString(folder_.File("a")); });
    form.BitBtn_SaveAndExitClick();

    ReportDatabase database(store);
    const std::string lesson =
        CollectLesson(database.ReadAllRecords(), database.ReadAllValues(), {}).key;
    // Builds the expected pictures by reading the store again after the save. The checks on the
    // picture tag and the phrase make sure that this text is not empty, since an empty one would
    // match a report without pictures.
    LessonStoreRecordings stored(ReadKeptRecordings(store), lesson);
    const std::string pictures = ReportRecordingPictures(stored, LearnerKey("Петров"), lesson);
    EXPECT_NE(pictures.find("\\pngblip"), std::string::npos);
    EXPECT_NE(pictures.find("Мама пришла?"), std::string::npos);
    const std::string table =
        BuildReportHeader({"20.12.2026", "Петров", "3А", "Смирнова"}) +
        BuildReportRow("Мельница", "3", "Порог: 20 дБ\r\nПауза: 2 с", "", true, false) +
        BuildReportRow("Сад", "12", "Попыток: 4", "Д'Артаньян {молодец}", false, false);
    EXPECT_EQ(ReadBytes(folder_.File("a.rtf")),
              platform::Utf8ToCp1251(table + pictures + ReportEnd()));
    EXPECT_TRUE(MessageTexts().empty());
}

// The ending is recognised whatever its letter case, so ".RTF" must not become ".RTF.rtf".
TEST_F(SaveReportTest, ChosenNameWithItsOwnEndingIsKept) {
    TForm1& form = PreparedForm();
    form.SetFileChooser(
        [&](const QString&) { return QString::fromStdString(folder_.File("урок.RTF")); });
    form.BitBtn_SaveAndExitClick();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder_.File("урок.RTF"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder_.File("урок.RTF.rtf"))));
}

// An empty name from the chooser means cancelled: no file, no closing, and the form still counts
// as unsaved.
TEST_F(SaveReportTest, CancelledDialogWritesNothingAndKeepsTheWindow) {
    TForm1& form = PreparedForm();
    form.SetFileChooser([](const QString&) { return QString(); });
    form.BitBtn_SaveAndExitClick();
    EXPECT_EQ(closedCount_, 0);
    EXPECT_FALSE(form.Saved());
    EXPECT_TRUE(QDir(QString::fromStdString(folder_.Path()))
                    .entryList({QStringLiteral("*.rtf")})
                    .isEmpty());
}

// The folder in the path does not exist, so the file cannot be opened. The window has to stay open
// so that the teacher can choose another place.
TEST_F(SaveReportTest, UnwritableFileIsReportedAndKeepsTheWindow) {
    TForm1& form = PreparedForm();
    const std::string path = folder_.File("нет такой папки/отчёт.rtf");
    form.SetFileChooser([&](const QString&) { return QString::fromStdString(path); });
    form.BitBtn_SaveAndExitClick();
    EXPECT_EQ(closedCount_, 0);
    EXPECT_FALSE(form.Saved()) << "a report that was not written is not saved";
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Не удалось записать файл отчёта:\r\n" + path});
}

// Keeping the results without a report counts as saved, leaves both records in the database and
// must not open the file dialog; the chooser fails the test if it is called.
TEST_F(SaveReportTest, SaveResultsClosesWithoutWritingAReport) {
    TForm1& form = PreparedForm();
    form.SetFileChooser([](const QString&) -> QString {
        ADD_FAILURE() << "no dialog expected";
        return {};
    });
    form.BitBtn_Edit2Click();
    EXPECT_EQ(closedCount_, 1);
    EXPECT_TRUE(form.Saved());
    EXPECT_EQ(folder_.RecordCount(), 2);
}

// Both ways of closing must ask the same question once, and only a yes may close the window.
// Neither answer may delete the lesson's records.
TEST_F(SaveReportTest, TheVisibleCloseAndEscAskFirstWhenNothingWasSaved) {
    struct Case {
        const char* how;
        bool answer;
        int closed;
    };
    const Case cases[] = {{"button, no", false, 0},
                          {"button, yes", true, 1},
                          {"Esc, no", false, 0},
                          {"Esc, yes", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TForm1& form = PreparedForm();
        // Counted anew in each round, because PreparedForm keeps adding to the same database.
        const int records = folder_.RecordCount();
        std::vector<std::string> questions;
        form.SetQuestion([&](const QString& question) {
            questions.push_back(question.toStdString());
            return c.answer;
        });
        if (c.how[0] == 'E') {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Escape is sent to an input field and not to the window, since that is where the
            // focus is while somebody types.
            QApplication::sendEvent(form.Edit_groop, &esc);
        } else {
            form.BitBtn_Close->click();
        }
        EXPECT_EQ(questions, std::vector<std::string>{"Отчёт не сохранён. Закрыть программу "
                                                      "отчёта без сохранения отчёта?"});
        EXPECT_EQ(closedCount_, c.closed);
        EXPECT_EQ(folder_.RecordCount(), records) << "the lesson's records stay";
    }
}

// An archive fault arranged before saving; Undo takes it away again.
class ArchiveFault {
public:
    virtual ~ArchiveFault() = default;
    virtual void Undo() {}
};

// Constructs and at once destroys an archive object so that the file exists. The braces matter:
// with parentheses the statement would declare a variable named path. Returning the path allows
// the call inside an initializer list, before the database is opened.
const std::string& CreatedArchive(const std::string& path) {
    LessonArchive{path};
    return path;
}

// Another report program holding the archive longer than saving waits.
class HeldArchive : public ArchiveFault {
public:
    // The connection is opened without the create flag, so the archive must exist first. The
    // exclusive transaction then lasts until Undo commits it.
    explicit HeldArchive(const std::string& path)
        : db_(CreatedArchive(path), SQLite::OPEN_READWRITE) {
        db_.exec("BEGIN EXCLUSIVE");
    }
    void Undo() override { db_.exec("COMMIT"); }

private:
    SQLite::Database db_;
};

class DamagedArchive : public ArchiveFault {
public:
    explicit DamagedArchive(const std::string& path) : path_(path) {
        // Bytes of "x" lack the header that SQLite expects at the start of a database, so the file
        // is refused as not being one. Undo deletes it, and the next save can create a fresh
        // archive.
        WriteBytes(path, std::string(8192, 'x'));
    }
    void Undo() override { QFile::remove(QString::fromStdString(path_)); }

private:
    std::string path_;
};

// A disk with no room left: no file of the process may grow past the archive.
// (The system answers a file-size limit with a write error, not "disk full".)
class FullDisk : public ArchiveFault {
public:
    // The archive is created before the limit is set, because its size is needed for the limit.
    // SIGXFSZ is ignored since by default it would end the test process; ignored, it leaves the
    // write to fail with an error. An archive of 40960 bytes, for example, gives a limit of 41472.
    explicit FullDisk(const std::string& path) {
        CreatedArchive(path);
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        // Off a page edge, so the first page past it is written short, as on a full disk.
        limit.rlim_cur = static_cast<rlim_t>(QFileInfo(QString::fromStdString(path)).size()) + 512;
        // Only the soft limit is lowered. The hard limit stays as it was, which is what allows
        // Undo to raise the soft one again without special rights.
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Lifts the limit even if the test ends early, as it would otherwise hold for the tests that
    // follow in this process. A second Undo sets the same values again and does no harm.
    ~FullDisk() override { Undo(); }
    void Undo() override { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

// The fault is given as a factory because the archive's path is known only once the test has its
// folder.
struct FaultCase {
    const char* name;
    std::function<std::unique_ptr<ArchiveFault>(const std::string& path)> arrange;
    const char* reason;  // empty: archived at once
};

class ArchiveFaultTest : public Form1Test, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Saves through a new form and requires that the report exists and the window closes, whatever
    // state the archive is in. The reference to the name is used only while this call runs.
    void SaveReport(const std::string& name) {
        TForm1& form = NewForm();
        // A short wait keeps the locked case quick. The message gives whole seconds, so 300 ms is
        // reported there as 1 s.
        form.archiveBusyTimeoutMs = 300;
        form.ApplicationProperties1Activate();
        form.SetFileChooser(
            [&](const QString&) { return QString::fromStdString(folder_.File(name)); });
        form.BitBtn_SaveAndExitClick();
        EXPECT_EQ(closedCount_, 1);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(folder_.File(name)))) << name;
    }
};

std::vector<ArchivedLesson> Archived(TestFolder& folder) {
    return LessonArchive(folder.File("history.db")).Lessons("");
}

// Saves twice: once under the fault, once after it is gone. The report must succeed both times,
// and the lesson must end up in the archive exactly once.
TEST_P(ArchiveFaultTest, TheReportIsSavedFirstAndTheLessonCanBeArchivedLater) {
    const FaultCase& c = GetParam();
    folder_.Insert({"Мельница", "3", "Порог: 20", std::nullopt, false});
    // Big enough that its lesson needs new pages of the archive.
    folder_.Insert({"Торт", "2", std::string(6000, 'a'), "молодец", false});
    const std::string archivePath = folder_.File("history.db");
    std::unique_ptr<ArchiveFault> fault = c.arrange(archivePath);
    SaveReport("первый.rtf");
    // The fault is lifted before any check, because the checks read the archive themselves and
    // would meet the same lock or damage.
    fault->Undo();
    fault.reset();
    if (*c.reason == '\0') {
        EXPECT_TRUE(MessageTexts().empty());
    } else {
        ASSERT_EQ(MessageTexts().size(), 1u);
        EXPECT_EQ(MessageTexts()[0],
                  "Отчёт сохранён, но занятие не записано в архив занятий " + archivePath + ": " +
                      c.reason +
                      ".\r\nЕго можно записать в архив позже: сохраните отчёт или "
                      "результаты ещё раз до конца занятия.");
        // Looks for the file first, because opening the archive creates it when it is missing, as
        // it is after the damaged one was deleted. If it exists, it must hold no part of the
        // lesson.
        EXPECT_TRUE(!QFile::exists(QString::fromStdString(archivePath)) ||
                    Archived(folder_).empty());
    }
    // Clears the expected complaint so that the next check covers the second save alone.
    messages_.Clear();
    SaveReport("второй.rtf");
    EXPECT_TRUE(MessageTexts().empty());
    const std::vector<ArchivedLesson> lessons = Archived(folder_);
    // In the case without a fault the lesson was archived by the first save already, so the second
    // must replace that entry. One lesson, two records and the second report's path show that
    // nothing was doubled.
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].records.size(), 2u);
    EXPECT_EQ(lessons[0].reportPath, folder_.File("второй.rtf"));
}

// Pairs each fault with the reason its message must contain; the missing archive has an empty
// reason because it is simply created.
INSTANTIATE_TEST_SUITE_P(
    Faults, ArchiveFaultTest,
    ::testing::Values(
        FaultCase{"missing", [](const std::string&) { return std::make_unique<ArchiveFault>(); },
                  ""},
        FaultCase{"not_a_database",
                  [](const std::string& path) { return std::make_unique<DamagedArchive>(path); },
                  "файл архива повреждён или не является базой данных"},
        FaultCase{"locked",
                  [](const std::string& path) { return std::make_unique<HeldArchive>(path); },
                  "архив занят другой программой дольше 1 с"},
        FaultCase{"disk_full",
                  [](const std::string& path) { return std::make_unique<FullDisk>(path); },
                  "не удалось записать архив на диск (нет места или ошибка диска)"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Saving the results alone archives the lesson too, with header fields, control mark and note, but
// with an empty report path as no report was written.
TEST_F(SaveReportTest, SavingTheResultsArchivesTheLessonWithItsHeader) {
    TForm1& form = PreparedForm();
    form.BitBtn_Edit2Click();
    const std::vector<ArchivedLesson> lessons = Archived(folder_);
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].learner, "Петров");
    EXPECT_EQ(lessons[0].group, "3А");
    EXPECT_EQ(lessons[0].teacher, "Смирнова");
    EXPECT_EQ(lessons[0].reportPath, "");
    EXPECT_EQ(lessons[0].dateTime, "2026-12-20T12:00:00.000");
    ASSERT_EQ(lessons[0].records.size(), 2u);
    EXPECT_TRUE(lessons[0].records[0].control);
    EXPECT_EQ(lessons[0].records[1].note, "Д'Артаньян {молодец}");
}

// The centre's archive chosen and its server away: the report is written
// first, the teacher is told, the lesson waits in this computer's archive.
TEST_F(SaveReportTest, AServerAwayKeepsTheLessonHereAndSaysSo) {
    ArchiveSettings settings;
    settings.onServer = true;
    // Nothing is created under this name in the test folder, so no server can answer there.
    settings.server.host = folder_.File("no-server");
    settings.server.user = "therapist";
    const QString before = QDir::currentPath();
    // WriteArchiveSettings is given no path, so the test works inside its own folder from before
    // the settings are written until after the save, then returns to the earlier directory.
    QDir::setCurrent(QString::fromStdString(folder_.Path()));
    ASSERT_TRUE(WriteArchiveSettings(settings));
    TForm1& form = PreparedForm();
    const std::string report = folder_.File("отчёт.rtf");
    form.SetFileChooser([&](const QString&) { return QString::fromStdString(report); });
    form.BitBtn_SaveAndExitClick();
    QDir::setCurrent(before);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(report)));
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0],
              "Отчёт сохранён. Архив центра сейчас недоступен: сервер архива не "
              "отвечает (" +
                  ServerName(settings.server) +
                  "). Занятие сохранено на этом компьютере и будет отправлено "
                  "на сервер, когда он ответит.");
    // Reads the local history.db to confirm that the message is true and the lesson really was
    // kept on this computer.
    EXPECT_EQ(Archived(folder_).size(), 1u);
}

}  // namespace
}  // namespace report

/*
 * Gives each test a temporary working directory and puts shared host state back afterwards. SetUp
 * moves the whole process into that directory, so the relative paths used by the file, database
 * and row helpers resolve there. Windows from MakeForm belong to the fixture and die in TearDown.
 * The modal helpers work by polling from the event loop, so they must be called before the code
 * that opens the blocking window.
 */
#include "support/ExerciseFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "host/HostState.h"
#include "host/StatisticsStore.h"
#include "platform/forms/Screen.h"
#include "platform/system/Clock.h"

void ExerciseFixture::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    previousFolder_ = std::filesystem::current_path().string();
    std::filesystem::current_path(folder_.path().toStdString());
    vox::statsEnabled = false;
    vox::statsPending = false;
    TGameForm::onScreenInput = false;
}

void ExerciseFixture::TearDown() {
    for (TTestGameForm* form : forms_) delete form;
    forms_.clear();
    vox::CloseActiveStore();
    vox::statsEnabled = false;
    TGameForm::SetHelpViewer({});
    forms::SetScreenSizeOverride(0, 0);
    platform::ResetTestClock();
    // The process steps out here because folder_, a member, removes its directory only when the
    // fixture is destroyed, after TearDown.
    std::filesystem::current_path(previousFolder_);
}

void ExerciseFixture::MakeFile(const std::string& relativePath, const std::string& text) {
    const std::filesystem::path path = std::filesystem::current_path() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the text is flushed and the file closed by the end of this
    // statement.
    std::ofstream(path) << text;
}

void ExerciseFixture::EnableStatistics() {
    MakeFile("sessreport/sessreport", "#!/bin/sh\nexit 0\n");
    // A file written through ofstream gets no execute permission, so it is granted separately.
    std::filesystem::permissions("sessreport/sessreport", std::filesystem::perms::owner_all);
    vox::statsEnabled = true;
}

void ExerciseFixture::OpenStore() {
    std::filesystem::create_directories("sessreport");
    {
        // The inner block closes this connection before the store opens the same file. A second
        // call in one test throws, since CREATE TABLE has no IF NOT EXISTS.
        SQLite::Database db("sessreport/user_data", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(
            "CREATE TABLE min_stats (id INTEGER PRIMARY KEY, exercise_int INTEGER,"
            " exercise_text VARCHAR(255), timer VARCHAR(32), full_text TEXT, note TEXT,"
            " is_gtest INTEGER)");
    }
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
}

std::vector<ExerciseFixture::Row> ExerciseFixture::StoredRows() {
    SQLite::Database db("sessreport/user_data", SQLite::OPEN_READONLY);
    // The column order must match the field order of Row, which is filled by position.
    SQLite::Statement query(db,
                            "SELECT exercise_text, timer, full_text, note IS NULL, is_gtest "
                            "FROM min_stats ORDER BY id");
    std::vector<Row> rows;
    while (query.executeStep())
        rows.push_back({query.getColumn(0).getString(), query.getColumn(1).getString(),
                        query.getColumn(2).getString(), query.getColumn(3).getInt() != 0,
                        query.getColumn(4).getInt()});
    return rows;
}

TTestGameForm* ExerciseFixture::MakeForm(int width, int height) {
    // Set before Create so that the window is constructed under this size; it stays in force until
    // the next MakeForm or TearDown.
    forms::SetScreenSizeOverride(width, height);
    TTestGameForm* form = TGameForm::Create<TTestGameForm>();
    form->SetPreviewShowing(true);
    forms_.push_back(form);
    return form;
}

void ExerciseFixture::Show(TTestGameForm* form, int32_t buttons, int16_t keys,
                           const std::string& page) {
    form->ShowExercise(buttons, keys, page);
}

void AnswerModalWindowSoon(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            // Stopped before answer runs, because answer may spin an event loop in which another
            // tick would call it again. The timer is deleted later because this code runs inside
            // its own signal.
            timer->stop();
            timer->deleteLater();
            answer(window);
        }
    });
    timer->start();
}

void CloseModalDialogsSoon() {
    AnswerModalWindowSoon([](QWidget* window) {
        // A modal window that is not a QDialog stays open, and the timer is spent by then.
        if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->accept();
    });
}

RememberingLesson::RememberingLesson(LearnerMemory memory)
    : memory_(std::move(memory)), previous_(SetLessonServices(nullptr)), replaced_(Lesson()) {
    SetLessonServices(this);
}

// Puts back the pointer found at construction, so nested objects must be destroyed in reverse
// order of creation.
RememberingLesson::~RememberingLesson() { SetLessonServices(previous_); }

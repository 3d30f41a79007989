/*
 * Helpers for tests that run exercise windows: they make files, read back the saved records,
 * answer modal windows and stand in for the lesson services. Paths are relative, so they land in
 * the fixture's temporary folder once SetUp has run. The modal helpers work from a timer, which
 * fires inside the modal window's own event loop while the caller is blocked.
 */
#include "support/ExerciseFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>

void ExerciseFixture::MakeFile(const std::string& relativePath, const std::string& text) {
    const std::filesystem::path path = std::filesystem::current_path() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::vector<ExerciseFixture::Row> ExerciseFixture::StoredRecords() {
    // Opened read-only, so a missing database throws instead of being created empty.
    SQLite::Database db("sessreport/user_data", SQLite::OPEN_READONLY);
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

void ExerciseFixture::Show(TTestGameForm* form, int32_t buttons, int16_t keys,
                           const std::string& page) {
    form->ShowExercise(buttons, keys, page);
}

void AnswerModalWindowSoon(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            // Stopped before answering, because the answer may run an event loop of its own in
            // which this timer would fire again.
            timer->stop();
            timer->deleteLater();
            answer(window);
        }
    });
    timer->start();
}

void CloseModalDialogsSoon() {
    AnswerModalWindowSoon([](QWidget* window) {
        if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->accept();
    });
}

// The order matters: the installed services are saved and cleared first, so Lesson() then yields
// what stands when none are installed, and calls passed on cannot come back to this object.
RememberingLesson::RememberingLesson(LearnerMemory memory)
    : memory_(std::move(memory)), previous_(SetLessonServices(nullptr)), replaced_(Lesson()) {
    SetLessonServices(this);
}

RememberingLesson::~RememberingLesson() { SetLessonServices(previous_); }

/*
 * Gives each window test a temporary working folder and resets the state that tests in one process
 * share: statistics flags, screen size, test clock, help viewer and current folder. SetUp enters
 * the folder, and TearDown undoes everything and leaves it. Statistics are off until
 * EnableStatistics installs a report program and a database and opens the store.
 */
#include "support/WindowFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/ExerciseCatalogue.h"
#include "host/HostState.h"
#include "host/StatisticsStore.h"
#include "platform/forms/Screen.h"
#include "platform/system/Clock.h"

namespace {

// The lesson database's own tables.
std::string Schema() {
    const std::filesystem::path root(ORVENA_SOURCE_DIR);
    std::ifstream in(root / "report" / "schema.sql");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void StatisticsOff() {
    vox::statsEnabled = false;
    vox::statsPending = false;
    TGameForm::ForgetReportProgramCheck();
}

}  // namespace

void WindowFixture::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    previousFolder_ = std::filesystem::current_path().string();
    std::filesystem::current_path(folder_.path().toStdString());
    StatisticsOff();
    TGameForm::onScreenInput = false;
}

void WindowFixture::TearDown() {
    // The windows go first, while the store and the folder are still there for their destructors.
    forms_.clear();
    vox::CloseActiveStore();
    StatisticsOff();
    TGameForm::SetHelpViewer({});
    forms::SetScreenSizeOverride(0, 0);
    platform::ResetTestClock();
    // Comes last, since the steps above still work in the temporary folder; that folder is removed
    // only when the fixture itself is destroyed, after the process has left it.
    std::filesystem::current_path(previousFolder_);
}

void WindowFixture::SetScreen(int width, int height) {
    forms::SetScreenSizeOverride(width, height);
}

void WindowFixture::Run(TGameForm* form) {
    // The catalogue is keyed by class name, which is the object name with a T in front.
    const std::string className = "T" + form->objectName().toStdString();
    for (int32_t type = 0; type < vox::ExerciseCount(); ++type) {
        const vox::ExerciseEntry* row = vox::ExerciseOfType(type);
        if (row->className == className) {
            form->RunExercise(row->buttons, row->keys, std::string(row->helpPage));
            return;
        }
    }
    ADD_FAILURE() << className << " is not in the catalogue";
}

void WindowFixture::InstallReportProgram() {
    std::filesystem::create_directories("sessreport");
    std::ofstream("sessreport/sessreport") << "#!/bin/sh\nexit 0\n";
    // A file written by a stream is not executable by itself, so the owner's rights are added for
    // the script to be runnable.
    std::filesystem::permissions("sessreport/sessreport", std::filesystem::perms::owner_all);
    SQLite::Database db("sessreport/user_data", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(Schema());
}

void WindowFixture::EnableStatistics() {
    // The database must exist with its tables before the store is opened below.
    InstallReportProgram();
    vox::statsEnabled = true;
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
}

std::vector<std::string> StoredRows() {
    SQLite::Database db("sessreport/user_data", SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT exercise_text, full_text FROM min_stats ORDER BY id");
    std::vector<std::string> rows;
    while (query.executeStep())
        rows.push_back(query.getColumn(0).getString() + "|" + query.getColumn(1).getString());
    return rows;
}

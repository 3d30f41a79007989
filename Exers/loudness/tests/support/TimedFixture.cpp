#include "support/TimedFixture.h"

#include "host/HostState.h"
#include "host/StatisticsStore.h"
#include "platform/forms/Screen.h"
#include "platform/system/Clock.h"

#include <QImage>
#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Schema() {
    // Exers/loudness/tests/support/TimedFixture.cpp -> report/schema.sql
    const fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path();
    std::ifstream in(root / "report" / "schema.sql");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void TimedFixture::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    previousFolder_ = fs::current_path().string();
    fs::current_path(folder_.path().toStdString());
    forms::SetScreenSizeOverride(800, 600);
    platform::SetTestClock(46000.5, 1000);
    vox::statsEnabled = false;
    vox::statsPending = false;
    TGameForm::ForgetReportProgramCheck();
}

void TimedFixture::TearDown() {
    forms_.clear();
    vox::CloseActiveStore();
    vox::statsEnabled = false;
    TGameForm::ForgetReportProgramCheck();
    forms::SetScreenSizeOverride(0, 0);
    platform::ResetTestClock();
    fs::current_path(previousFolder_);
}

void TimedFixture::EnableStatistics() {
    fs::create_directories("sessreport");
    std::ofstream("sessreport/sessreport") << "#!/bin/sh\nexit 0\n";
    fs::permissions("sessreport/sessreport", fs::perms::owner_all);
    {
        SQLite::Database db("sessreport/user_data", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(Schema());
    }
    vox::statsEnabled = true;
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
}

std::vector<std::string> TimedFixture::StoredTexts(const std::string& exercise) const {
    SQLite::Database db("sessreport/user_data", SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT full_text FROM min_stats WHERE exercise_text = ? ORDER BY id");
    query.bind(1, exercise);
    std::vector<std::string> texts;
    while (query.executeStep()) texts.push_back(query.getColumn(0).getString());
    return texts;
}

void TimedFixture::MakePicture(const std::string& windowsPath, int width, int height, forms::TColor colour) {
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    fs::create_directories(fs::path(path).parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(forms::ToQColor(colour));
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
}

void TimedFixture::Press(TGameForm* form, int key) {
    int k = key;
    form->FormKeyDown(k, 0);
}

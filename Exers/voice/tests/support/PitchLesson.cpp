#include "support/PitchLesson.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/HostState.h"
#include "host/StatisticsStore.h"
#include "platform/forms/Screen.h"
#include "support/LoudnessFixture.h"

void PitchLesson::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    previousFolder_ = std::filesystem::current_path().string();
    std::filesystem::current_path(folder_.path().toStdString());
    vox::statsEnabled = false;
    TGameForm::ForgetReportProgramCheck();
    dialog_ = std::make_unique<TVoiceLevelForm>();
}

void PitchLesson::TearDown() {
    forms_.clear();
    dialog_.reset();
    vox::CloseActiveStore();
    vox::statsEnabled = false;
    TGameForm::ForgetReportProgramCheck();
    forms::SetScreenSizeOverride(0, 0);
    std::filesystem::current_path(previousFolder_);
}

void PitchLesson::SetScreen(int width, int height) { forms::SetScreenSizeOverride(width, height); }

void PitchLesson::Feed(TGameForm* form, double pitch, double loudness) {
    form->AddAmplitudeData(&loudness, 1);
    form->AddF0Data(&pitch, 1);
}

void PitchLesson::FeedTimes(TGameForm* form, int times, double pitch, double loudness) {
    for (int i = 0; i < times; ++i) Feed(form, pitch, loudness);
}

void PitchLesson::EnableStatistics() {
    std::filesystem::create_directories("sessreport");
    std::ofstream("sessreport/sessreport") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions("sessreport/sessreport", std::filesystem::perms::owner_all);
    std::ifstream schema(std::filesystem::path(ORVENA_SOURCE_DIR) / "report" / "schema.sql");
    std::stringstream text;
    text << schema.rdbuf();
    {
        SQLite::Database db("sessreport/user_data", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(text.str());
    }
    vox::statsEnabled = true;
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
}

std::vector<std::string> PitchLesson::Rows() const { return StoredRows(); }

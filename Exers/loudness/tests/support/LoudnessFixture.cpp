#include "support/LoudnessFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/ExerciseCatalogue.h"
#include "host/HostState.h"
#include "host/StatisticsStore.h"
#include "platform/forms/Screen.h"
#include "platform/system/Clock.h"

namespace {

std::string Slashed(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// The lesson database's own tables.
std::string Schema() {
    const std::filesystem::path root(ORVENA_SOURCE_DIR);
    std::ifstream in(root / "report" / "schema.sql");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void LoudnessFixture::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    previousFolder_ = std::filesystem::current_path().string();
    std::filesystem::current_path(folder_.path().toStdString());
    vox::statsEnabled = false;
    vox::statsPending = false;
    TGameForm::ForgetReportProgramCheck();
    TGameForm::onScreenInput = false;
}

void LoudnessFixture::TearDown() {
    forms_.clear();
    vox::CloseActiveStore();
    vox::statsEnabled = false;
    vox::statsPending = false;
    TGameForm::ForgetReportProgramCheck();
    forms::SetScreenSizeOverride(0, 0);
    platform::ResetTestClock();
    std::filesystem::current_path(previousFolder_);
}

void LoudnessFixture::SetScreen(int width, int height) {
    forms::SetScreenSizeOverride(width, height);
}

void LoudnessFixture::Run(TGameForm* form) {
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

void LoudnessFixture::MakePictures(const std::vector<std::string>& paths, QSize size) {
    for (const std::string& path : paths) {
        // Well apart, and never white or black (the sprite grounds).
        const int n = static_cast<int>(colours_.size()) + 1;
        const QColor colour((n * 67) % 200 + 30, (n * 131) % 200 + 30, (n * 29) % 200 + 30);
        colours_[path] = colour;
        QImage image(size, QImage::Format_RGB888);
        image.fill(colour);
        Save(image, path);
    }
}

void LoudnessFixture::MakePicture(const std::string& windowsPath, int width, int height,
                                  forms::TColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(forms::ToQColor(colour));
    Save(image, windowsPath);
}

void LoudnessFixture::Save(const QImage& image, const std::string& windowsPath) {
    const std::filesystem::path file = Slashed(windowsPath);
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "BMP")) << windowsPath;
}

void LoudnessFixture::MakeSeries(const char* pattern, int first, int last, QSize size) {
    std::vector<std::string> paths;
    for (int n = first; n <= last; ++n)
        paths.push_back(QString::fromLatin1(pattern).arg(n).toStdString());
    MakePictures(paths, size);
}

void LoudnessFixture::MakeSprites(const char* figures, const char* masks, int count, QSize size) {
    MakeSeries(figures, 0, count - 1, size);
    QImage white(size, QImage::Format_RGB888);
    white.fill(Qt::white);
    for (int k = 0; k < count; ++k) Save(white, QString::fromLatin1(masks).arg(k).toStdString());
}

std::string LoudnessFixture::PictureAt(const forms::TImage* image, int x, int y) const {
    const QColor pixel = QColor::fromRgb(image->Picture().Image().pixel(x, y));
    for (const auto& [path, colour] : colours_)
        if (colour.rgb() == pixel.rgb()) return path;
    return {};
}

void LoudnessFixture::InstallReportProgram() {
    std::filesystem::create_directories("sessreport");
    std::ofstream("sessreport/sessreport") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions("sessreport/sessreport", std::filesystem::perms::owner_all);
    SQLite::Database db("sessreport/user_data", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(Schema());
}

void LoudnessFixture::EnableStatistics() {
    InstallReportProgram();
    vox::statsEnabled = true;
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
}

std::vector<std::string> LoudnessFixture::StoredTexts(const std::string& exercise) const {
    SQLite::Database db("sessreport/user_data", SQLite::OPEN_READONLY);
    SQLite::Statement query(
        db, "SELECT full_text FROM min_stats WHERE ?1 = '' OR exercise_text = ?1 ORDER BY id");
    query.bind(1, exercise);
    std::vector<std::string> texts;
    while (query.executeStep()) texts.push_back(query.getColumn(0).getString());
    return texts;
}

std::vector<std::string> StoredRows() {
    SQLite::Database db("sessreport/user_data", SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT exercise_text, full_text FROM min_stats ORDER BY id");
    std::vector<std::string> rows;
    while (query.executeStep())
        rows.push_back(query.getColumn(0).getString() + "|" + query.getColumn(1).getString());
    return rows;
}

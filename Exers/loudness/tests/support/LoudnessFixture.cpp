/*
 * Writes single-colour BMP files for the exercise windows to load and later identifies a drawn
 * picture by the colour of one pixel. MakePictures gives each path a colour and remembers it in
 * colours_; MakeSeries and MakeSprites build on it, and PictureAt searches the same map. Stored
 * statistics are read back straight from the SQLite database.
 */
#include "support/LoudnessFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QImage>
#include <filesystem>

namespace {

std::string Slashed(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace

void LoudnessFixture::MakePictures(const std::vector<std::string>& paths, QSize size) {
    for (const std::string& path : paths) {
        // Well apart, and never white or black (the sprite grounds).
        const int n = static_cast<int>(colours_.size()) + 1;
        // Each channel stays within 30..229. The first picture gets (97, 161, 59), the second
        // (164, 92, 88); the triples repeat only after 200 numbers.
        const QColor colour((n * 67) % 200 + 30, (n * 131) % 200 + 30, (n * 29) % 200 + 30);
        colours_[path] = colour;
        QImage image(size, QImage::Format_RGB888);
        image.fill(colour);
        Save(image, path);
    }
}

// The colour is not entered in colours_, so PictureAt cannot name a picture made here.
void LoudnessFixture::MakePicture(const std::string& windowsPath, int width, int height,
                                  forms::TColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(forms::ToQColor(colour));
    Save(image, windowsPath);
}

void LoudnessFixture::Save(const QImage& image, const std::string& windowsPath) {
    const std::filesystem::path file = Slashed(windowsPath);
    std::filesystem::create_directories(file.parent_path());
    // A failed assertion returns from Save only; the calling helper carries on.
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
    // Masks go straight to Save, which keeps their shared white out of colours_.
    for (int k = 0; k < count; ++k) Save(white, QString::fromLatin1(masks).arg(k).toStdString());
}

// The match is exact, so a scaled or blended pixel may yield no path.
std::string LoudnessFixture::PictureAt(const forms::TImage* image, int x, int y) const {
    const QColor pixel = QColor::fromRgb(image->Picture().Image().pixel(x, y));
    for (const auto& [path, colour] : colours_)
        if (colour.rgb() == pixel.rgb()) return path;
    return {};
}

std::vector<std::string> LoudnessFixture::StoredTexts(const std::string& exercise) const {
    SQLite::Database db("sessreport/user_data", SQLite::OPEN_READONLY);
    SQLite::Statement query(
        db, "SELECT full_text FROM min_stats WHERE ?1 = '' OR exercise_text = ?1 ORDER BY id");
    // One bind fills both uses of ?1 in the query.
    query.bind(1, exercise);
    std::vector<std::string> texts;
    while (query.executeStep()) texts.push_back(query.getColumn(0).getString());
    return texts;
}

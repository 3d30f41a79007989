/*
 * Gives a test a temporary working folder and makes it the current one, so relative paths resolve
 * inside it. The constructor also sets environment variables and a 1024 by 768 screen; the
 * destructor clears the screen override and returns to the earlier folder. The writing and reading
 * helpers build their paths through File, so they don't depend on the current folder.
 */
#include "LauncherFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/forms/Screen.h"
#include "platform/system/IniFile.h"

namespace voxmenu::testing {

// The old folder is read in the initialiser list, before the body changes it.
LauncherFolder::LauncherFolder() : previousFolder_(QDir::currentPath().toStdString()) {
    QDir::setCurrent(dir_.path());
    setenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit().constData(), 1);
    setenv("ORVENA_TABLET", "0", 1);
    forms::SetScreenSizeOverride(1024, 768);
}

// This body runs before dir_ is destroyed, so the process has left the folder by the time
// QTemporaryDir deletes it.
LauncherFolder::~LauncherFolder() {
    forms::SetScreenSizeOverride(0, 0);
    QDir::setCurrent(QString::fromStdString(previousFolder_));
}

std::string LauncherFolder::Path() const { return dir_.path().toStdString(); }

std::string LauncherFolder::File(const std::string& relative) const {
    return Path() + "/" + relative;
}

// Opening the stream truncates the file, so each call replaces earlier settings; setupLines brings
// its own line breaks.
void LauncherFolder::WriteSettings(const std::string& setupLines) {
    std::ofstream(File("orvena.ini")) << "[setup]\n" << setupLines;
}

std::string LauncherFolder::ReadSetting(const std::string& key) const {
    return platform::IniFile(File("orvena.ini")).ReadString("setup", key, "");
}

void LauncherFolder::WritePicture(const std::string& relative, int width, int height,
                                  QColor color) {
    const QString path = QString::fromStdString(File(relative));
    // QImage::save does not create missing folders.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    image.save(path, "BMP");
}

QColor LauncherFolder::ArrowColour(const std::string& name) {
    static const std::map<std::string, QColor> colours = {
        {"ChevUp", QColor(0, 200, 0)},    {"ChevUpDisabled", QColor(0, 80, 0)},
        {"ChevDown", QColor(0, 0, 200)},  {"ChevDownDisabled", QColor(0, 0, 80)},
        {"IScrollTop", QColor(0, 80, 0)}, {"IScrollDown", QColor(0, 0, 200)},
    };
    // at() throws std::out_of_range for a name that is not in the table.
    return colours.at(name);
}

void LauncherFolder::WriteArrowPictures() {
    for (const char* name : {"ChevUp", "ChevUpDisabled", "ChevDown", "ChevDownDisabled"})
        WritePicture(std::string("JPG/Buttons/") + name + ".bmp", 97, 121, ArrowColour(name));
    // These two share their colours with ChevUpDisabled and ChevDown, so colour alone does not
    // tell them apart.
    for (const char* name : {"IScrollTop", "IScrollDown"})
        WritePicture(std::string("forms/TForm1/") + name + ".bmp", 97, 121, ArrowColour(name));
}

QColor CentreColour(const QImage& image) {
    if (image.isNull()) return QColor();
    // For a 97 by 121 picture this is pixel (48, 60).
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace voxmenu::testing

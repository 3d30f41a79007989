#pragma once
// A working folder of its own for one test: settings file, pictures, named
// objects (XDG_RUNTIME_DIR) and the tablet flag, restored afterwards.
#include <QColor>
#include <QTemporaryDir>
#include <string>

#include "platform/system/MessageService.h"

namespace voxmenu::testing {

class LauncherFolder {
public:
    LauncherFolder();
    ~LauncherFolder();
    LauncherFolder(const LauncherFolder&) = delete;
    LauncherFolder& operator=(const LauncherFolder&) = delete;

    std::string Path() const;
    std::string File(const std::string& relative) const;
    void WriteSettings(const std::string& setupLines);
    std::string ReadSetting(const std::string& key) const;  // "" when missing
    // A picture of one colour, made with the folders of its path.
    void WritePicture(const std::string& relative, int width, int height, QColor color);
    // The arrow pictures, each in its own colour (see ArrowColour).
    void WriteArrowPictures();
    static QColor ArrowColour(const std::string& name);

private:
    QTemporaryDir dir_;
    std::string previousFolder_;
};

// The pixel colour in the middle of a picture, or an invalid colour when empty.
QColor CentreColour(const class QImage& image);

}  // namespace voxmenu::testing

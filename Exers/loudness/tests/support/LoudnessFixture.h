#pragma once
// Tests of the loudness exercise windows: the shared window fixture with
// pictures the test makes (each path a colour of its own, so a pixel tells
// which picture was drawn) and the texts the windows stored.
#include <QColor>
#include <QImage>
#include <QSize>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "platform/forms/Color.h"
#include "platform/forms/Image.h"
#include "support/WindowFixture.h"

// An exercise window with the base window's state in reach.
template <class Form>
class LoudnessProbe : public WindowProbe<Form> {
public:
    void SetLevel(double dB) { this->level.store(dB); }
};

class LoudnessFixture : public WindowFixture {
public:
    // A picture of one colour at a path written the Windows way.
    void MakePicture(const std::string& windowsPath, int width, int height, forms::TColor colour);

protected:
    // Pictures for paths written the Windows way, each a colour of its own.
    void MakePictures(const std::vector<std::string>& paths, QSize size = QSize(800, 600));
    // A numbered series: pattern with %1 for first..last.
    void MakeSeries(const char* pattern, int first, int last, QSize size = QSize(800, 600));
    // Sprites 0..count-1: each figure a colour of its own (MakeSeries), its
    // mask all white.
    void MakeSprites(const char* figures, const char* masks, int count, QSize size);
    // The path whose colour the pixel shows, or "" for none of them.
    std::string PictureAt(const forms::TImage* image, int x, int y) const;
    QColor ColourOf(const std::string& path) const { return colours_.at(path); }

    // full_text of the stored min_stats rows, in order; of one exercise only
    // when it is named.
    std::vector<std::string> StoredTexts(const std::string& exercise = {}) const;

private:
    static void Save(const QImage& image, const std::string& windowsPath);

    std::map<std::string, QColor> colours_;
};

#pragma once
// Tests of the loudness exercise windows: a working folder of their own with
// pictures the test makes (each path a colour of its own, so a pixel tells
// which picture was drawn), a fixed screen size, recorded messages, and a
// statistics store that records what the windows save.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "platform/forms/Color.h"
#include "platform/forms/Image.h"
#include "platform/system/MessageService.h"

// An exercise window with the base window's state in reach.
template <class Form>
class LoudnessProbe : public Form {
public:
    using ExerStatFields::badCount;
    using ExerStatFields::goodCount;
    using ExerStatFields::maxExhale;
    using ExerStatFields::pauseUsed;
    using ExerStatFields::statStarted;
    using ExerStatFields::thresholdUsed;
    using TGameForm::exhaleStart;
    using TGameForm::pause;
    using TGameForm::scaleX;
    using TGameForm::scaleY;
    using TGameForm::statKind;
    using TGameForm::threshold;

    void SetLevel(double dB) { this->level.store(dB); }
    void PressKey(int key) { this->FormKeyDown(key, 0); }
};

class LoudnessFixture : public testing::Test {
public:
    // A picture of one colour at a path written the Windows way.
    void MakePicture(const std::string& windowsPath, int width, int height, forms::TColor colour);

protected:
    void SetUp() override;
    void TearDown() override;

    // A window of class T scaled for a width x height screen, created as the
    // host creates it; its showings do not block.
    template <class T>
    T* Make(int width = 800, int height = 600) {
        SetScreen(width, height);
        return MakeOnScreen<T>();
    }
    // The same for the screen size in force.
    template <class T>
    T* MakeOnScreen() {
        T* form = TGameForm::Create<T>();
        form->SetPreviewShowing(true);
        forms_.emplace_back(form);
        return form;
    }
    // Shows the window as the host does (the catalogue's words).
    void Run(TGameForm* form);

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

    // A stand-in report program and an empty lesson database.
    void InstallReportProgram();
    // The report program installed, statistics on and a store open.
    void EnableStatistics();
    // full_text of the stored min_stats rows, in order; of one exercise only
    // when it is named.
    std::vector<std::string> StoredTexts(const std::string& exercise = {}) const;

    platform::MessageRecorder messages;

private:
    void SetScreen(int width, int height);
    static void Save(const QImage& image, const std::string& windowsPath);

    QTemporaryDir folder_;
    std::string previousFolder_;
    std::map<std::string, QColor> colours_;
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// The rows of the working folder's statistics store as "exercise_text|full_text",
// in the order they were stored.
std::vector<std::string> StoredRows();

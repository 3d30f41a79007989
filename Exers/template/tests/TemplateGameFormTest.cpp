// The template window's test: the rule by calling the tick with a level, the
// picture by a pixel, the statistics through recording lesson services. A
// new exercise's test starts as a copy of it.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/forms/Image.h"
#include "platform/forms/Screen.h"
#include "support/RecordingLessonServices.h"
#include "template/TemplateGameForm.h"

namespace {

// The window's state in reach of the test.
class TemplateProbe : public TTemplateGameForm {
public:
    using ExerStatFields::thresholdUsed;
    using TGameForm::threshold;
    using TTemplateGameForm::balloonY;

    void Ticks(int count, double dB) {
        level = dB;
        for (int n = 0; n < count; ++n) GameTimerTimer();
    }
};

class TemplateGameFormTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path().toStdString());
        Save("JPG/Games/Template/Template_background.bmp", QSize(800, 600), Qt::cyan);
        Save("forms/TTemplateGameForm/ImgBalloon.bmp", QSize(60, 80), Qt::red);
        Save("forms/TTemplateGameForm/ImgBalloonMask.bmp", QSize(60, 80), Qt::white);
        forms::SetScreenSizeOverride(800, 600);
        form.reset(TGameForm::Create<TemplateProbe>());
        form->SetPreviewShowing(true);
        form->RunExercise(0xC2, 0, "template.html");  // threshold, help, exit
        form->GameTimer->stop();                      // the test ticks by hand
    }
    void TearDown() override {
        form.reset();
        forms::SetScreenSizeOverride(0, 0);
        std::filesystem::current_path(previous);
    }
    static void Save(const std::string& path, QSize size, QColor colour) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        QImage image(size, QImage::Format_RGB888);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    }
    QRgb Pixel(int x, int y) const {
        return form->ImagePrimaryTop->Picture().Image().pixel(x, y) & 0xFFFFFF;
    }

    QTemporaryDir folder;
    std::filesystem::path previous;
    RecordingLessonServices lesson;
    std::unique_ptr<TemplateProbe> form;
};

TEST_F(TemplateGameFormTest, TheBalloonRisesAboveTheLimitAndSinksBelowIt) {
    struct Case {
        double dB;
        int ticks;
        int balloonY;
    } cases[] = {
        {-60, 5, 400},   // silence: at rest
        {-59, 5, 400},   // on the limit is not above it
        {-30, 4, 360},   // 10 per tick
        {-30, 100, 60},  // no higher than the top
        {-60, 3, 90},    // and back down
    };
    for (const Case& c : cases) {
        form->Ticks(c.ticks, c.dB);
        EXPECT_EQ(form->balloonY, c.balloonY) << c.dB << " dB, " << c.ticks << " ticks";
    }
}

TEST_F(TemplateGameFormTest, TheBalloonIsDrawnOverTheSky) {
    form->Ticks(1, -30);
    EXPECT_EQ(Pixel(370 + 30, 390 + 40), 0xFF0000u) << "the balloon";
    EXPECT_EQ(Pixel(300, 430), QColor(Qt::cyan).rgb() & 0xFFFFFF) << "the sky beside it";
}

TEST_F(TemplateGameFormTest, ClosingStoresTheThresholdsUsed) {
    lesson.statisticsOn = true;
    std::filesystem::create_directories("sessreport");
    std::ofstream("sessreport/sessreport") << "";  // the report program is there
    TGameForm::ForgetReportProgramCheck();
    form->SpeedButtonMicPlusClick();  // threshold 20
    form->Ticks(2, -30);
    form->Close();
    TGameForm::ForgetReportProgramCheck();
    ASSERT_EQ(lesson.records.size(), 1u);
    EXPECT_EQ(lesson.records[0].exercise, "Шаблон");
    EXPECT_EQ(lesson.records[0].text, "Пороги чувствительности: 20");
    EXPECT_FALSE(form->GameTimer->isActive());
    EXPECT_FALSE(lesson.scanning);
}

}  // namespace

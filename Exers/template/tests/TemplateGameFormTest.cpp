// The template window's test: the rule by calling the tick with a level, the
// picture by a pixel, the statistics through recording lesson services. A
// new exercise's test starts as a copy of it.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "platform/forms/Image.h"
#include "support/RecordingLessonServices.h"
#include "support/WindowFixture.h"
#include "template/TemplateGameForm.h"

namespace {

// The window's state in reach of the test.
class TemplateProbe : public WindowProbe<TTemplateGameForm> {
public:
    using TTemplateGameForm::balloonY;

    void Ticks(int count, double dB) {
        level = dB;
        for (int n = 0; n < count; ++n) GameTimerTimer();
    }
};

// The shared window fixture: a working folder, the screen size, the window
// made as the host makes it.
class TemplateGameFormTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Save("JPG/Games/Template/Template_background.bmp", QSize(800, 600), Qt::cyan);
        Save("forms/TTemplateGameForm/ImgBalloon.bmp", QSize(60, 80), Qt::red);
        Save("forms/TTemplateGameForm/ImgBalloonMask.bmp", QSize(60, 80), Qt::white);
        form = Make<TemplateProbe>();
        form->RunExercise(0xC2, 0, "template.html");  // threshold, help, exit
        form->GameTimer->stop();                      // the test ticks by hand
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

    RecordingLessonServices lesson;
    TemplateProbe* form = nullptr;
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

// Two lessons a day apart through the real chain, from the unit to the lesson
// archive: the windmill, the cake and the helicopter hear the virtual unit,
// the host stores their records and numbers, each lesson is copied into the
// archive as the report program does on saving, and the windmill's chart
// spans both lessons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>

#include "HistoryForm.h"
#include "LessonArchive.h"
#include "LessonArchiving.h"
#include "ProgressSeries.h"
#include "host/VoxSound.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/Clock.h"
#include "support/LoudnessLesson.h"

namespace {

// Quiet while the cake waits for Space, a sung "а" of 3 s that blows its
// candles out, a pause that ends the breath, then an "а" for ever: it turns
// the windmill and gives the helicopter its pitch.
constexpr const char* kScript =
    "silence 0.6 s; vowel 300 Hz а -10 dB 3 s; silence 1 s; vowel 300 Hz а -10 dB";
constexpr double kDecember20 = 46376.0;

struct Exercise {
    const char* className;
    int32_t type;
    double exitAt;  // seconds after the window starts measuring
    bool spaceFirst;
};
const Exercise kLesson[] = {
    {"TCakeGameForm", 3, 4.2, true},
    {"TWindmillGameForm", 17, 1.5, false},
    {"THelicopterGameForm", 24, 1.5, false},
};

class ArchiveEndToEndTest : public LoudnessLesson {
protected:
    void SetUp() override {
        LoudnessLesson::SetUp();
        MakePictures({"JPG\\Games\\Windmill\\Windmill_background.bmp",
                      "JPG\\Games\\Cake\\Cake_background.bmp"});
        MakeSeries("JPG\\Games\\Windmill\\Windmill_%1.bmp", 0, 7);
        MakeSprites("forms\\TCakeGameForm\\ImgFire_%1.bmp",
                    "forms\\TCakeGameForm\\ImgFireMask_%1.bmp", 3, QSize(16, 24));
        InstallReportProgram();
    }
    void TearDown() override {
        platform::ResetTestClock();
        LoudnessLesson::TearDown();
    }

    // One lesson on the given day: the three exercises, then saving twice as
    // the report program does.
    void Lesson(double day) {
        platform::SetTestClock(day + 0.4, 0);
        SetStatSettings(true);
        std::map<std::string, QWidget*> windows;
        ASSERT_TRUE(OpenUnit(kScript, [&windows](const std::string& name) {
            return windows[name] = forms::FormRegistry::Instance().Create(name);
        }));
        for (const Exercise& exercise : kLesson) Run(exercise, windows.at(exercise.className));
        const report::LessonHeader header{" петров  ПЕТЯ", "3А", "Смирнова", "",
                                          platform::IsoDateTime(platform::Now())};
        for (int save = 0; save < 2; ++save)
            EXPECT_EQ(report::ArchiveLesson("sessreport/user_data", kArchive, header),
                      std::nullopt);
        ProcessorClose();
    }

    // The test clock follows the real one, so the windows time the breaths.
    void Run(const Exercise& exercise, QWidget* window) {
        ASSERT_NE(window, nullptr) << exercise.className;
        auto* form = static_cast<TGameForm*>(window);
        std::vector<Action> actions;
        if (exercise.spaceFirst)
            actions.push_back(
                {0.2, [form] { forms::SendVirtualKey(forms::kVkSpace, false, form); }});
        actions.push_back({exercise.exitAt, [form] { form->SpeedButtonExitClick(); }});
        QElapsedTimer real;
        real.start();
        RunType(
            exercise.type,
            [&](double) { platform::AdvanceTestClock(static_cast<uint32_t>(real.restart())); },
            std::move(actions));
    }

    // ORVENA_HISTORY_KEEP=<folder> keeps the window's picture, the CSV and the
    // summary of these lessons to look at.
    static void Keep(report::THistoryForm& form) {
        const QString keep = qEnvironmentVariable("ORVENA_HISTORY_KEEP");
        if (keep.isEmpty()) return;
        form.show();
        form.resize(800, 600);
        QApplication::processEvents();
        form.grab().save(keep + "/lessons-800.png");
        QString target;
        form.SetFileChooser([&target](const QString&, const QString&) { return target; });
        target = keep + "/lessons.csv";
        form.ExportCsvClick();
        target = keep + "/lessons-summary.rtf";
        form.SaveSummaryClick();
    }

    static constexpr const char* kArchive = "sessreport/history.db";
};

TEST_F(ArchiveEndToEndTest, TwoLessonsADayApartMakeTwoPointsOfTheWindmill) {
    Lesson(kDecember20);
    Lesson(kDecember20 + 1);

    report::LessonArchive archive(kArchive);
    const std::vector<report::LearnerEntry> learners = archive.Learners();
    ASSERT_EQ(learners.size(), 1u);
    const std::vector<report::ArchivedLesson> lessons = archive.Lessons(learners[0].key);
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0].dateTime.substr(0, 10), "2026-12-20");
    EXPECT_EQ(lessons[1].dateTime.substr(0, 10), "2026-12-21");
    for (const report::ArchivedLesson& lesson : lessons) EXPECT_EQ(lesson.records.size(), 3u);

    const std::vector<report::ProgressChart> windmill = report::ProgressCharts(lessons, "Мельница");
    ASSERT_EQ(windmill.size(), 2u);  // its threshold and its time
    EXPECT_EQ(windmill[1].measure, report::Measure::Minutes);
    EXPECT_EQ(windmill[0].lessonLabels, (std::vector<std::string>{"20.12.2026", "21.12.2026"}));
    EXPECT_EQ(windmill[0].lines[0].values, (std::vector<std::optional<double>>{10, 10}));

    // The cake won once in each lesson, with the breath of 3 s.
    const std::vector<report::ProgressChart> cake =
        report::ProgressCharts(lessons, "Праздничный пирог");
    ASSERT_GE(cake.size(), 2u);
    EXPECT_EQ(cake[0].measure, report::Measure::Attempts);
    EXPECT_EQ(cake[0].lines[0].values, (std::vector<std::optional<double>>{1, 1}));
    EXPECT_EQ(cake[1].measure, report::Measure::LongestExhale);
    for (const std::optional<double>& seconds : cake[1].lines[0].values) {
        ASSERT_TRUE(seconds);
        EXPECT_NEAR(*seconds, 3.0, 0.4);
    }

    report::THistoryForm form(kArchive);
    form.ListLearners->setCurrentRow(0);
    form.ComboExercise->setCurrentIndex(form.ComboExercise->findText("Мельница"));
    EXPECT_EQ(form.ChartView->chart()->title().toStdString(), "Мельница: порог чувствительности");
    const auto series = form.ChartView->chart()->series();
    ASSERT_EQ(series.size(), 1);
    EXPECT_EQ(static_cast<QLineSeries*>(series[0])->count(), 2);
    EXPECT_EQ(form.LabelVoiceRange->text().toStdString(),
              "Последний диапазон голоса: 220–600 Гц (Вертолёт, 21.12.2026)");
    Keep(form);

    const std::vector<report::ProgressChart> helicopter =
        report::ProgressCharts(lessons, "Вертолёт");
    ASSERT_FALSE(helicopter.empty());
    EXPECT_EQ(helicopter[0].measure, report::Measure::VoiceRange);
    EXPECT_EQ(helicopter[0].lines[0].values, (std::vector<std::optional<double>>{220, 220}));
}

}  // namespace

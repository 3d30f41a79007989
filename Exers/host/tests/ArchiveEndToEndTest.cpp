// Two lessons a day apart through the real chain, from the unit to the lesson
// archive: windows that count what the unit plays, their records and numbers
// stored by the host, each lesson copied into the archive as the report
// program does on saving, and the windmill's chart over both lessons.
#include <gtest/gtest.h>

#include <QTimer>
#include <map>

#include "LessonArchive.h"
#include "LessonArchiving.h"
#include "ProgressSeries.h"
#include "framework/StatisticsText.h"
#include "host/ExerciseWindows.h"
#include "host/VoxSound.h"
#include "platform/system/Clock.h"
#include "support/HostFixture.h"

namespace {

constexpr double kLoud = -35.0;  // dB: well above silence, well below the tone

// An exercise window reduced to what its statistics kind counts while the
// learner is loud: the threshold in use, a success, a voice range.
class TCountingProbeGameForm : public TGameForm {
public:
    TCountingProbeGameForm() {
        gameTimer = MakeTimer("GameTimer", 20, [this] { GameTimerTimer(); });
    }
    void StandFor(const QString& caption, int kind) {
        SetCaption(caption);
        statKind = static_cast<int8_t>(kind);
    }
    void RunExercise(int32_t buttons, int16_t keys, const std::string& page) override {
        counted = false;
        gameTimer->start();
        QTimer::singleShot(1200, this, [this] { SpeedButtonExitClick(); });
        TGameForm::RunExercise(buttons, keys, page);
    }
    void FormClose(forms::TCloseAction& action) override {
        gameTimer->stop();
        TGameForm::FormClose(action);
    }
    void GameTimerTimer() {
        if (counted || level.load() < kLoud) return;
        counted = true;
        statStarted = true;
        thresholdUsed[ThresholdIndex()] = true;
        ++goodCount[ThresholdIndex()];
        ChangeCurrentWaveStat(220, 600,
                              [](WaveStatData& range, bool) { range.slot[0].used = true; });
    }

private:
    QTimer* gameTimer;
    bool counted = false;
};

struct Probe {
    const char* caption;
    int kind;
    int32_t type;
};

const std::map<std::string, Probe> kProbes = {
    {"TWindmillGameForm", {"Мельница", vox::kStatPauses, 17}},
    {"TCakeGameForm", {"Праздничный пирог", vox::kStatExhaleAttempts, 3}},
    {"THelicopterGameForm", {"Вертолет", vox::kStatVoiceRanges, 24}},
};

class ArchiveEndToEndTest : public hosttest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        setenv("ORVENA_UNIT", "script:tone 300 Hz -6 dB harmonics 3", 1);
        vox::ExerciseWindows::Instance().SetCreator([](const std::string& name) -> QWidget* {
            const auto probe = kProbes.find(name);
            if (probe == kProbes.end()) return nullptr;
            auto* window = TGameForm::Create<TCountingProbeGameForm>();
            window->StandFor(QString::fromUtf8(probe->second.caption), probe->second.kind);
            return window;
        });
    }
    void TearDown() override {
        platform::ResetTestClock();
        HostFixture::TearDown();
    }

    // One lesson: the three exercises, then saving as the report program does.
    void Lesson(double day) {
        platform::SetTestClock(day + 0.4, 0);
        SetStatSettings(true);
        ASSERT_TRUE(OpenUnit());
        InitExers();
        for (const auto& [name, probe] : kProbes) EXPECT_EQ(ProcessorCreateTest(probe.type), 1);
        const report::LessonHeader header{" петров  ПЕТЯ", "3А", "Смирнова", "",
                                          platform::IsoDateTime(platform::Now())};
        EXPECT_EQ(report::ArchiveLesson(folder.DatabasePath().string(), ArchivePath(), header),
                  std::nullopt);
        // Saved twice: still one lesson.
        EXPECT_EQ(report::ArchiveLesson(folder.DatabasePath().string(), ArchivePath(), header),
                  std::nullopt);
        ProcessorClose();
    }
    std::string ArchivePath() const {
        return (folder.Root() / "sessreport" / "history.db").string();
    }
};

TEST_F(ArchiveEndToEndTest, TwoLessonsADayApartMakeTwoPointsOfTheWindmill) {
    constexpr double kDecember20 = 46376.0;
    Lesson(kDecember20);
    Lesson(kDecember20 + 1);

    report::LessonArchive archive(ArchivePath());
    const std::vector<report::LearnerEntry> learners = archive.Learners();
    ASSERT_EQ(learners.size(), 1u);
    const std::vector<report::ArchivedLesson> lessons = archive.Lessons(learners[0].key);
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0].dateTime.substr(0, 10), "2026-12-20");
    EXPECT_EQ(lessons[1].dateTime.substr(0, 10), "2026-12-21");
    for (const report::ArchivedLesson& lesson : lessons) EXPECT_EQ(lesson.records.size(), 3u);

    const std::vector<report::ProgressChart> windmill = report::ProgressCharts(lessons, "Мельница");
    ASSERT_EQ(windmill.size(), 1u);
    EXPECT_EQ(windmill[0].lessonLabels, (std::vector<std::string>{"20.12.2026", "21.12.2026"}));
    EXPECT_EQ(windmill[0].lines[0].values.size(), 2u);
    const std::vector<report::ProgressChart> cake =
        report::ProgressCharts(lessons, "Праздничный пирог");
    ASSERT_FALSE(cake.empty());
    EXPECT_EQ(cake[0].lines[0].values, (std::vector<std::optional<double>>{1, 1}));
    const std::vector<report::ProgressChart> helicopter =
        report::ProgressCharts(lessons, "Вертолет");
    ASSERT_FALSE(helicopter.empty());
    EXPECT_EQ(helicopter[0].measure, report::Measure::VoiceRange);
}

}  // namespace

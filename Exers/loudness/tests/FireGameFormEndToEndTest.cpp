// The campfire in a lesson: the virtual unit blows a scripted breath, the
// driver measures it, the polling thread feeds the window that the launcher
// opened by type number, and closing stores the record of the lesson.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "host/ExerciseWindows.h"
#include "host/VoxSound.h"
#include "loudness/FireGameForm.h"
#include "platform/forms/FormRegistry.h"
#include "support/LoudnessLesson.h"

namespace {

constexpr int32_t kFireType = 4;

// The real window with its fire size sampled while it is shown.
class TFireWatch : public TFireGameForm {
public:
    struct Sample {
        double seconds;
        int fireFrame;
    };
    void RunExercise(int32_t buttons, int16_t keys, const std::string& page) override {
        auto* sampler = new QTimer(this);
        clock.start();
        connect(sampler, &QTimer::timeout, this, [this] {
            samples.push_back({clock.elapsed() / 1000.0, fireFrame});
        });
        sampler->start(25);
        TFireGameForm::RunExercise(buttons, keys, page);
        sampler->deleteLater();
    }
    // The smallest and largest size seen between two moments of the showing.
    std::pair<int, int> Sizes(double from, double to) const {
        int low = 99, high = -1;
        for (const Sample& s : samples)
            if (s.seconds >= from && s.seconds < to) {
                low = std::min(low, s.fireFrame);
                high = std::max(high, s.fireFrame);
            }
        return {low, high};
    }

    std::vector<Sample> samples;
    QElapsedTimer clock;
};

using FireEndToEndTest = LoudnessLesson;

TEST_F(FireEndToEndTest, AScriptedBreathBuildsOneFireAndLosesAnother) {
    // Quiet; a steady breath between the limits, a strong blow (full fire,
    // one win), quiet (it goes out); a steady breath too short (flames that
    // go out, one loss).
    TFireWatch* watch = nullptr;
    ASSERT_TRUE(Open(
        "silence 1 s; noise -45 dB 2 s; noise -10 dB 1 s; silence 1 s; noise -45 dB 1.5 s; silence",
        [&watch](const std::string& name) -> QWidget* {
            if (name != "TFireGameForm") return nullptr;
            watch = TGameForm::Create<TFireWatch>();
            return watch;
        }));
    ASSERT_NE(watch, nullptr);

    QTimer::singleShot(8000, watch, [watch] { watch->SpeedButtonExitClick(); });
    EXPECT_EQ(ProcessorCreateTest(kFireType), 1);

    EXPECT_EQ(watch->Sizes(0.0, 0.9), std::make_pair(0, 0)) << "embers before the breath";
    const auto steady = watch->Sizes(1.6, 2.9);
    EXPECT_GE(steady.first, 0);
    EXPECT_GE(steady.second, 1) << "flames grow with the steady breath";
    EXPECT_LE(steady.second, 4) << "but slowly";
    EXPECT_EQ(watch->Sizes(3.5, 4.0).second, 9) << "the strong blow makes the full fire";
    EXPECT_EQ(watch->Sizes(4.5, 5.0), std::make_pair(0, 0)) << "out in the quiet";
    EXPECT_GE(watch->Sizes(5.6, 6.5).second, 1) << "flames again";
    EXPECT_EQ(watch->Sizes(7.0, 7.9), std::make_pair(0, 0)) << "and out";

    EXPECT_EQ(StoredTexts("Костёр"), std::vector<std::string>{"Порог: 10\r\n"
                                                              "  Заданный макс. выдох (сек.): 6\r\n"
                                                              "    Паузы: 0\r\n"
                                                              "    Удачных попыток: 1\r\n"
                                                              "    Неудачных попыток: 1"});
}

// The windows of the family, created from the form registry by class name,
// open by their type numbers and close again.
using FamilyLaunchTest = LoudnessLesson;

TEST_F(FamilyLaunchTest, EachWindowOpensByItsTypeNumber) {
    struct Row {
        int32_t type;
        const char* caption;
    } rows[] = {
        {4, "Костёр"}, {5, "Елочка"}, {6, "Репка"}, {7, "Росток"}, {9, "Космический стрелок"},
        {19, "Маяк"}};
    ASSERT_TRUE(OpenUnit("silence 1 s; silence", [](const std::string& name) -> QWidget* {
        for (const char* own : {"TFireGameForm", "TChristmasTreeGameForm", "TRepkaGameForm",
                                "TRostokGameForm", "TSpaceFighterGameForm", "TLighthouseGameForm"})
            if (name == own) return forms::FormRegistry::Instance().Create(name);
        return nullptr;
    }));
    for (const Row& row : rows) {
        TGameForm* window = vox::ExerciseWindows::Instance().ExerciseWindow(row.type);
        ASSERT_NE(window, nullptr) << row.caption;
        EXPECT_EQ(window->Caption().toStdString(), row.caption);
        QTimer::singleShot(300, window, [window] { window->SpeedButtonExitClick(); });
        EXPECT_EQ(ProcessorCreateTest(row.type), 1) << row.caption;
        EXPECT_TRUE(window->isHidden()) << row.caption;
    }
}

}  // namespace

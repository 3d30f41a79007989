// One lesson through the real chain: the virtual unit plays a script, the
// driver measures it, the polling thread feeds an exercise window, closing
// the window stores its record in a real database file, and the launcher's
// closing question and ProcessorClose finish the lesson.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "framework/StatisticsText.h"
#include "host/ExerciseWindows.h"
#include "host/HostState.h"
#include "host/StatisticsStore.h"
#include "host/VoxSound.h"
#include "support/HostFixture.h"

namespace {

using hosttest::HostFixture;
using Clock = std::chrono::steady_clock;

constexpr double kLoud = -35.0;  // dB: well above silence, well below the tone

// A loudness exercise reduced to its bones: its timer samples `level` and
// counts the threshold as used once the learner was loud.
class TLoudProbeGameForm : public TGameForm {
public:
    struct Sample {
        double seconds;
        double level;
    };

    TLoudProbeGameForm() {
        SetCaption(QStringLiteral("Мельница"));
        statKind = vox::kStatThresholdList;
        gameTimer = MakeTimer("GameTimer", 20, [this] { GameTimerTimer(); });
    }
    void RunExercise(int32_t buttons, int16_t keys, const std::string& page) override {
        started = Clock::now();
        gameTimer->start();
        TGameForm::RunExercise(buttons, keys, page);
    }
    void FormClose(forms::TCloseAction& action) override {
        gameTimer->stop();
        TGameForm::FormClose(action);
    }
    void GameTimerTimer() {
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        samples.push_back({seconds, level.load()});
        if (level.load() > kLoud) {
            statStarted = true;
            thresholdUsed[ThresholdIndex()] = true;
        }
    }
    // The largest level seen between two moments of the showing.
    double Peak(double from, double to) const {
        double peak = kLevelFloor - 1;
        for (const auto& s : samples)
            if (s.seconds >= from && s.seconds < to) peak = std::max(peak, s.level);
        return peak;
    }

    std::vector<Sample> samples;

private:
    QTimer* gameTimer;
    Clock::time_point started;
};

// stat_values beside min_stats, as "exercise_type|stat_values".
std::vector<std::string> ValueRows(const hosttest::LessonFolder& folder) {
    SQLite::Database db(folder.DatabasePath().string());
    SQLite::Statement query(db, "SELECT exercise_type || '|' || stat_values FROM stat_values");
    std::vector<std::string> rows;
    while (query.executeStep()) rows.push_back(query.getColumn(0).getString());
    return rows;
}

// The real chain: the virtual unit plays `unit`, and a stand-in window W
// takes the slot of the class named `slot`.
template <class W>
class ChainTest : public HostFixture {
protected:
    void Use(const char* unit, std::string slot) {
        setenv("ORVENA_UNIT", unit, 1);
        vox::ExerciseWindows::Instance().SetCreator(
            [this, slot = std::move(slot)](const std::string& name) -> QWidget* {
                if (name != slot) return nullptr;
                window = TGameForm::Create<W>();
                return window;
            });
    }
    W* window = nullptr;
};

class EndToEndTest : public ChainTest<TLoudProbeGameForm> {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The unit: quiet, then a loud vowel-like tone, then quiet again.
        Use("script:silence 0.8 s; tone 300 Hz -6 dB harmonics 3 1.2 s; silence",
            "TWindmillGameForm");
    }
};

TEST_F(EndToEndTest, ALessonFromTheUnitToTheReport) {
    constexpr int32_t kWindmill = 17;
    SetStatSettings(true);
    ASSERT_TRUE(OpenUnit());
    InitExers();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(vox::ActiveStore(), nullptr);

    QTimer::singleShot(3000, window, [this] { window->SpeedButtonExitClick(); });
    EXPECT_EQ(ProcessorCreateTest(kWindmill), 1);  // returns once the window closed

    EXPECT_FALSE(vox::measuring.load());
    EXPECT_LT(window->Peak(0.0, 0.6), kLoud) << "quiet before the tone";
    EXPECT_GT(window->Peak(0.9, 1.9), kLoud) << "loud during the tone";
    EXPECT_LT(window->Peak(2.4, 3.0), kLoud) << "quiet again after it";

    EXPECT_EQ(folder.Rows(),
              std::vector<std::string>{"0|Мельница|1|Пороги чувствительности: 10|<null>|0"});
    // The numbers behind the text, with the type the launcher asked for.
    EXPECT_EQ(ValueRows(folder),
              std::vector<std::string>{R"(17|{"kind":6,"thresholds":[{"threshold":10}]})"});
    EXPECT_EQ(folder.ReportStarts(1), 1);  // started by the closing window

    EXPECT_FALSE(OnClosing());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Орвена-7: Не забудьте сохранить отчёт"});
    EXPECT_EQ(folder.ReportStarts(2), 2);
    EXPECT_TRUE(OnClosing());

    EXPECT_EQ(ProcessorClose(), 1);
    EXPECT_TRUE(folder.Rows().empty());
    EXPECT_TRUE(ValueRows(folder).empty());
    EXPECT_EQ(ProcessorTest(), 0);
}

// Raw samples through the real chain: a waveform window measures a tone and
// notes the size of every piece of samples it receives.
class TSamplePiecesGameForm : public TGameForm {
public:
    void RunExercise(int32_t, int16_t, const std::string&) override {
        StartMeasuring();
        QEventLoop loop;
        QTimer::singleShot(1500, &loop, &QEventLoop::quit);
        loop.exec();
        StopMeasuring();
    }
    bool OnPollingSamplesBatch(const int16_t*, int32_t count) override {
        if (count > 0) pieces.push_back(count);  // read on the UI thread after StopMeasuring
        return false;
    }
    std::vector<int32_t> pieces;
};

class RawSampleRouteTest : public ChainTest<TSamplePiecesGameForm> {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Use("tone:300", "TWaveGameForm");
    }
};

// The waveform follows the unit's every delivery: the polling thread is not
// left asleep until the next loudness value (1280 samples).
TEST_F(RawSampleRouteTest, SamplesReachTheWindowWithEveryDeliveryNotOncePerMeasure) {
    constexpr int32_t kWave = 30;
    ASSERT_TRUE(OpenUnit());
    InitExers();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ProcessorCreateTest(kWave), 1);
    ASSERT_GE(window->pieces.size(), 20u);
    std::vector<int32_t> sizes = window->pieces;
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    EXPECT_LT(sizes[sizes.size() / 2], 1280) << "median piece of samples";
    EXPECT_EQ(ProcessorClose(), 1);
}

}  // namespace

// Which reads a pass makes for each exercise type and which window
// operations hear of them, in order.
#include <gtest/gtest.h>

#include <memory>

#include "host/ExerciseCatalogue.h"
#include "host/MeasureRouter.h"
#include "support/RecordingGameForm.h"
#include "support/ScriptedMeasureSource.h"

namespace {

using hosttest::RecordingGameForm;
using hosttest::ScriptedMeasureSource;
using Lines = std::vector<std::string>;

struct RouteCase {
    int32_t type;
    hosttest::PendingCounts pending;
    // The reads and deliveries of one pass in the order they happen, each delivery with its count
    // of values.
    Lines expected;
};

class MeasureRouterTest : public ::testing::Test {
protected:
    // The source and the window write into the same log, which is what shows a read standing
    // before its delivery. Clearing it first keeps out the lines of an earlier pass; the router
    // itself is shared by all passes of a test.
    Lines OnePass(int32_t type, hosttest::PendingCounts pending) {
        window->log.Clear();
        ScriptedMeasureSource source(window->log, std::move(pending));
        router.Pass(type, source, *window);
        return window->log.Lines();
    }

    std::unique_ptr<RecordingGameForm> window{TGameForm::Create<RecordingGameForm>()};
    vox::MeasureRouter router;
};

// The rows fix three things besides the order. Large batches are cut: 5000 waiting loudness values
// arrive as 2048, 400000 raw samples as 360000. With nothing waiting, type 17 reads but delivers
// nothing, while types such as 10 and 22 still deliver a batch of 0. Types 0, 1, 18, -1 and the
// one just past the catalogue read nothing, even with a value waiting.
TEST_F(MeasureRouterTest, EachTypeReadsAndDeliversInItsOrder) {
    const RouteCase cases[] = {
        {17, {.amplitude = {3}}, {"read:Amplitude", "Amplitude:3"}},
        {17, {}, {"read:Amplitude"}},
        {17, {.amplitude = {5000}}, {"read:Amplitude", "Amplitude:2048"}},
        {10, {}, {"read:Spectre", "Spectre:65", "read:Amplitude", "Amplitude:0"}},
        {11, {.amplitude = {1}}, {"read:Spectre", "Spectre:65", "read:Amplitude", "Amplitude:1"}},
        {20, {.amplitude = {2}}, {"read:Freq", "read:Amplitude", "Amplitude:2"}},
        {20, {.freq = {1}}, {"read:Freq", "Freq:1", "read:Amplitude"}},
        {21,
         {.amplitude = {1}, .freq = {1}},
         {"read:Amplitude", "Amplitude:1", "read:Freq", "Freq:1"}},
        {22, {}, {"read:ADC", "ADC:0", "read:Amplitude", "Amplitude:0", "read:Freq", "Freq:0"}},
        {23,
         {.amplitude = {1}},
         {"read:Spectre", "Spectre:65", "read:Amplitude", "Amplitude:1", "read:Freq", "Freq:0"}},
        {24, {.amplitude = {2}}, {"read:F0", "read:Amplitude", "Amplitude:2"}},
        {29, {.f0 = {1}}, {"read:F0", "F0:1", "read:Amplitude"}},
        {30, {.adc = {400000}}, {"read:ADC", "ADC:360000", "read:Amplitude", "Amplitude:0"}},
        {31, {}, {"read:ADC", "ADC:0", "read:Amplitude", "Amplitude:0", "read:F0", "F0:0"}},
        {0, {.amplitude = {1}}, {}},
        {1, {.amplitude = {1}}, {}},
        {18, {.amplitude = {1}}, {}},
        {vox::ExerciseCount(), {.amplitude = {1}}, {}},
        {-1, {.amplitude = {1}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        EXPECT_EQ(OnePass(c.type, c.pending), c.expected);
    }
}

// The result speaks of new values, not of calls to the window: type 10 with nothing waiting
// delivers Spectre:65 and Amplitude:0, yet its pass returns false. Type 0 returns false although a
// loudness value waits, because it reads nothing.
TEST_F(MeasureRouterTest, APassSaysWhetherItFoundNewValues) {
    // The spectrum is there on every pass and tells nothing.
    const std::pair<int32_t, hosttest::PendingCounts> found[] = {
        {17, {.amplitude = {1}}}, {24, {.f0 = {1}}}, {30, {.adc = {5}}}, {23, {.freq = {1}}}};
    const std::pair<int32_t, hosttest::PendingCounts> nothing[] = {
        {17, {}}, {10, {}}, {23, {}}, {0, {.amplitude = {1}}}};
    for (const auto& [type, pending] : found) {
        // Each pass gets a new source with its own waiting values. The log may grow here, since
        // only the result is checked.
        hosttest::ScriptedMeasureSource source(window->log, pending);
        EXPECT_TRUE(router.Pass(type, source, *window)) << type;
    }
    for (const auto& [type, pending] : nothing) {
        hosttest::ScriptedMeasureSource source(window->log, pending);
        EXPECT_FALSE(router.Pass(type, source, *window)) << type;
    }
}

// Each member is compared with its model's own pass; the exact lines for 17 and 24 are fixed by
// the table test above.
TEST_F(MeasureRouterTest, TypesSharingARouteBehaveAlike) {
    const std::vector<std::pair<std::vector<int32_t>, int32_t>> families = {
        {{2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 19}, 17},
        {{25, 26, 27, 28, 29}, 24},
    };
    // Loudness and F0 both wait, so the families cannot be confused: the route of 24 reads F0,
    // that of 17 leaves it alone.
    const hosttest::PendingCounts pending{.amplitude = {2}, .f0 = {1}};
    for (const auto& [members, model] : families) {
        const Lines expected = OnePass(model, pending);
        for (int32_t type : members) {
            SCOPED_TRACE("type " + std::to_string(type));
            EXPECT_EQ(OnePass(type, pending), expected);
        }
    }
}

// Here the log is not enough: the batch must also change the level the window's own timers sample.
// Equal values make the expected level the same whether the last, the largest or the mean were
// taken.
TEST_F(MeasureRouterTest, LoudnessBatchesReachTheWindowLevel) {
    OnePass(17, {.amplitude = {4}});  // four values of -20 dB
    EXPECT_DOUBLE_EQ(window->level.load(), -20.0);
}

}  // namespace

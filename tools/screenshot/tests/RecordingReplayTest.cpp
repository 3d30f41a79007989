// A recording played into a window: the batches of its route in the polling
// thread's order while it scans, and its timers in between.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "platform/usblink/UnitStream.h"
#include "tools/screenshot/RecordingReplay.h"

namespace {

// Records every batch its polling-thread hooks see and every tick of its 50 ms
// timer.
class ListeningForm : public TGameForm {
public:
    // Ticks and batches go into the same list, so a test can check their order as well as their
    // number.
    ListeningForm() {
        timer = MakeTimer("GameTimer", 50, [this] {
            calls.push_back("tick");
            levelsAtTicks.push_back(level.load());
        });
    }
    // The replay must exist by now: its constructor installs the scan that starting to measure
    // switches on.
    void StartListening() {
        StartMeasuring();
        timer->start();
    }
    void StopListening() { StopMeasuring(); }

    bool OnPollingLoudnessBatch(const double*, int32_t count) override {
        Note("amplitude", count);
        return true;
    }
    bool OnPollingFrequencyBatch(const double*, int32_t count) override {
        Note("frequency", count);
        return true;
    }
    bool OnPollingPitchBatch(const double*, int32_t count) override {
        Note("pitch", count);
        return true;
    }
    bool OnPollingSpectrumBatch(const double*, int32_t count) override {
        Note("spectrum", count);
        return true;
    }
    bool OnPollingSamplesBatch(const int16_t*, int32_t count) override {
        Note("samples", count);
        samplesSeen += count;
        return true;
    }

    // Counts only batches that carried values, since Note keeps the empty ones apart.
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }

    QTimer* timer;
    std::vector<std::string> calls;  // "tick", or the operation when it got values
    std::vector<std::string> emptyCalls;
    std::vector<double> levelsAtTicks;
    int64_t samplesSeen = 0;

private:
    // The conditional picks the list itself, not a copy, so push_back changes the member.
    void Note(const char* what, int32_t count) { (count > 0 ? calls : emptyCalls).push_back(what); }
};

// A sung vowel: 220 Hz with its first harmonics, `seconds` long, after
// `silence` seconds of nothing.
std::vector<int16_t> Voice(double seconds, double silence = 0) {
    const double rate = usblink::kUnitSampleRate;
    // The vector starts zeroed, so the silent part needs no writing.
    std::vector<int16_t> samples(static_cast<size_t>((silence + seconds) * rate));
    for (size_t i = static_cast<size_t>(silence * rate); i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double s = 0;
        // The four amplitudes 1, 1/2, 1/3 and 1/4 add up to at most 2.09, so a sample stays within
        // about 12500 and fits int16_t.
        for (int h = 1; h <= 4; ++h) s += std::sin(2 * std::numbers::pi * 220 * h * t) / h;
        samples[i] = static_cast<int16_t>(6000 * s);
    }
    return samples;
}

// The window is a fixture member and the replay a local of the test body, so the replay is
// destroyed first.
class RecordingReplayTest : public testing::Test {
protected:
    std::unique_ptr<ListeningForm> form{TGameForm::Create<ListeningForm>()};
};

TEST_F(RecordingReplayTest, PitchComesBeforeLoudnessInEachPassAndTheTimerReadsTheLevel) {
    RecordingReplay replay(Voice(2.0));
    form->StartListening();
    replay.PlayUntil(*form, vox::routes::kPitchLoudness, 2.0);

    // 2 s: 36 measure rows, every second one with a pitch; a 50 ms timer 40 times.
    EXPECT_NEAR(form->Count("amplitude"), 36, 1);
    EXPECT_NEAR(form->Count("pitch"), 18, 1);
    // The first pass ends at 5 ms and makes the timer due at 5 - 5 + 50 = 50 ms; from there it
    // fires every 50 ms up to 2000 ms, 40 times.
    EXPECT_NEAR(form->Count("tick"), 40, 1);
    EXPECT_EQ(form->Count("frequency") + form->Count("spectrum") + form->Count("samples"), 0);
    EXPECT_TRUE(form->emptyCalls.empty()) << "the pitch route hands on only what it read";
    // Neighbours can be compared because timers fire only after the router's pass, so no tick
    // falls between the two batches. Writing i + 1 < size() keeps the bound from wrapping when the
    // list is empty.
    for (size_t i = 0; i + 1 < form->calls.size(); ++i) {
        if (form->calls[i] == "pitch") {
            EXPECT_EQ(form->calls[i + 1], "amplitude") << i;
        }
    }

    EXPECT_NEAR(form->Mailbox().F0().Newest(), 220.0, 10.0);
    EXPECT_GT(form->levelsAtTicks.back(), -30.0);
    // The first tick comes at 50 ms, ahead of the first measure row, so it still reads the floor.
    EXPECT_EQ(form->levelsAtTicks.front(), TGameForm::kLevelFloor) << "no batch before 54 ms";
}

TEST_F(RecordingReplayTest, AnAlwaysRouteHandsOnEmptyReadsAndTheSamplesAllArrive) {
    RecordingReplay replay(Voice(1.0));
    form->StartListening();
    replay.PlayUntil(*form, vox::routes::kSamplesLoudnessPitch, 1.0);
    // The last pass ends exactly at the end of the recording, so no tail of samples is left
    // behind.
    EXPECT_NEAR(static_cast<double>(form->samplesSeen), usblink::kUnitSampleRate, 2);
    // Passes are 5 ms apart but measure rows about 55 ms, so most loudness reads find nothing, and
    // this route passes those on too.
    EXPECT_FALSE(form->emptyCalls.empty());
    EXPECT_EQ(form->Mailbox().WaitingSamples(), static_cast<size_t>(form->samplesSeen));
}

TEST_F(RecordingReplayTest, OnlyWhatIsMeasuredWhileTheWindowScansArrives) {
    RecordingReplay replay(Voice(1.0, 1.0));  // silence, then the voice
    // The position moves on without a scan: the samples are analysed and their rows dropped, so
    // the next call starts at 1.0 s, where the voice begins.
    replay.PlayUntil(*form, vox::routes::kLoudness, 1.0);
    EXPECT_TRUE(form->calls.empty()) << "nothing before the window scans";

    form->StartListening();
    replay.PlayUntil(*form, vox::routes::kLoudness, 1.5);
    const int heard = form->Count("amplitude");
    // Half a second at about 55 ms a row gives 9 rows; rows kept from the silent second would
    // roughly triple that.
    EXPECT_NEAR(heard, 9, 1) << "the half second since the start, none of the silence before";
    EXPECT_GT(form->level.load(), -30.0);

    form->StopListening();
    replay.PlayUntil(*form, vox::routes::kLoudness, 2.0);
    EXPECT_EQ(form->Count("amplitude"), heard);
}

// The replay keeps its position and the timers' due times between calls. The stops are multiples
// of the 5 ms pass, so both runs make their passes at the same moments, and comparing the whole
// lists checks the order too.
TEST_F(RecordingReplayTest, PlayingInStepsGivesWhatPlayingAtOnceGives) {
    auto run = [](std::vector<double> stops) {
        std::unique_ptr<ListeningForm> window{TGameForm::Create<ListeningForm>()};
        RecordingReplay replay(Voice(1.5));
        window->StartListening();
        for (double at : stops) replay.PlayUntil(*window, vox::routes::kPitchLoudness, at);
        return window->calls;
    };
    EXPECT_EQ(run({0.4, 1.0, 1.5}), run({1.5}));
    // 9.0 is cut to the 1.5 s duration, already reached, so the second call makes no pass.
    EXPECT_EQ(run({1.5, 9.0}), run({1.5})) << "the end of the recording is the end";
}

}  // namespace

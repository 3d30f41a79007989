// A recording against a polling thread that delivers as fast as it can: the
// UI thread sees whole values only, stops at the recording's length, and
// takes nothing after the stop. Run in the tsan preset for the hand-over.
#include <QTimer>
#include <atomic>
#include <thread>

#include "support/WaveFixture.h"
#include "voice/IntonographGameForm.h"
#include "voice/Wave2GameForm.h"

namespace {

class WaveThreadsTest : public WaveFixture {};

class Wave2 : public WaveProbe<TWave2GameForm> {
public:
    using TWave2GameForm::freqValues;
};

// longest: the count of the trace whose length stops the recording.
template <class Form, class Longest>
void RecordAgainstAFullSpeedProducer(Form* form, int recordings, Longest longest) {
    std::atomic<bool> stop{false};
    std::thread producer([&] {
        std::vector<int16_t> samples(1280, 1234);
        const double loudness = -30, frequency = 1500, pitch = 400;
        while (!stop.load()) {
            form->AddADCData(samples.data(), static_cast<int32_t>(samples.size()));
            form->AddAmplitudeData(&loudness, 1);
            form->AddFreqData(&frequency, 1);
            form->AddF0Data(&pitch, 1);
        }
    });
    for (int r = 0; r < recordings; ++r) {
        form->Press(forms::kVkSpace);
        for (int tick = 0; form->recording && tick < 100000; ++tick) form->GameTimerTimer();
        EXPECT_FALSE(form->recording);
        EXPECT_GE(longest(), 94);
        const auto at = form->ampValues.Current();
        for (int32_t i = 0; i < at.count; ++i) ASSERT_EQ(form->ampValues.At(i), -30) << i;
        // Nothing is taken after the stop.
        form->GameTimerTimer();
        EXPECT_EQ(form->ampValues.Current().count, at.count);
    }
    stop.store(true);
    producer.join();
}

TEST_F(WaveThreadsTest, Wave2RecordingAgainstAFullSpeedProducer) {
    auto* form = Open<Wave2>(22);
    RecordAgainstAFullSpeedProducer(form, 5, [&] {
        return std::max(form->ampValues.Current().count, form->freqValues.Current().count);
    });
}

class ViewedIntonograph : public WaveProbe<TIntonographGameForm> {
public:
    using TIntonographGameForm::LiveRecording;
    using TIntonographGameForm::pitchValues;
};

TEST_F(WaveThreadsTest, IntonographRecordingAgainstAFullSpeedProducer) {
    auto* form = Open<ViewedIntonograph>(31);
    form->SpeedButtonViewModeClick();  // loudness is stored too
    RecordAgainstAFullSpeedProducer(form, 5, [&] {
        return std::max(form->ampValues.Current().count, form->pitchValues.Current().count);
    });
    EXPECT_LE(form->LiveRecording().Count(), 360000);
}

}  // namespace

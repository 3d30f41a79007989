// The railtrain's and the kite's lift: 500 Hz on the bottom line, a tenfold
// rise of the frequency a fixed lift, within the top and bottom lines.
#include <gtest/gtest.h>

#include "support/DriverMeasures.h"
#include "voice/FrequencyLift.h"

namespace {

using voice::ClampToLines;
using voice::kKiteLift;
using voice::kRailtrainLift;
using voice::LiftFromFrequency;
using voice::LiftScale;

TEST(FrequencyLiftTest, HeightFollowsTheLogarithmOfTheFrequency) {
    struct Case {
        const char* name;
        LiftScale scale;
        double frequency;
        int level;
        double scaleY;
        int y;
        bool lifted;
    };
    const Case cases[] = {
        {"silent spectrum", kRailtrainLift, 0.0, -10, 1.0, 330, false},
        {"500 Hz", kRailtrainLift, 500.0, -10, 1.0, 330, false},
        {"just above 500 Hz counts", kRailtrainLift, 501.0, -10, 1.0, 330, true},
        {"5 kHz, railtrain", kRailtrainLift, 5000.0, -10, 1.0, 100, true},
        {"5 kHz, kite", kKiteLift, 5000.0, -10, 1.0, 110, true},
        {"5 kHz too soft", kKiteLift, 5000.0, -60, 1.0, 370, false},
        {"on the limit", kKiteLift, 5000.0, -59, 1.0, 110, true},
        {"11 kHz on the top line", kRailtrainLift, 11000.0, -10, 1.0, 30, true},
        {"5 kHz at 1080 lines", kRailtrainLift, 5000.0, -10, 1.8, 180, true},
        {"top line at 1080", kKiteLift, 11718.75, -10, 1.8, 54, true},
        {"bottom at 768", kKiteLift, 300.0, -10, 1.28, 473, false},
    };
    for (const Case& c : cases) {
        const auto lift = LiftFromFrequency(c.frequency, c.level, -59, c.scale, c.scaleY);
        EXPECT_EQ(lift.y, c.y) << c.name;
        EXPECT_EQ(lift.lifted, c.lifted) << c.name;
    }
}

TEST(FrequencyLiftTest, TargetsStayBetweenTheirLines) {
    struct Case {
        double y;
        int bottom;
        double scaleY;
        int clamped;
    };
    const Case cases[] = {
        {0, 350, 1.0, 30},     {29.9, 350, 1.0, 30}, {200.7, 350, 1.0, 200},
        {351, 350, 1.0, 350},  {400, 380, 1.0, 380}, {-50, 380, 1.28, 38},
        {600, 350, 1.28, 448}, {800, 380, 1.8, 684}, {500.5, 380, 1.8, 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampToLines(c.y, 30, c.bottom, c.scaleY), c.clamped) << c.y << " " << c.bottom;
}

// The driver's frequency is the centre of gravity of the band heights above
// the floor: a hiss sits near 6 kHz at every loudness, a low hum is heard low
// only while it is soft (loud, its leakage lifts every band).
TEST(FrequencyLiftTest, AHissLiftsThePictureAndASoftHumLeavesItDown) {
    using voice::testing::Hiss;
    using voice::testing::Hum;
    struct Case {
        const char* name;
        usblink::SignalSegment signal;
        int highestY;  // the picture's top at every frame lies between these
        int lowestY;
    };
    const Case cases[] = {
        {"hiss at -10 dB", Hiss(-10), 30, 90},
        {"hiss at -45 dB", Hiss(-45), 30, 90},
        {"hum at 150 Hz, -50 dB", Hum(150, -50), 330, 330},
        {"hum at 150 Hz, -45 dB", Hum(150, -45), 300, 330},
        {"hum at 150 Hz, -35 dB", Hum(150, -35), 180, 330},
    };
    for (const Case& c : cases) {
        const auto rows = voice::testing::MeasureSignal(c.signal, 1.5);
        for (size_t i = 1; i < rows.size(); ++i) {
            const auto lift = LiftFromFrequency(
                rows[i].frequency, static_cast<int>(rows[i].loudness), -59, kRailtrainLift, 1.0);
            EXPECT_GE(lift.y, c.highestY) << c.name << " " << rows[i].frequency;
            EXPECT_LE(lift.y, c.lowestY) << c.name << " " << rows[i].frequency;
        }
    }
}

}  // namespace

// The pitch windows fed with what the driver measures of sung signals, in
// the order the polling thread hands the batches over: a glide from the lower
// to the upper frequency of the range, a steady note, a sequence of notes.
#include <algorithm>

#include "support/DriverMeasures.h"
#include "support/PitchLesson.h"
#include "voice/BellsGameForm.h"
#include "voice/ElevatorGameForm.h"
#include "voice/HelicopterGameForm.h"
#include "voice/SwingGameForm.h"

namespace {

using PitchFromTheDriverTest = PitchLesson;

usblink::SignalSegment Glide(double fromHz, double toHz, double seconds) {
    usblink::SignalSegment segment;
    segment.kind = usblink::SignalKind::Sweep;
    segment.frequencyHz = fromHz;
    segment.endFrequencyHz = toHz;
    segment.durationSeconds = seconds;
    segment.levelDb = -10;
    segment.harmonics = 5;
    return segment;
}

// Hands every row to the window (loudness, then the pitch when one was
// computed) and calls after() after each pitch value.
template <class After>
void Sing(TGameForm* form, const std::vector<driver::MeasureRow>& rows, After after) {
    for (const driver::MeasureRow& row : rows) {
        form->AddAmplitudeData(&row.loudness, 1);
        if (!row.hasF0) continue;
        form->AddF0Data(&row.f0, 1);
        after();
    }
}

TEST_F(PitchFromTheDriverTest, AGlideLiftsTheHelicopterFromItsLowestToItsTopLine) {
    auto* heli = Run<THelicopterGameForm>();
    std::vector<int> heights;
    Sing(heli, voice::testing::MeasureSignal(Glide(220, 600, 3.0), 3.0),
         [&] { heights.push_back(heli->VehicleY()); });
    ASSERT_GE(heights.size(), 20u);
    EXPECT_GE(heights.front(), 310) << "starts near the pad";
    EXPECT_LE(heights.back(), 45) << "ends near the top line";
    for (std::size_t i = 1; i < heights.size(); ++i)
        EXPECT_LE(heights[i], heights[i - 1] + 3) << "climbs without falling back, value " << i;
}

TEST_F(PitchFromTheDriverTest, AGlideLeansTheSwingFurtherOut) {
    auto* swing = Run<TSwingGameForm>();
    std::vector<int> leans;
    Sing(swing, voice::testing::MeasureSignal(Glide(220, 600, 3.0), 3.0), [&] {
        swing->GameTimerTimer();
        leans.push_back(swing->SwingPos());
    });
    ASSERT_FALSE(leans.empty());
    EXPECT_LE(leans[leans.size() / 4], 8);
    EXPECT_GE(leans.back(), 20);
    EXPECT_TRUE(std::is_sorted(leans.begin() + 4, leans.end()));
}

TEST_F(PitchFromTheDriverTest, ASteadyNotePutsTheElevatorAtItsFloor) {
    auto* lift = Run<TElevatorGameForm>();
    Sing(lift, voice::testing::MeasureSignal(voice::testing::Vowel(300, -10), 1.5), [] {});
    // 300 Hz in 220 ... 600: 80/380 of the way up from 430.
    EXPECT_NEAR(lift->ElevatorY(), 430 - 410.0 * 80 / 380, 6);
}

TEST_F(PitchFromTheDriverTest, FiveNotesRingTheBellsInTurn) {
    auto* bells = Run<TBellsGameForm>();
    const double notes[] = {250, 330, 410, 490, 570};  // the middle of each fifth
    for (int bell = 0; bell < 5; ++bell) {
        Sing(bells, voice::testing::MeasureSignal(voice::testing::Vowel(notes[bell], -10), 1.0),
             [] {});
        EXPECT_EQ(bells->RingingBell(), bell) << notes[bell] << " Hz";
    }
}

}  // namespace

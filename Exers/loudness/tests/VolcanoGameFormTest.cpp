// The volcano: smoke, glow, fire and eruption by loudness band, each band
// cycling through its frames; the eruption covers the button bar's strip too.
#include "loudness/VolcanoGameForm.h"
#include "support/LoudnessFixture.h"

namespace {

// Brings the band, frame and repeat counters within reach, since the picture alone cannot show
// which band chose a frame.
class Volcano : public LoudnessProbe<TVolcanoGameForm> {
public:
    using TVolcanoGameForm::lastBand;
    using TVolcanoGameForm::lastFrame;
    using TVolcanoGameForm::repeatCount;
};

constexpr const char* kQuiet = "JPG\\Games\\Volcano\\Volcano_Background.bmp";
constexpr const char* kEruption = "JPG\\Games\\Volcano\\Volcano_43.bmp";
// Threshold 10: L0 -59.5, L1 -50, L2 -45, L3 -40; one level inside each band.
constexpr double kBandLevel[] = {-60, -55, -47, -42, -40};

class VolcanoTest : public LoudnessFixture {
protected:
    // All eleven pictures must exist before the window is shown. Each gets its own colour, which
    // is how Top and Bottom can name the frame drawn.
    Volcano* Start() {
        MakePictures({kQuiet, "JPG\\Games\\Volcano\\Volcano_11.bmp",
                      "JPG\\Games\\Volcano\\Volcano_12.bmp", "JPG\\Games\\Volcano\\Volcano_13.bmp",
                      "JPG\\Games\\Volcano\\Volcano_21.bmp", "JPG\\Games\\Volcano\\Volcano_22.bmp",
                      "JPG\\Games\\Volcano\\Volcano_31.bmp", "JPG\\Games\\Volcano\\Volcano_32.bmp",
                      "JPG\\Games\\Volcano\\Volcano_41.bmp", "JPG\\Games\\Volcano\\Volcano_42.bmp",
                      kEruption});
        Volcano* form = Make<Volcano>();
        Run(form);
        return form;
    }
    // One pixel is enough, because every test picture is a single colour.
    std::string Top(Volcano* form) { return PictureAt(form->ImagePrimaryTop, 5, 5); }
    std::string Bottom(Volcano* form) { return PictureAt(form->ImagePrimaryBottom, 5, 20); }
};

// Inside a band the frame moves one step a tick and turns back at either end: 1, 2, 3, 2, 1. A
// change of band jumps to the new band's first frame.
TEST_F(VolcanoTest, EachBandCyclesThroughItsFrames) {
    Volcano* form = Start();
    EXPECT_EQ(Top(form), kQuiet);
    EXPECT_EQ(Bottom(form), kQuiet);
    struct Tick {
        int band;
        int frame;
        const char* top;
        const char* bottom;  // the strip under the bar shows the frame's own ground
    };
    // Bands 1 and 2 share frame 3: going from band 1 at frame 1 to band 2 jumps straight to
    // Volcano_13. Band 4 runs 8, 9, 10, 9, 8, 9, 10, and silence returns to the background at
    // once.
    const Tick ticks[] = {
        {1, 1, "Volcano_11", "Volcano_11"},
        {1, 2, "Volcano_12", "Volcano_12"},
        {1, 3, "Volcano_13", "Volcano_13"},
        {1, 2, "Volcano_12", "Volcano_12"},
        {1, 1, "Volcano_11", "Volcano_11"},
        {2, 3, "Volcano_13", "Volcano_13"},
        {2, 4, "Volcano_21", "Volcano_21"},
        {2, 5, "Volcano_22", "Volcano_22"},
        {3, 6, "Volcano_31", "Volcano_31"},
        {3, 7, "Volcano_32", "Volcano_32"},
        {3, 6, "Volcano_31", "Volcano_31"},
        {4, 8, "Volcano_41", "Volcano_41"},
        {4, 9, "Volcano_42", "Volcano_42"},
        {4, 10, "Volcano_43", "Volcano_43"},
        {4, 9, "Volcano_42", "Volcano_42"},
        {4, 8, "Volcano_41", "Volcano_41"},
        {4, 9, "Volcano_42", "Volcano_42"},
        {4, 10, "Volcano_43", "Volcano_43"},
        {0, 0, "Volcano_Background", "Volcano_Background"},
        {0, 0, "Volcano_Background", "Volcano_Background"},
    };
    auto path = [](const char* name) {
        return std::string("JPG\\Games\\Volcano\\") + name + ".bmp";
    };
    int tick = 0;
    for (const Tick& t : ticks) {
        // The level is set before the tick, since the tick picks the band from the level it finds.
        form->SetLevel(kBandLevel[t.band]);
        form->GameTimerTimer();
        EXPECT_EQ(form->lastBand, t.band) << tick;
        EXPECT_EQ(form->lastFrame, t.frame) << tick;
        EXPECT_EQ(Top(form), path(t.top)) << tick;
        EXPECT_EQ(Bottom(form), path(t.bottom)) << tick;
        ++tick;
    }
}

// The statistics have to be on before the window runs, because the last check reads what closing
// stored.
TEST_F(VolcanoTest, OnlyTheEruptionBandCountsAndSpaceCalmsThePicture) {
    EnableStatistics();
    Volcano* form = Start();
    // One tick in each band below the eruption moves the picture but must not start the
    // statistics.
    for (int band = 0; band < 4; ++band) {
        form->SetLevel(kBandLevel[band]);
        form->GameTimerTimer();
    }
    EXPECT_FALSE(form->statStarted);
    // Three ticks are needed to reach the last eruption picture: frames 8, 9 and 10.
    for (int i = 0; i < 3; ++i) {
        form->SetLevel(kBandLevel[4]);
        form->GameTimerTimer();
    }
    ASSERT_EQ(Bottom(form), kEruption);
    // Index 0 stands for threshold 10, the setting in force here.
    EXPECT_TRUE(form->thresholdUsed[0]);

    form->PressKey(forms::kVkSpace);
    EXPECT_EQ(Top(form), kQuiet);
    EXPECT_EQ(Bottom(form), kQuiet);
    // Space also drops the level to the floor, so the old loud value does not linger after the
    // picture is calmed.
    EXPECT_EQ(form->level.load(), TGameForm::kLevelFloor);
    EXPECT_EQ(form->lastFrame, 10) << "Space keeps the frame memory";
    EXPECT_EQ(form->repeatCount, 2);
    form->Close();
    // Closing writes one record that names the threshold at which the eruption was reached.
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"Пороги чувствительности: 10"});
}

}  // namespace

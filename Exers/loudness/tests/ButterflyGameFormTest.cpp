// The butterfly: it rises while the hold lasts, flapping through its four
// looks, stops at full height and goes back to its place when the hold runs out.
#include <algorithm>

#include "loudness/ButterflyGameForm.h"
#include "support/LoudnessFixture.h"

namespace {

class Butterfly : public LoudnessProbe<TButterflyGameForm> {
public:
    using TButterflyGameForm::flapStep;
    using TButterflyGameForm::rise;
};

class ButterflyTest : public LoudnessFixture {
protected:
    void SetUp() override {
        LoudnessFixture::SetUp();
        MakePictures({kMeadow});
        // Each look a colour of its own, masks white.
        MakeSprites("forms\\TButterflyGameForm\\ImgButterfly_%1.bmp",
                    "forms\\TButterflyGameForm\\ImgButterflyMask_%1.bmp", 4, QSize(40, 30));
    }
    static std::string Look(int k) {
        return "forms\\TButterflyGameForm\\ImgButterfly_" + std::to_string(k) + ".bmp";
    }
    static constexpr const char* kMeadow = "JPG\\Games\\Butterfly\\Butterfly_background.bmp";
};

TEST_F(ButterflyTest, RisesFlappingToFullHeightAndGoesBackToRest) {
    Butterfly* form = Make<Butterfly>(1024, 768);  // scale 1.28 both ways
    Run(form);
    EXPECT_EQ(form->GameTimer->interval(), 50);
    const int x = 512;  // 400 * 1.28
    // The sprite's picture was scaled with the screen.
    EXPECT_EQ(form->ImgButterfly_0->Picture().Width(), 51);
    EXPECT_EQ(form->ImgButterfly_0->Picture().Height(), 38);

    for (int tick = 1; tick <= 40; ++tick) {
        form->SetLevel(-30);
        form->GameTimerTimer();
        const double rise = std::min(tick * 5 * 1.28, 180 * 1.28);
        ASSERT_NEAR(form->rise, rise, 1e-9) << tick;
        const int y = static_cast<int>(210 * 1.28 - rise);
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, x + 2, y + 2), Look(tick % 4)) << tick;
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, x + 2, y - 2), kMeadow) << tick;
    }
    // Full height: 180 * 1.28 above the resting place, y = 268 - 230.
    EXPECT_EQ(PictureAt(form->ImagePrimaryTop, x + 2, 39), Look(0));

    form->SetLevel(-60);
    form->GameTimerTimer();
    EXPECT_EQ(form->rise, 0);
    EXPECT_EQ(form->flapStep, 0);
    EXPECT_EQ(PictureAt(form->ImagePrimaryTop, x + 2, 270), Look(0));
    EXPECT_EQ(PictureAt(form->ImagePrimaryTop, x + 2, 39), kMeadow);
    EXPECT_TRUE(form->thresholdUsed[0]);
    EXPECT_TRUE(form->pauseUsed[0][0]);
}

TEST_F(ButterflyTest, ThePauseKeepsItFlyingThroughAGap) {
    Butterfly* form = Make<Butterfly>();
    Run(form);
    for (int i = 0; i < 3; ++i) form->SpeedButtonTimeDelayPlusClick();  // pause 6
    const char levels[] = "LLQQQQQQ";
    const double rises[] = {5, 10, 15, 20, 25, 30, 35, 0};  // five more ticks up, then back
    for (int tick = 0; levels[tick]; ++tick) {
        form->SetLevel(levels[tick] == 'L' ? -58 : -60);
        form->GameTimerTimer();
        EXPECT_EQ(form->rise, rises[tick]) << tick;
    }
    EXPECT_TRUE(form->pauseUsed[0][3]);
}

}  // namespace

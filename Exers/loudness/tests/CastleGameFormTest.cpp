// The castle: the windmill's hold rule with four sparkle frames, dark when
// the hold runs out.
#include "loudness/CastleGameForm.h"
#include "support/LoudnessFixture.h"

namespace {

class Castle : public LoudnessProbe<TCastleGameForm> {
public:
    using TCastleGameForm::frameIndex;
};

using CastleTest = LoudnessFixture;

TEST_F(CastleTest, SparklesInFourFramesAndGoesDarkWhenTheHoldRunsOut) {
    const std::string dark = "JPG\\Games\\Castle\\Castle_background.bmp";
    MakePictures({dark});
    MakeSeries("JPG\\Games\\Castle\\Castle_%1.bmp", 0, 3);
    Castle* form = Make<Castle>();
    Run(form);
    form->SpeedButtonTimeDelayPlusClick();  // pause 2: one tick bridges a gap
    EXPECT_EQ(PictureAt(form->ImagePrimaryTop, 5, 5), dark);

    // Whole-dB limit of threshold 10: -59; on it the hold neither grows nor shrinks.
    struct Tick {
        double level;
        const char* picture;
    };
    const Tick ticks[] = {
        {-58.9, "JPG\\Games\\Castle\\Castle_1.bmp"},
        {-40, "JPG\\Games\\Castle\\Castle_2.bmp"},
        {-30, "JPG\\Games\\Castle\\Castle_3.bmp"},
        {-59, "JPG\\Games\\Castle\\Castle_0.bmp"},
        {-59.1, "JPG\\Games\\Castle\\Castle_1.bmp"},
        {-60, "JPG\\Games\\Castle\\Castle_background.bmp"},
        {-60, "JPG\\Games\\Castle\\Castle_background.bmp"},
    };
    for (const Tick& t : ticks) {
        form->SetLevel(t.level);
        form->GameTimerTimer();
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, 5, 5), t.picture) << t.level;
    }
    EXPECT_TRUE(form->thresholdUsed[0]);
    EXPECT_TRUE(form->pauseUsed[0][1]);
    EXPECT_EQ(form->statKind, 4);
}

}  // namespace

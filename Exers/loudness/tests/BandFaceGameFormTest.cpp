// The hippo and the kolobok: the face follows the loudness band and is
// redrawn only when the band changes.
#include "loudness/HippoGameForm.h"
#include "loudness/KolobokGameForm.h"
#include "support/LoudnessFixture.h"

namespace {

// Opens the protected lastBand to the test, for whichever face form is given as Form.
template <class Form>
class Face : public LoudnessProbe<Form> {
public:
    using TBandFaceGameForm::lastBand;
};

class BandFaceTest : public LoudnessFixture {
protected:
    template <class Form>
    Face<Form>* MakeFace() {
        return Make<Face<Form>>(1024, 768);
    }
    std::string Smile(const char* formClass, int band) {
        return std::string("forms\\") + formClass + "\\ImgSmile_" + std::to_string(band) + ".bmp";
    }
    // Runs the common checks on a face window.
    template <class Form>
    void Check(const char* formClass, const char* background, int faceX, int faceY) {
        MakePictures({background});
        MakeSeries((std::string("forms\\") + formClass + "\\ImgSmile_%1.bmp").c_str(), 0, 3,
                   QSize(100, 80));
        Face<Form>* form = MakeFace<Form>();
        Run(form);
        EXPECT_EQ(form->GameTimer->interval(), 20);
        // The window is 1024 wide against a design width of 800, hence 1.28. For the hippo 161 *
        // 1.28 gives 206, and 3 more pixels put the probe inside the face at x = 209.
        const int x = static_cast<int>(faceX * 1.28) + 3;
        const int y = static_cast<int>(faceY * 1.28) + 3;
        const int right = static_cast<int>(faceX * 1.28) + 128 - 2;  // 100 wide, scaled
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, x, y), background);

        // Threshold 40 (index 3): L0 -30, L1 -25, L2 -20.
        for (int i = 0; i < 3; ++i) form->SpeedButtonMicPlusClick();
        struct Tick {
            double level;
            int band;
        };
        // A level on a limit belongs to the band above it: -30 is already band 1 and -20 band 3.
        // Going from -20 to -19 stays in band 3, so that tick must not redraw.
        const Tick ticks[] = {{-31, 0}, {-30, 1}, {-22, 2}, {-20, 3}, {-19, 3}, {-60, 0}};
        std::string shown = background;
        for (const Tick& t : ticks) {
            // Read before the tick, because GameTimerTimer updates lastBand.
            const bool changes = t.band != form->lastBand;
            if (changes) shown = Smile(formClass, t.band);
            // A mark on the face shows whether the tick redraws it.
            form->ImagePrimaryTop->Canvas().SetPixel(x, y, 0);
            // Cleared before the tick, so a true value afterwards comes from this tick alone.
            form->statStarted = false;
            form->SetLevel(t.level);
            form->GameTimerTimer();
            EXPECT_EQ(form->lastBand, t.band) << t.level;
            EXPECT_EQ(form->statStarted, changes) << t.level;
            // An unchanged band leaves the black mark, which matches no picture, so an empty name
            // is expected. The right edge carries no mark and still shows the last face.
            EXPECT_EQ(PictureAt(form->ImagePrimaryTop, x, y), changes ? shown : "") << t.level;
            EXPECT_EQ(PictureAt(form->ImagePrimaryTop, right, y), shown) << t.level;
        }
        // The clicks passed thresholds 10 to 30 without a tick there, so index 0 must stay
        // unmarked.
        EXPECT_TRUE(form->thresholdUsed[3]);
        EXPECT_FALSE(form->thresholdUsed[0]);
        EXPECT_EQ(form->statKind, 6);
    }
};

TEST_F(BandFaceTest, HippoFaceAtItsPlace) {
    Check<THippoGameForm>("THippoGameForm", "JPG\\Games\\Hippo\\Hippo_background.bmp", 161, 71);
}

TEST_F(BandFaceTest, KolobokFaceAtItsPlace) {
    Check<TKolobokGameForm>("TKolobokGameForm", "JPG\\Games\\Kolobok\\Kolobok_background.bmp", 302,
                            97);
}

TEST_F(BandFaceTest, StoresTheThresholdsItWasUsedAt) {
    EnableStatistics();
    auto* form = Make<Face<THippoGameForm>>();
    Run(form);
    const double levels[] = {-45, 0, -60};  // threshold 10, then 30 twice
    for (int step = 0; step < 3; ++step) {
        form->SetLevel(levels[step]);
        form->GameTimerTimer();
        if (step == 0) {
            form->SpeedButtonMicPlusClick();
            form->SpeedButtonMicPlusClick();
        }
    }
    // The record is read after Close. Threshold 20 was passed through between two clicks and is
    // absent; 30 had two ticks and is listed once.
    form->Close();
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"Пороги чувствительности: 10, 30"});
}

}  // namespace

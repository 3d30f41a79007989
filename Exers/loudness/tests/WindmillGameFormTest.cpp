// The windmill: the hold-timer rule, its frames and its statistics text.
#include <QTimer>

#include "loudness/WindmillGameForm.h"
#include "support/LoudnessFixture.h"

namespace {

// The hold counter comes from the hold-timer base and the frame index from the windmill itself;
// the tests need both to tell a held turn from a loud one.
class Windmill : public LoudnessProbe<TWindmillGameForm> {
public:
    using THoldTimerGameForm::holdTicks;
    using TWindmillGameForm::frameIndex;
};

// Levels: 'L' above the limit, 'Q' below it, 'E' exactly on it.
struct HoldCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int threshold;
    // The level that belongs to this threshold. It must match the form's own value closely, as the
    // test goes only 0.01 dB to either side.
    double limit;
    int pause;
    const char* levels;
    const char* turns;  // '1' where the windmill turns on that tick
};

// A pause of 2 or more keeps the windmill turning for one tick fewer than the pause after the last
// loud tick: pause 2 gives LQQQ 1100, pause 20 gives 19 more turns. In LQQEQQ with pause 4, the E
// tick turns without using the hold, leaving one more turn for the next Q.
const HoldCase kHoldCases[] = {
    {"Pause0TurnsOnlyWhileLoud", 10, -59.5, 0, "QLQLLQQ", "0101100"},
    {"Pause2BridgesOneTick", 10, -59.5, 2, "LQQQ", "1100"},
    {"Pause4TurnsThreeMoreTicks", 20, -50, 4, "LLQQQQQ", "1111100"},
    {"Pause20", 30, -40, 20, "LQQQQQQQQQQQQQQQQQQQQQ", "1111111111111111111100"},
    {"OnTheLimitKeepsTheHold", 40, -30, 2, "LEEEQQ", "111110"},
    {"OnTheLimitDoesNotRefreshIt", 60, -10, 4, "LQQEQQ", "111110"},
    {"SilenceNeverTurns", 50, -20, 6, "QQQQ", "0000"},
};

class WindmillHoldTest : public LoudnessFixture, public testing::WithParamInterface<HoldCase> {};

TEST_P(WindmillHoldTest, TurnsWhileTheHoldLasts) {
    const HoldCase& c = GetParam();
    MakePictures({"JPG\\Games\\Windmill\\Windmill_background.bmp"});
    MakeSeries("JPG\\Games\\Windmill\\Windmill_%1.bmp", 0, 7);
    Windmill* form = Make<Windmill>();
    // The loops that follow click until the setting matches exactly, so a case value the button
    // never reaches would keep them running for ever.
    Run(form);
    while (form->threshold != c.threshold) form->SpeedButtonMicPlusClick();
    while (form->pause != c.pause) form->SpeedButtonTimeDelayPlusClick();

    std::string turns;
    for (const char* l = c.levels; *l; ++l) {
        // The eight frames advance one at a time, so a changed index is a reliable sign of a turn,
        // even on the step from 7 to 0.
        const int before = form->frameIndex;
        const int holdBefore = form->holdTicks;
        form->SetLevel(*l == 'L' ? c.limit + 0.01 : *l == 'Q' ? c.limit - 0.01 : c.limit);
        form->GameTimerTimer();
        const bool turned = form->frameIndex != before;
        turns += turned ? '1' : '0';
        if (*l == 'E') {
            EXPECT_EQ(form->holdTicks, holdBefore) << "a level on the limit leaves the hold";
        }
        if (turned) {
            EXPECT_EQ(
                PictureAt(form->ImagePrimaryTop, 5, 5),
                "JPG\\Games\\Windmill\\Windmill_" + std::to_string(form->frameIndex) + ".bmp");
        }
    }
    EXPECT_EQ(turns, c.turns);
    // Thresholds go in tens from 10, so 10 is index 0 and 60 is index 5.
    const int i = c.threshold / 10 - 1;
    const bool turnedAtAll = std::string(c.turns).find('1') != std::string::npos;
    // A setting counts as used only if the windmill turned under it; the silent case leaves all
    // three marks unset.
    EXPECT_EQ(form->thresholdUsed[i], turnedAtAll);
    // Pauses go in twos, so pause 20 is index 10.
    EXPECT_EQ(form->pauseUsed[i][c.pause / 2], turnedAtAll);
    EXPECT_EQ(form->statStarted, turnedAtAll);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindmillHoldTest, testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

using WindmillTest = LoudnessFixture;

TEST_F(WindmillTest, EightFramesInTurnFromTheFirstAfterEachShowing) {
    MakePictures({"JPG\\Games\\Windmill\\Windmill_background.bmp"});
    MakeSeries("JPG\\Games\\Windmill\\Windmill_%1.bmp", 0, 7);
    Windmill* form = Make<Windmill>(1024, 768);
    // The second round proves that a new showing restores the background, the level floor and the
    // first frame.
    for (int showing = 0; showing < 2; ++showing) {
        Run(form);
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, 5, 5),
                  "JPG\\Games\\Windmill\\Windmill_background.bmp");
        EXPECT_EQ(form->level.load(), TGameForm::kLevelFloor);
        std::vector<std::string> drawn;
        for (int tick = 0; tick < 9; ++tick) {
            form->SetLevel(-20);
            form->GameTimerTimer();
            // This point lies outside the 800 x 600 source picture, so finding its colour here
            // shows that it was stretched to the 1024 x 768 screen.
            drawn.push_back(PictureAt(form->ImagePrimaryTop, 1000, 500));
        }
        // The index moves before drawing: the first tick shows frame 1, the eighth shows 0 and the
        // ninth shows 1 again.
        for (int tick = 0; tick < 9; ++tick)
            EXPECT_EQ(drawn[tick],
                      "JPG\\Games\\Windmill\\Windmill_" + std::to_string((tick + 1) % 8) + ".bmp");
        form->Close();
    }
}

TEST_F(WindmillTest, ClosingStopsTheTimerAndStoresThresholdsWithPauses) {
    EnableStatistics();
    MakePictures({"JPG\\Games\\Windmill\\Windmill_background.bmp"});
    MakeSeries("JPG\\Games\\Windmill\\Windmill_%1.bmp", 0, 7);
    Windmill* form = Make<Windmill>();
    struct Step {
        int threshold, pause;
        double level;
    };
    // Threshold 20 stays quiet, then 10 with pauses 0 and 4, 30 with pause 2.
    const Step steps[] = {{20, 0, -55}, {10, 0, -30}, {10, 4, -30}, {30, 2, -35}};
    Run(form);
    EXPECT_TRUE(form->GameTimer->isActive());
    EXPECT_EQ(form->GameTimer->interval(), 100);
    // The steps go from threshold 20 to 10 and from pause 4 to 2 with the plus buttons alone, so
    // this relies on both settings wrapping round.
    for (const Step& s : steps) {
        while (form->threshold != s.threshold) form->SpeedButtonMicPlusClick();
        while (form->pause != s.pause) form->SpeedButtonTimeDelayPlusClick();
        form->SetLevel(s.level);
        form->GameTimerTimer();
    }
    form->Close();
    EXPECT_FALSE(form->GameTimer->isActive());
    EXPECT_EQ(StoredTexts(),
              std::vector<std::string>{"\r\nПорог: 10\r\nПаузы: 0, 4\r\nПорог: 30\r\nПаузы: 2"});

    // A showing with pause 0 that produced sound, and one that stayed quiet.
    Run(form);
    // Just above the -59.5 limit of threshold 10. The last showing ended at threshold 30 with
    // pause 2, so the stored text also shows that a new showing resets both.
    form->SetLevel(-59.0);
    form->GameTimerTimer();
    form->Close();
    Run(form);
    // No level is set, so the tick sees the floor left by the start of the showing. Nothing turns
    // and no third record is stored.
    form->GameTimerTimer();
    form->Close();
    EXPECT_EQ(StoredTexts().size(), 2u);
    EXPECT_EQ(StoredTexts().back(), "\r\nПорог: 10\r\nПаузы: 0");
}

}  // namespace

// The salute: one salute per burst of sound, each a successful attempt.
#include "loudness/SaluteGameForm.h"
#include "support/LoudnessFixture.h"

namespace {

// Feeds the salute form one level per timer call and checks when a salute starts, which pictures
// it shows and what Close stores. A level above the limit starts a salute and counts a success at
// once; the next one needs a level below the limit after the current salute has ended.
class Salute : public LoudnessProbe<TSaluteGameForm> {
public:
    using TSaluteGameForm::burstStep;
};

struct BurstCase {
    const char* name;
    const char* levels;  // 'L' above the limit, 'Q' below, 'E' exactly on it
    int salutes;
};

// A level exactly on the limit neither fires nor arms. In BackToBack the second salute begins on
// the tenth level; seven more loud ones carry it past its end, and the single Q after them is
// enough to arm the third.
const BurstCase kBurstCases[] = {
    {"OneSustainedSoundFiresOnce", "LLLLLLLLLLLLLLLLLLLL", 1},
    {"ABreakAfterTheSaluteArmsTheNext", "LQQQQQQQQLQ", 2},
    {"ABreakDuringTheSaluteDoesNot", "LQQQLLLLLLLL", 1},
    {"OnTheLimitIsNoBreak", "LLLLLLLLLELL", 1},
    {"OnTheLimitFiresNothing", "EEEE", 0},
    {"BackToBack", "LQQQQQQQQLLLLLLLLQL", 3},
};

class SaluteBurstTest : public LoudnessFixture, public testing::WithParamInterface<BurstCase> {};

TEST_P(SaluteBurstTest, CountsOneSuccessPerSalute) {
    const BurstCase& c = GetParam();
    Salute* form = Make<Salute>();
    Run(form);
    form->SpeedButtonMicPlusClick();  // threshold 20: limit -50
    for (const char* l = c.levels; *l; ++l) {
        form->SetLevel(*l == 'L' ? -49.5 : *l == 'Q' ? -50.5 : -50);
        form->GameTimerTimer();
    }
    EXPECT_EQ(form->goodCount[1], c.salutes);
    EXPECT_EQ(form->thresholdUsed[1], c.salutes > 0);
    EXPECT_EQ(form->statStarted, c.salutes > 0);
    EXPECT_EQ(form->goodCount[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaluteBurstTest, testing::ValuesIn(kBurstCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SaluteTest = LoudnessFixture;

TEST_F(SaluteTest, ASaluteFlickersThroughItsPicturesAndClears) {
    MakeSeries("JPG\\Games\\Salute\\Salute_%1.bmp", 0, 2);
    Salute* form = Make<Salute>();
    Run(form);
    EXPECT_EQ(PictureAt(form->ImagePrimaryTop, 5, 5), "JPG\\Games\\Salute\\Salute_0.bmp");
    // Pictures 1 and 2 alternate for seven ticks and the eighth brings back 0. The level stays
    // above the limit throughout, so no second salute may start.
    const int pictures[] = {1, 2, 1, 2, 1, 2, 1, 0, 0, 0};
    for (int expected : pictures) {
        form->SetLevel(-20);
        form->GameTimerTimer();
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, 5, 5),
                  "JPG\\Games\\Salute\\Salute_" + std::to_string(expected) + ".bmp");
    }
    EXPECT_EQ(form->burstStep, 11);  // it counts on while the sound lasts
}

TEST_F(SaluteTest, StoresTheSuccessesPerThreshold) {
    EnableStatistics();
    Salute* form = Make<Salute>();
    Run(form);
    auto burst = [form](double loud, double quiet) {
        form->SetLevel(loud);
        form->GameTimerTimer();
        // Nine quiet ticks outlast the salute, so the next call finds the form armed.
        for (int i = 0; i < 9; ++i) {
            form->SetLevel(quiet);
            form->GameTimerTimer();
        }
    };
    burst(-58, -60);
    burst(-58, -60);
    // Threshold 20 is passed without a salute and so is not in the stored text.
    for (int i = 0; i < 2; ++i) form->SpeedButtonMicPlusClick();  // 30: limit -40
    burst(-39, -41);
    form->Close();
    EXPECT_EQ(StoredTexts(),
              std::vector<std::string>{
                  "\r\nПорог: 10\r\nУдачных попыток: 2\r\nПорог: 30\r\nУдачных попыток: 1"});
}

}  // namespace

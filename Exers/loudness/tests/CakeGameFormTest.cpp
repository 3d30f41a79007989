// The cake: attempts started by Space, eight candles blown out one per loud
// tick, failures for attempts ended short, and the kind-1 statistics text.
#include <QLocale>
#include <algorithm>

#include "loudness/CakeGameForm.h"
#include "platform/system/Clock.h"
#include "support/LoudnessFixture.h"

namespace {

class Cake : public LoudnessProbe<TCakeGameForm> {
public:
    using TCakeGameForm::blownOut;
    using TCakeGameForm::flameStep;
    using TCakeGameForm::lastThreshold;
    using TCakeGameForm::Start;

    // The way the polling thread hands the loudness over.
    void Feed(double dB) { AddAmplitudeData(&dB, 1); }
};

constexpr const char* kCake = "JPG\\Games\\Cake\\Cake_background.bmp";

class CakeTest : public LoudnessFixture {
protected:
    // A fixed clock makes breath lengths exact: Play moves it 250 ms per tick, so eight loud ticks
    // last 2.0 s.
    void SetUp() override {
        LoudnessFixture::SetUp();
        platform::SetTestClock(46000.25, 1000);
    }
    // S Space, L a tick above the limit, Q one below, T threshold plus,
    // C close, K the control slice switching.
    void Play(Cake* form, const char* actions) {
        for (const char* a = actions; *a; ++a) {
            switch (*a) {
                case 'S':
                    form->PressKey(forms::kVkSpace);
                    break;
                // L and Q share the code: at threshold 10 they feed -58.5 and -59, at 20 -54.5 and
                // -55. Q sits on the limit itself and must count as quiet. Scripts with L or Q
                // must stay at these two thresholds.
                case 'L':
                case 'Q':
                    // Just above or exactly on the limit (-59 at threshold 10, -55 at 20).
                    form->Feed((form->threshold == 10 ? -59 : -55) + (*a == 'L' ? 0.5 : 0));
                    form->GameTimerTimer();
                    // Time moves after the tick, so in LLQ the breath starts at 0 ms and Q finds
                    // it 500 ms long.
                    platform::AdvanceTestClock(250);
                    break;
                case 'T':
                    form->SpeedButtonMicPlusClick();
                    break;
                case 'C':
                    form->Close();
                    break;
                case 'K':
                    ASSERT_TRUE(form->BeforeChangeControlSlice(true));
                    form->ChangeControlSlice(true);
                    break;
            }
        }
    }
    // The record writes seconds with the locale's decimal sign, so the expected text is built with
    // the same one.
    static QString Seconds(const char* text) {
        return QString::fromLatin1(text).replace('.', QLocale().decimalPoint());
    }
};

struct AttemptCase {
    const char* name;
    const char* actions;
    int good, bad;  // at threshold 10
    int blownOut;
};

// Eight loud ticks win, in one breath or split 2 + 6 by a pause; further ticks neither lose nor
// win again. An unfinished attempt is lost once at least one candle is out, and one with none out
// isn't counted. Without Space the sounds are ignored.
const AttemptCase kAttemptCases[] = {
    {"EightTicksWin", "SLLLLLLLL", 1, 0, 8},
    {"NotInOneBreath", "SLLQQLLLLLL", 1, 0, 8},
    {"AWonAttemptStaysWon", "SLLLLLLLLLLLLS", 1, 0, 0},
    {"SpaceAfterFourLoses", "SLLLLS", 0, 1, 0},
    {"SevenAreNotEnough", "SLLLLLLLS", 0, 1, 0},
    {"ThresholdChangeLoses", "SLLLLT", 0, 1, 0},
    {"ClosingLoses", "SLLLC", 0, 1, 0},
    {"ControlSliceLoses", "SLLK", 0, 1, 0},
    {"NothingBlownNothingLost", "SQQSQC", 0, 0, 0},
    {"NoSpaceNoAttempt", "LLLLLLLLL", 0, 0, 0},
};

class CakeAttemptTest : public CakeTest, public testing::WithParamInterface<AttemptCase> {};

TEST_P(CakeAttemptTest, CountsTheAttempt) {
    const AttemptCase& c = GetParam();
    Cake* form = Make<Cake>();
    Run(form);
    Play(form, c.actions);
    // Index 0 is threshold 10. In ThresholdChangeLoses the form already stands at 20, yet the loss
    // belongs to the threshold the attempt was made at.
    EXPECT_EQ(form->goodCount[0], c.good);
    EXPECT_EQ(form->badCount[0], c.bad);
    EXPECT_EQ(form->blownOut, c.blownOut);
}

INSTANTIATE_TEST_SUITE_P(Cases, CakeAttemptTest, testing::ValuesIn(kAttemptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CakeTest, TheLevelFollowsTheSoundOnlyDuringAnAttempt) {
    Cake* form = Make<Cake>();
    Run(form);
    form->Feed(-20);
    EXPECT_EQ(form->level.load(), TGameForm::kLevelFloor);
    form->PressKey(forms::kVkSpace);
    EXPECT_TRUE(form->Start);
    form->Feed(-20);
    EXPECT_EQ(form->level.load(), -20);
    // Minus at 10 wraps round to 60. lastThreshold still holds 10, the threshold the ended attempt
    // ran under.
    form->SpeedButtonMicMinusClick();  // ends the attempt: the level drops back
    EXPECT_FALSE(form->Start);
    EXPECT_EQ(form->lastThreshold, 10);
    EXPECT_EQ(form->threshold, 60);
    EXPECT_EQ(form->level.load(), TGameForm::kLevelFloor);
    form->Feed(-20);
    EXPECT_EQ(form->level.load(), TGameForm::kLevelFloor);
}

TEST_F(CakeTest, CandlesGoOutFromTheLastToTheFirst) {
    MakePictures({kCake});
    MakeSprites("forms\\TCakeGameForm\\ImgFire_%1.bmp", "forms\\TCakeGameForm\\ImgFireMask_%1.bmp",
                3, QSize(16, 24));
    Cake* form = Make<Cake>(1600, 1200);  // scale 2 both ways
    Run(form);
    const QPoint tops[] = {{464, 30},  {410, 30},  {352, 30},  {519, 158},
                           {464, 176}, {397, 182}, {339, 176}, {286, 149}};
    // A 16 x 24 flame is drawn 32 x 48 at scale 2, so the probe at +30, +45 lies near its lower
    // right corner and would miss an unscaled flame.
    auto flameAt = [&](int candle) {
        return PictureAt(form->ImagePrimaryTop, tops[candle].x() * 2 + 30,
                         tops[candle].y() * 2 + 45);
    };
    // The flicker runs 0, 1, 2, 1 and repeats: tick 1 shows ImgFire_1, tick 4 ImgFire_0.
    const char* looks[] = {"ImgFire_0", "ImgFire_1", "ImgFire_2", "ImgFire_1"};
    form->PressKey(forms::kVkSpace);
    for (int tick = 1; tick <= 9; ++tick) {
        Play(form, "L");
        // Tick 1 leaves 7 lit, so candle 7 goes first. Tick 9 follows the win and must leave the
        // cake dark, hence the lower bound of 0.
        const int lit = std::max(8 - tick, 0);
        const std::string flame = std::string("forms\\TCakeGameForm\\") + looks[tick % 4] + ".bmp";
        for (int candle = 0; candle < 8; ++candle)
            EXPECT_EQ(flameAt(candle), candle < lit ? flame : kCake)
                << "tick " << tick << " candle " << candle;
    }
    // Between attempts all eight burn again.
    form->PressKey(forms::kVkSpace);
    Play(form, "Q");
    for (int candle = 0; candle < 8; ++candle)
        EXPECT_EQ(flameAt(candle), "forms\\TCakeGameForm\\ImgFire_1.bmp");
}

TEST_F(CakeTest, StoresLongestExhalationAndAttemptsPerThreshold) {
    EnableStatistics();
    Cake* form = Make<Cake>();
    Run(form);
    // Threshold 10: a win in one 2-second breath, then a loss after a
    // 1-second one. Threshold 20: a loss after half a second. 30: silence.
    Play(form,
         "SLLLLLLLLQ"
         "SLLLLSQ"
         "T"
         "SLLQC");
    // The 2.0 s is the longest breath at threshold 10, not the sum with the later 1.0 s. At 20 two
    // loud ticks give 0.5 s, and C ends that attempt as a loss.
    EXPECT_EQ(
        StoredTexts(),
        std::vector<std::string>{
            (QStringLiteral("Порог: 10\r\nМаксимальный выдох (секунды): ") + Seconds("2.0") +
             QStringLiteral("\r\nУдачных попыток: 1\r\nНеудачных попыток: 1"
                            "\r\nПорог: 20\r\nМаксимальный выдох (секунды): ") +
             Seconds("0.5") + QStringLiteral("\r\nУдачных попыток: 0\r\nНеудачных попыток: 1"))
                .toStdString()});
}

TEST_F(CakeTest, AShowingWithoutBlowingStoresNothing) {
    EnableStatistics();
    Cake* form = Make<Cake>();
    Run(form);
    // Two attempts with quiet ticks give neither a breath length nor a counted attempt, so Close
    // has nothing to write.
    Play(form, "SQQSQ");
    form->Close();
    EXPECT_TRUE(StoredTexts().empty());
}

}  // namespace

// The teacup: steam while the learner blows, and its own record of the
// longest exhalation.
#include <QLocale>

#include "host/HostState.h"
#include "loudness/TeacupGameForm.h"
#include "platform/system/Clock.h"
#include "support/LoudnessFixture.h"

namespace {

// Blows on the teacup by feeding levels in steps of 100 ms of test clock, and checks the steam
// pictures and the stored record. An exhalation is measured when a level no longer above the limit
// ends it, so one still going at Close leaves no trace.
class Teacup : public LoudnessProbe<TTeacupGameForm> {
public:
    using TTeacupGameForm::steamStep;
    using TTeacupGameForm::teaMaxExhale;
};

constexpr const char* kCup = "JPG\\Games\\Teacup\\Teacup_background.bmp";

class TeacupTest : public LoudnessFixture {
protected:
    void SetUp() override {
        LoudnessFixture::SetUp();
        platform::SetTestClock(46000.5, 1000);
        MakePictures({kCup});
        MakeSeries("forms\\TTeacupGameForm\\ImgTea_%1.bmp", 0, 3, QSize(120, 100));
    }
    // n ticks of 100 ms at a level.
    static void Ticks(Teacup* form, int n, double level) {
        // The clock moves after each tick, so the tick that ends an exhalation sees its full
        // length: 12 loud ticks and a silent one measure 1.2 s.
        for (int i = 0; i < n; ++i) {
            form->SetLevel(level);
            form->GameTimerTimer();
            platform::AdvanceTestClock(100);
        }
    }
    static QString Seconds(const char* text) {
        // The stored number uses the locale's decimal sign, so the expected text must too.
        return QString::fromLatin1(text).replace('.', QLocale().decimalPoint());
    }
};

TEST_F(TeacupTest, SteamMovesWhileTheLearnerBlows) {
    Teacup* form = Make<Teacup>(1024, 768);
    Run(form);
    // The form is 1024 wide, which scales by 1.28: 344 becomes 440 and the 120 wide picture
    // becomes 153. Looking near both edges shows that it is stretched as well as moved.
    const int x = static_cast<int>(344 * 1.28) + 2;
    const int y = static_cast<int>(93 * 1.28) + 2;
    const int right = static_cast<int>(344 * 1.28) + 153 - 2;  // 120 wide, scaled
    // The steam swings back and forth between 1 and 3 and does not wrap round.
    const int steam[] = {2, 3, 2, 1, 2, 3};
    for (int look : steam) {
        Ticks(form, 1, -58.5);  // above the whole-dB limit -59
        const std::string expected =
            "forms\\TTeacupGameForm\\ImgTea_" + std::to_string(look) + ".bmp";
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, x, y), expected);
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, right, y), expected);
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, 5, 5), kCup);
    }
    Ticks(form, 1, -59);  // on the limit is not above it
    EXPECT_EQ(PictureAt(form->ImagePrimaryTop, x, y), kCup);
    EXPECT_EQ(form->steamStep, 0);

    Ticks(form, 2, -50);
    form->PressKey(forms::kVkSpace);
    EXPECT_EQ(form->steamStep, 0);
}

TEST_F(TeacupTest, KeepsTheLongestFinishedExhalation) {
    EnableStatistics();
    Teacup* form = Make<Teacup>();
    Run(form);
    Ticks(form, 12, -40);  // 1.2 s
    Ticks(form, 3, -60);
    // Thresholds 20 and 30 are only passed through and not listed; 40 is, although its exhalation
    // is not the longest.
    for (int i = 0; i < 3; ++i) form->SpeedButtonMicPlusClick();  // 40: limit -35
    Ticks(form, 5, -30);                                          // 0.5 s, shorter
    Ticks(form, 1, -60);
    Ticks(form, 30, -30);  // still going at close: not measured
    EXPECT_NEAR(form->teaMaxExhale * 86400, 1.2, 1e-6);
    form->Close();
    EXPECT_EQ(StoredTexts(),
              std::vector<std::string>{(QStringLiteral("Максимальный выдох (секунды): ") +
                                        Seconds("1.2") +
                                        QStringLiteral("\nПороги чувствительности: 10, 40"))
                                           .toStdString()});
    EXPECT_FALSE(vox::statsPending) << "the teacup's record does not ask for a reminder";
}

TEST_F(TeacupTest, WritesNothingWithoutAFinishedExhalation) {
    EnableStatistics();
    Teacup* form = Make<Teacup>();
    Run(form);
    Ticks(form, 20, -30);
    form->Close();
    // A second showing without a sound must not store the unfinished exhalation of the first.
    Run(form);
    form->Close();
    EXPECT_TRUE(StoredTexts().empty());
}

}  // namespace

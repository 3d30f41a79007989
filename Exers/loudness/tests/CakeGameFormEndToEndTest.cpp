// The cake in a lesson: after Space a long breath from the virtual unit blows
// the candles out one by one and wins; a second attempt cut short by Exit is
// lost, and the record holds both.
#include <regex>

#include "loudness/CakeGameForm.h"
#include "platform/forms/VirtualKeys.h"
#include "support/LoudnessLesson.h"

namespace {

constexpr const char* kCake = "JPG\\Games\\Cake\\Cake_background.bmp";

class CakeEndToEndTest : public LoudnessLesson {
protected:
    void MakeFlames() {
        MakePictures({kCake});
        MakeSprites("forms\\TCakeGameForm\\ImgFire_%1.bmp",
                    "forms\\TCakeGameForm\\ImgFireMask_%1.bmp", 3, QSize(16, 24));
    }
};

TEST_F(CakeEndToEndTest, ABreathAfterSpaceBlowsOutTheCandles) {
    constexpr int32_t kCakeType = 3;
    MakeFlames();
    // Each Space and check keeps more than half a second from the breaths, so a
    // busy machine that delays the window's ticks cannot move a candle across.
    ASSERT_TRUE(
        Open("silence 0.5 s; noise -20 dB 2.6 s; silence 2.0 s; noise -20 dB 0.6 s; silence",
             "TCakeGameForm"));
    auto* form = dynamic_cast<TCakeGameForm*>(Window());
    ASSERT_NE(form, nullptr);

    // Candles lit at each sample: the first candle goes out last.
    const QPoint first(464 + 8, 30 + 12), last(286 + 8, 149 + 12);
    struct Sample {
        double seconds;
        bool firstLit, lastLit;
    };
    std::vector<Sample> samples;
    auto lit = [&](QPoint p) { return PictureAt(form->ImagePrimaryTop, p.x(), p.y()) != kCake; };
    auto space = [form] { forms::SendVirtualKey(forms::kVkSpace, false, form); };
    RunType(kCakeType,
            [&](double seconds) {
                samples.push_back({seconds, lit(first), lit(last)});
            },
            {{0.3, space}, {3.9, space}, {6.2, [form] { form->SpeedButtonExitClick(); }}});

    auto all = [&](double from, double to, bool Sample::*field, bool value) {
        int seen = 0;
        for (const Sample& s : samples)
            if (s.seconds >= from && s.seconds < to) {
                ++seen;
                if (s.*field != value) return false;
            }
        return seen > 0;
    };
    EXPECT_TRUE(all(0.3, 0.5, &Sample::lastLit, true)) << "all burn before the breath";
    EXPECT_TRUE(all(1.4, 2.0, &Sample::lastLit, false)) << "the last candle is out first";
    EXPECT_TRUE(all(1.4, 2.0, &Sample::firstLit, true)) << "while the first still burns";
    EXPECT_TRUE(all(3.4, 3.8, &Sample::firstLit, false)) << "all out: the attempt is won";
    EXPECT_TRUE(all(4.4, 4.9, &Sample::lastLit, true)) << "a new attempt lights them again";

    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    const std::regex expected(
        "Праздничный пирог\\|Порог: 10\r\nМаксимальный выдох \\(секунды\\): [23][.,][0-9]\r\n"
        "Удачных попыток: 1\r\nНеудачных попыток: 1");
    EXPECT_TRUE(std::regex_match(rows[0], expected)) << rows[0];
}

}  // namespace

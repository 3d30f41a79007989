// The windmill in a lesson: a breath from the virtual unit turns it, the
// silence after it stops it, and Exit stores its record.
#include <algorithm>
#include <set>

#include "host/HostState.h"
#include "loudness/WindmillGameForm.h"
#include "support/LoudnessLesson.h"

namespace {

using WindmillEndToEndTest = LoudnessLesson;

TEST_F(WindmillEndToEndTest, TurnsWhileTheUnitHearsTheBreath) {
    constexpr int32_t kWindmill = 17;
    MakePictures({"JPG\\Games\\Windmill\\Windmill_background.bmp"});
    MakeSeries("JPG\\Games\\Windmill\\Windmill_%1.bmp", 0, 7);
    // Quiet, a breath-like noise burst, quiet again.
    ASSERT_TRUE(Open("silence 0.6 s; noise -20 dB 1.2 s; silence", "TWindmillGameForm"));
    auto* form = dynamic_cast<TWindmillGameForm*>(Window());
    ASSERT_NE(form, nullptr);

    struct Sample {
        double seconds;
        std::string picture;
    };
    std::vector<Sample> samples;
    RunType(kWindmill,
            [&](double seconds) {
                samples.push_back({seconds, PictureAt(form->ImagePrimaryTop, 5, 5)});
            },
            {{3.0, [form] { form->SpeedButtonExitClick(); }}});

    // The pictures shown between two moments of the showing.
    auto shown = [&](double from, double to) {
        std::set<std::string> pictures;
        for (const Sample& s : samples)
            if (s.seconds >= from && s.seconds < to) pictures.insert(s.picture);
        return pictures;
    };
    EXPECT_EQ(shown(0.0, 0.5),
              std::set<std::string>{"JPG\\Games\\Windmill\\Windmill_background.bmp"})
        << "still before the breath";
    EXPECT_GE(shown(0.8, 1.7).size(), 6u) << "turning during the breath";
    EXPECT_EQ(shown(2.2, 2.9).size(), 1u) << "standing after it";
    EXPECT_NE(*shown(2.2, 2.9).begin(), "JPG\\Games\\Windmill\\Windmill_background.bmp");

    EXPECT_FALSE(vox::measuring.load());
    EXPECT_EQ(Rows(), std::vector<std::string>{"Мельница|\r\nПорог: 10\r\nПаузы: 0"});
}

}  // namespace

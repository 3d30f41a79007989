// The sprout: which picture each step of the picture timer shows.
#include <QTimer>

#include "support/TimedFrames.h"

namespace {

using RostokTest = TimedFixture;

TEST_F(RostokTest, SproutGrowsOnePicturePerStep) {
    auto* form = Make<RostokProbe>();
    const std::vector<int> shown = FramesShown(*this, form, "JPG\\Games\\Rostok\\Rostok_", 7, 6);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(form->Cell(0, 6).good, 1);

    TimedFixture::Press(form, forms::kVkSpace);
    EXPECT_EQ(form->ImagePrimaryTop->Picture().Pixel(10, 10), FrameColour(0)) << "back to the seed";
}

}  // namespace

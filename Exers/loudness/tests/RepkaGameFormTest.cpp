// The turnip: which picture each step of the picture timer shows.
#include <QTimer>
#include <string>
#include <vector>

#include "platform/forms/VirtualKeys.h"
#include "support/TimedFixture.h"
#include "support/TimedFrames.h"

namespace {

using RepkaTest = TimedFixture;

TEST_F(RepkaTest, TurnipShowsANewPictureEveryTenthStep) {
    auto* form = Make<RepkaProbe>();
    const std::vector<int> shown = FramesShown(*this, form, "JPG\\Games\\Repka\\Repka_", 8, 70);
    std::vector<int> expected;
    // Integer division keeps picture 0 for steps 1 to 9 and moves on at each tenth step: step 10
    // gives 1, step 69 still gives 6 and step 70 gives 7.
    for (int step = 1; step <= 70; ++step) expected.push_back(step / 10);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(form->Cell(0, 6).good, 1);
    EXPECT_FALSE(form->GameTimer->isActive());
}

}  // namespace

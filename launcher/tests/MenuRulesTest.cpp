// The menu's scrolling and gesture rules, without a window.
#include <gtest/gtest.h>

#include "MenuGestures.h"
#include "MenuScroll.h"
#include "MenuTitles.h"

namespace voxmenu {
namespace {

const int kTitleCount = static_cast<int>(MenuTitles().size());
// The first title shown when the last title is in the last line.
const int kLastFirst = kTitleCount - kMenuLines;

TEST(MenuScrollTest, StopsWithTheLastTitleInTheLastLine) {
    MenuScroll scroll(kTitleCount);
    for (int i = 0; i < kTitleCount + 8; ++i) scroll.Down();
    EXPECT_EQ(scroll.First(), kLastFirst);
    EXPECT_FALSE(scroll.Down().moved);
    EXPECT_EQ(scroll.First(), kLastFirst);
}

TEST(MenuScrollTest, ArrowPicturesChangeOnlyAtTheEnds) {
    MenuScroll scroll(kTitleCount);
    EXPECT_FALSE(scroll.Up().moved) << "nothing above the first title";

    ScrollStep leaveTop = scroll.Down();
    EXPECT_TRUE(leaveTop.moved);
    EXPECT_EQ(leaveTop.topPicture, kChevUp);
    EXPECT_TRUE(leaveTop.downPicture.empty());

    ScrollStep middle = scroll.Down();
    EXPECT_TRUE(middle.topPicture.empty());
    EXPECT_TRUE(middle.downPicture.empty());

    while (scroll.First() < kLastFirst - 1) scroll.Down();
    ScrollStep reachBottom = scroll.Down();
    EXPECT_EQ(reachBottom.downPicture, kChevDownDisabled);
    EXPECT_TRUE(reachBottom.topPicture.empty());

    ScrollStep leaveBottom = scroll.Up();
    EXPECT_EQ(leaveBottom.downPicture, kChevDown);
    EXPECT_EQ(scroll.First(), kLastFirst - 1);

    while (scroll.First() > 1) scroll.Up();
    ScrollStep reachTop = scroll.Up();
    EXPECT_EQ(reachTop.topPicture, kChevUpDisabled);
    EXPECT_EQ(scroll.First(), 0);
}

struct WheelCase {
    int delta;
    ScrollDirection expected;
};

TEST(WheelDirectionTest, OneNotchOrMoreScrolls) {
    // 120 is one notch, and 119 is still too little. Only a direction comes back, so -360 gives
    // the same Down as -120.
    const WheelCase cases[] = {
        {120, ScrollDirection::Up},    {240, ScrollDirection::Up},    {119, ScrollDirection::None},
        {60, ScrollDirection::None},   {0, ScrollDirection::None},    {-60, ScrollDirection::None},
        {-119, ScrollDirection::None}, {-120, ScrollDirection::Down}, {-360, ScrollDirection::Down},
    };
    for (const WheelCase& c : cases)
        EXPECT_EQ(WheelDirection(c.delta), c.expected) << "delta " << c.delta;
}

struct ZoneCase {
    int x, y;
    double scaleX, scaleY;
    PressZone expected;
};

TEST(PressZoneTest, ZonesOfTheDesignScaledToTheScreen) {
    // Points are divided by the scale before they are compared: 816 / 1.6 = 510 and 141 / 1.28 is
    // about 110, inside the up zone. 960 / 1.6 = 600 is still on the strip's edge, while 961 gives
    // 600.6 and falls outside.
    const ZoneCase cases[] = {
        {510, 110, 1, 1, PressZone::ScrollUp},
        {510, 420, 1, 1, PressZone::ScrollDown},
        {480, 110, 1, 1, PressZone::Drag},  // the zone's edges belong to the drag strip
        {540, 110, 1, 1, PressZone::Drag},
        {510, 100, 1, 1, PressZone::Drag},
        {510, 430, 1, 1, PressZone::Drag},
        {370, 300, 1, 1, PressZone::Drag},
        {600, 300, 1, 1, PressZone::Drag},
        {369, 300, 1, 1, PressZone::Elsewhere},
        {601, 300, 1, 1, PressZone::Elsewhere},
        {510, 110, 1.6, 1.28, PressZone::Elsewhere},  // design pixels, not screen pixels
        {816, 141, 1.6, 1.28, PressZone::ScrollUp},
        {816, 538, 1.6, 1.28, PressZone::ScrollDown},
        {960, 300, 1.6, 1.28, PressZone::Drag},
        {961, 300, 1.6, 1.28, PressZone::Elsewhere},
    };
    for (const ZoneCase& c : cases)
        EXPECT_EQ(PressZoneAt(c.x, c.y, c.scaleX, c.scaleY), c.expected)
            << c.x << "," << c.y << " at scale " << c.scaleX << "x" << c.scaleY;
}

TEST(MenuDragTest, EveryFortyTwoScaledPixelsScrollOnce) {
    MenuDrag drag;
    EXPECT_EQ(drag.MoveTo(0, 1.0), ScrollDirection::None) << "no drag, no scroll";

    drag.Start(300);
    EXPECT_EQ(drag.MoveTo(259, 1.0), ScrollDirection::None);
    EXPECT_EQ(drag.MoveTo(258, 1.0), ScrollDirection::Down) << "pointer up 42: titles follow it";
    EXPECT_EQ(drag.DragY(), 258);
    EXPECT_EQ(drag.MoveTo(230, 1.0), ScrollDirection::None) << "counted from the new drag point";
    // 300 - 258 = 42. The move to 230 did not scroll, so it left the drag point at 258.
    EXPECT_EQ(drag.MoveTo(300, 1.0), ScrollDirection::Up);

    // Starting again without End simply replaces the drag point.
    drag.Start(300);
    EXPECT_EQ(drag.MoveTo(247, 1.28), ScrollDirection::None) << "53 < 42 x 1.28";
    EXPECT_EQ(drag.MoveTo(246, 1.28), ScrollDirection::Down);

    drag.End();
    EXPECT_FALSE(drag.Active());
    EXPECT_EQ(drag.MoveTo(0, 1.0), ScrollDirection::None);
}

}  // namespace
}  // namespace voxmenu

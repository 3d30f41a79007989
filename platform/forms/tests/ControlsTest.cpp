/*
 * Tests scaling, colour and font conversion, tags, speed buttons, images and memos of the forms
 * layer. Controls are driven by Qt events sent straight to the widget, or rendered into a picture
 * in memory, so no test shows a window or runs an event loop. ClickAt makes the press and release
 * pair that both speed button tests use. Controls are built afresh inside each test, and inside
 * the loop where a test has a table of cases, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include "platform/forms/Color.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Rect.h"
#include "platform/forms/SpeedButton.h"

namespace forms {
namespace {

TEST(DesignGrid, ScaledCoordinatesTruncateTowardZero) {
    struct Case {
        int value;
        double factor;
        int expected;
    };
    // 799 x 1.28 is 1022.72 and must give 1022, so rounding to nearest would fail. -3 x 1.5 is
    // -4.5 and must give -4, where rounding down would give -5.
    for (const Case& c : {Case{799, 1.28, 1022}, Case{545, 0.8, 436}, Case{-3, 1.5, -4},
                          Case{5, 0.19, 0}, Case{600, 1.28, 768}}) {
        EXPECT_EQ(ScaleCoord(c.value, c.factor), c.expected) << c.value << " x " << c.factor;
    }
}

TEST(DesignGrid, ScaleByTruncatesPositionsSizesAndFonts) {
    QWidget parent;
    parent.setGeometry(0, 0, 100, 100);
    auto* child = new QWidget(&parent);
    child->setGeometry(3, 5, 7, 9);
    child->setFont(MakeFont("Arial", 19));
    auto* grandchild = new QWidget(child);
    grandchild->setGeometry(1, 1, 3, 3);
    // The factor is 3/2, and position and size are truncated separately: x 3 becomes 4 (4.5) and
    // width 7 becomes 10 (10.5), so the right edge lands at 14 although 10 x 3/2 is 15. The font
    // goes from 19 to 28 (28.5). Grandchildren are scaled too, but the widget passed in keeps its
    // own geometry.
    ScaleChildren(&parent, 3, 2);
    EXPECT_EQ(child->geometry(), QRect(4, 7, 10, 13));
    EXPECT_EQ(grandchild->geometry(), QRect(1, 1, 4, 4));
    EXPECT_EQ(child->font().pixelSize(), 28);
    EXPECT_EQ(parent.geometry(), QRect(0, 0, 100, 100));
}

// Red sits in the lowest byte: 0xC2CCD3 is red 0xD3, green 0xCC, blue 0xC2. The second check goes
// the other way with three different bytes, so a swapped pair would show.
TEST(Colours, BlueGreenRedOrder) {
    EXPECT_EQ(ToQColor(0xC2CCD3), QColor(0xD3, 0xCC, 0xC2));
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

TEST(Fonts, ArialIsDrawnWithLiberationSans) {
    // QFontInfo reports the font Qt actually matched, not the family asked for, so this passes
    // only where Liberation Sans is installed.
    for (const char* family : {"Arial", "Arial Unicode MS"})
        EXPECT_EQ(QFontInfo(MakeFont(family, 19, true)).family(), "Liberation Sans") << family;
}

TEST(Tags, AnyWidgetCarriesATag) {
    // A plain QWidget is used on purpose: a tag needs no class of this library, and a widget that
    // was never given one answers 0.
    QWidget widget;
    EXPECT_EQ(Tag(&widget), 0);
    SetTag(&widget, 666);
    EXPECT_EQ(Tag(&widget), 666);
}

// The point (1, 1) must lie inside the widget, which is why callers first resize their buttons to
// 10 x 10. The release carries NoButton as its button state because Qt gives the state after the
// event. sendEvent delivers at once, so the handlers have run when this returns.
void ClickAt(QWidget* widget) {
    const QPointF at(1, 1);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// One row of the group test: how both buttons are set up, the order in which they are clicked, and
// which of them must be down at the end.
struct GroupCase {
    const char* name;
    int groupIndex;
    bool allowAllUp;
    std::vector<int> clicks;         // 0 = first button, 1 = second
    std::pair<bool, bool> expected;  // Down of first, second
};

TEST(SpeedButtons, GroupsAndAllUp) {
    const GroupCase cases[] = {
        {"no group never stays down", 0, false, {0, 0}, {false, false}},
        {"group: one down at a time", 5, false, {0, 1}, {false, true}},
        {"group without all-up stays down on a second click", 5, false, {0, 0}, {true, false}},
        {"all-up: second click releases", 111, true, {0, 0}, {false, false}},
        {"all-up: third click presses again", 111, true, {0, 0, 0}, {true, false}},
    };
    for (const GroupCase& c : cases) {
        QWidget parent;
        TSpeedButton first(&parent), second(&parent);
        int clicked = 0;
        // Both buttons share a parent and a group index, so a click on one can release the other.
        // In group 5, clicks {0, 1} put the first down, then the second down and the first up.
        for (TSpeedButton* button : {&first, &second}) {
            button->resize(10, 10);
            button->SetGroupIndex(c.groupIndex);
            button->SetAllowAllUp(c.allowAllUp);
            button->OnClick = [&clicked] { ++clicked; };
        }
        for (int index : c.clicks) ClickAt(index == 0 ? &first : &second);
        EXPECT_EQ(first.Down(), c.expected.first) << c.name;
        EXPECT_EQ(second.Down(), c.expected.second) << c.name;
        // OnClick must fire for every click, even one that leaves Down as it was, such as the
        // second click in a group without all-up.
        EXPECT_EQ(clicked, static_cast<int>(c.clicks.size())) << c.name;
    }
}

TEST(SpeedButtons, MouseUpComesBeforeClickAndStateFollowsThePress) {
    TSpeedButton button;
    button.resize(10, 10);
    std::vector<std::string> events;
    // The state is checked inside the handler because ClickAt also sends the release, after which
    // the button is Up again.
    button.OnMouseDown = [&](Qt::MouseButton, TShiftState, int, int) {
        events.push_back("down");
        EXPECT_EQ(button.State(), TButtonState::Down);
    };
    button.OnMouseUp = [&](Qt::MouseButton, TShiftState, int, int) { events.push_back("up"); };
    button.OnClick = [&] { events.push_back("click"); };
    ClickAt(&button);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(button.State(), TButtonState::Up);
    button.setEnabled(false);
    EXPECT_EQ(button.State(), TButtonState::Disabled);
}

// No picture is set before Canvas() is called, so the size can come only from the control. Pixel
// (29, 19) is the last of 30 x 20 and shows that the fill reached the far corner.
TEST(Images, CanvasOfAnEmptyPictureTakesTheControlSize) {
    TImage image;
    image.resize(30, 20);
    image.Canvas().SetBrushColor(kClRed);
    image.Canvas().FillRect(Bounds(0, 0, 30, 20));
    EXPECT_EQ(image.Picture().Width(), 30);
    EXPECT_EQ(image.Picture().Height(), 20);
    EXPECT_EQ(image.Picture().Pixel(29, 19), kClRed);
}

TEST(Images, APaintOfSeveralPartsDrawsEachPartAndNothingBesides) {
    TImage image;
    image.resize(300, 300);
    image.Canvas().SetBrushColor(kClRed);
    image.Canvas().FillRect(Bounds(0, 0, 300, 300));
    image.Canvas().SetBrushColor(kClBlue);
    image.Canvas().FillRect(Bounds(0, 150, 300, 150));
    // The window system's surface has an alpha channel, the picture none.
    QImage surface(300, 300, QImage::Format_ARGB32_Premultiplied);
    // Green is in neither half of the picture, so a pixel still green afterwards was not painted.
    surface.fill(Qt::green);
    // The two parts do not touch, and their bounding rectangle, x 10 to 249 and y 10 to 279, also
    // covers pixels in neither part.
    const QRegion parts = QRegion(10, 10, 200, 200) + QRegion(100, 220, 150, 60);
    // render() puts the top left of the parts at the offset given.
    image.render(&surface, parts.boundingRect().topLeft(), parts, QWidget::RenderFlags());
    // (209, 140), (150, 209) and (249, 279) lie on the last column or row of a part. (50, 250) is
    // inside the bounding rectangle but outside both parts, so painting the whole rectangle would
    // fail there.
    for (const QPoint at : {QPoint(10, 10), QPoint(209, 140), QPoint(150, 209), QPoint(249, 279),
                            QPoint(5, 5), QPoint(250, 100), QPoint(50, 250)}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        const QColor expected = !parts.contains(at) ? QColor(Qt::green)
                                : at.y() < 150      ? QColor(Qt::red)
                                                    : QColor(Qt::blue);
        EXPECT_EQ(surface.pixelColor(at), expected);
    }
}

TEST(Memos, KeyHandlerGetsVirtualKeysAndCanSwallowThem) {
    TMemo memo;
    int seen = 0;
    // The key comes by reference, and setting it to 0 stops the memo from handling it. The handler
    // sees the virtual-key code 'Q' although the event's text is a small "q".
    memo.OnKeyDown = [&seen](int& key, TShiftState) {
        seen = key;
        if (key == 'Q') key = 0;
    };
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QCoreApplication::sendEvent(&memo, &q);
    EXPECT_EQ(seen, 'Q');
    EXPECT_EQ(memo.Text(), "");
    // A key the handler leaves alone must still be typed, which shows that only the Q was held
    // back.
    QKeyEvent w(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "w");
    QCoreApplication::sendEvent(&memo, &w);
    EXPECT_EQ(memo.Text(), "w");
}

TEST(Memos, DeleteLineKeepsTheOthers) {
    struct Case {
        int index;
        const char* expected;
    };
    // Deleting the last line must also take the line break before it, giving "a\nb" without a
    // trailing break. Index 3 is past the end and changes nothing.
    for (const Case& c : {Case{0, "b\nc"}, Case{1, "a\nc"}, Case{2, "a\nb"}, Case{3, "a\nb\nc"}}) {
        TMemo memo;
        memo.SetText("a\nb\nc");
        memo.DeleteLine(c.index);
        EXPECT_EQ(memo.Text(), c.expected) << c.index;
    }
}

}  // namespace
}  // namespace forms

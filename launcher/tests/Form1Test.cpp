// The launcher window over a recording stand-in for the exercise library.
#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWheelEvent>
#include <algorithm>

#include "ClickLabel.h"
#include "MenuTitles.h"
#include "SwitchFaces.h"
#include "UnitCheck.h"
#include "platform/forms/Color.h"
#include "platform/forms/Image.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/Process.h"
#include "support/FormFixture.h"

namespace voxmenu::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hover colours are read from the palette, so the tests need no rendered text.
QColor TextColour(QWidget* label) { return label->palette().color(QPalette::WindowText); }
const QColor kMaroon = forms::ToQColor(forms::kClMaroon);
const QColor kRed = forms::ToQColor(forms::kClRed);

// The title is a string_view, which need not end in a zero byte, so its length is passed along.
QString Title(int index) {
    const std::string_view title = MenuTitles()[index];
    return QString::fromUtf8(title.data(), static_cast<int>(title.size()));
}

// Builds a vertical wheel turn and delivers it synchronously. One notch is 120; a negative delta
// turns towards the user and scrolls the menu down.
void Wheel(QWidget* widget, int delta) {
    QWheelEvent event(QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Keys arrive through the event queue, as typed ones do.
void Type(QWidget* target, int virtualKey) {
    // The key is queued, so without the processing that follows the caller would check the state
    // from before the key.
    forms::SendVirtualKey(virtualKey, false, target);
    QApplication::processEvents();
}

using Form1StartTest = FormFixture;

// The unit is checked in the constructor. The stop callback merely sets a flag here, so the
// constructor returns and the half-started window can still be destroyed and its calls inspected.
TEST_F(Form1StartTest, UnitThatCannotBeUsedEndsTheProcessWithoutClosingIt) {
    struct Case {
        const char* what;
        int32_t open;
        std::optional<int32_t> version;
        std::string message;
    };
    // The first case pairs a failed open with version 7, accepted elsewhere, so the open result
    // alone must cause the refusal. A version of -1 counts as a wrong version, while an empty
    // optional means the unit did not answer and has its own message.
    const Case cases[] = {
        {"no unit", 0, 7, std::string(kNoUnit) + "\n" + kNoUnitHint},
        {"version 5", 1, 5, kWrongVersion},
        {"version query failed", 1, -1, kWrongVersion},
        {"unit not answering", 1, std::nullopt, kUnitErrorAtStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost unit;
        unit.openResult = c.open;
        unit.version = c.version;
        platform::MessageRecorder shown;
        bool stopped = false;
        auto* window = new TForm1(unit, [&] { stopped = true; });
        EXPECT_TRUE(stopped);
        // Fatal, because the next two checks index the first message.
        ASSERT_EQ(shown.Messages().size(), 1u);
        EXPECT_EQ(shown.Messages()[0].caption, kCaption);
        EXPECT_EQ(shown.Messages()[0].text, c.message);
        // Destroyed before the last checks, so that calls made by the destructor count too: a
        // refused unit must not be closed there either.
        delete window;
        EXPECT_FALSE(unit.Called("InitExers"));
        EXPECT_FALSE(unit.Called("ProcessorClose"));
    }
}

TEST_F(Form1StartTest, AcceptedUnitGetsTheSettingsThenTheExerciseWindowsOnceTheMenuIsDrawn) {
    // 4 and 7 are accepted while 5, between them, is refused above, so the accepted versions are
    // not a plain range.
    for (int32_t version : {4, 7}) {
        RecordingHost unit;
        unit.version = version;
        platform::MessageRecorder shown;
        auto* window = new TForm1(unit, [] { FAIL() << "process ended"; });
        // The list is exact and in order: open, then the version check, then the three settings.
        // InitExers must not be among them yet, because the window has not been shown.
        EXPECT_THAT(unit.calls, ElementsAre("ProcessorOpen", "ProcessorVersion", "SetSettings on",
                                            "SetStatSettings on", "SetDialogScaling on"));
        window->ShowFullScreen();
        ProcessEvents();
        ProcessEvents();
        EXPECT_THAT(unit.calls,
                    ElementsAre("ProcessorOpen", "ProcessorVersion", "SetSettings on",
                                "SetStatSettings on", "SetDialogScaling on", "InitExers"));
        // A second repaint must not create the exercise windows again.
        window->update();
        ProcessEvents();
        EXPECT_EQ(std::count(unit.calls.begin(), unit.calls.end(), "InitExers"), 1);
        EXPECT_THAT(shown.Messages(), IsEmpty());
        // An accepted unit is closed by the window's destructor, and that close has to be the last
        // call the library gets.
        delete window;
        EXPECT_EQ(unit.calls.back(), "ProcessorClose");
    }
}

TEST_F(Form1StartTest, ExerciseChosenBeforeTheFirstPictureHasItsWindowsFirst) {
    TForm1 window(host, [] { FAIL() << "process ended"; });
    // The window is never shown, so no first drawing can have triggered InitExers; the click has
    // to do it before it starts the exercise.
    window.MenuLineClick(2);
    const auto init = std::find(host.calls.begin(), host.calls.end(), "InitExers");
    ASSERT_NE(init, host.calls.end());
    // The search starts at InitExers, so an exercise started ahead of it would not be found and
    // the test would fail.
    EXPECT_NE(std::find(init, host.calls.end(), "ProcessorCreateTest 2"), host.calls.end());
}

// A missing key means on. A key that is present counts as on when its value is exactly the
// lowercase "on": "ON", "On" and "yes" all read as off. On a tablet the file's virtkbd value is
// overridden to on, and that switch is hidden with its label.
TEST_F(Form1StartTest, SwitchesReadFromTheSettingsFile) {
    struct Case {
        const char* setup;
        bool tablet;
        bool splash, onScreenKeys, statistics;
        // Defaults to true so that only the dialogscale case that turns it off has to name it.
        bool dialogsScaled = true;
    };
    const Case cases[] = {
        {"", false, true, true, true},
        {"usestat=ON\n", false, true, true, false},
        {"usestat=off\nvirtkbd=off\n", false, true, false, false},
        {"virtkbd=yes\n", false, true, false, true},
        {"virtkbd=off\n", true, true, true, true},
        {"splash=off\n", false, false, true, true},
        {"splash=On\n", false, false, true, true},
        {"dialogscale=off\n", false, true, true, true, false},
        {"dialogscale=on\nusestat=off\n", false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setup) + (c.tablet ? " on a tablet" : ""));
        folder.WriteSettings(c.setup);
        // Written for every case, with overwriting on, because the variable outlives the iteration
        // and would carry the tablet setting into the next case.
        setenv("ORVENA_TABLET", c.tablet ? "1" : "0", 1);
        RecordingHost unit;
        TForm1 window(unit, [] {});
        EXPECT_EQ(window.SplashMode(), c.splash);
        EXPECT_EQ(window.SbDontShowSplash->Down(), c.splash);
        // isHidden is used because the window is never shown; isVisible would be false for every
        // control.
        EXPECT_EQ(window.MenuLines[0]->isHidden(), c.splash);
        EXPECT_TRUE(unit.Called(std::string("SetSettings ") + (c.onScreenKeys ? "on" : "off")));
        // The button shows the value in effect, not the one in the file: with virtkbd=off on a
        // tablet it is down.
        EXPECT_EQ(window.SbShowVirtKb->Down(), c.onScreenKeys);
        EXPECT_EQ(window.SbShowVirtKb->isHidden(), c.tablet);
        EXPECT_EQ(window.LShowVirtKbd->isHidden(), c.tablet);
        EXPECT_TRUE(unit.Called(std::string("SetStatSettings ") + (c.statistics ? "on" : "off")));
        EXPECT_EQ(window.SbUseStatistics->Down(), c.statistics);
        EXPECT_TRUE(
            unit.Called(std::string("SetDialogScaling ") + (c.dialogsScaled ? "on" : "off")));
    }
}

using Form1SwitchTest = FormFixture;

// Pointers to members let one loop drive all three switches. Each starts on, goes off by its label
// and on again by its button; the file is read after each click, so saving cannot wait until the
// window closes.
TEST_F(Form1SwitchTest, LabelOrButtonTogglesAndWritesAtOnce) {
    struct Case {
        const char* key;
        TClickLabel* TForm1::*label;
        forms::TSpeedButton* TForm1::*button;
        const char* call;  // told to the exercise library, if any
    };
    const Case cases[] = {
        {"splash", &TForm1::Label6, &TForm1::SbDontShowSplash, nullptr},
        {"virtkbd", &TForm1::LShowVirtKbd, &TForm1::SbShowVirtKb, "SetSettings"},
        {"usestat", &TForm1::LUseStat, &TForm1::SbUseStatistics, "SetStatSettings"},
    };
    ShownForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ClickOn(form->*c.label);
        EXPECT_FALSE((form->*c.button)->Down());
        EXPECT_EQ(folder.ReadSetting(c.key), "off");
        // The splash switch concerns the launcher alone, so there is no library call to check for
        // it.
        if (c.call) {
            EXPECT_EQ(host.calls.back(), std::string(c.call) + " off");
        }
        ClickOn(form->*c.button);
        EXPECT_TRUE((form->*c.button)->Down());
        EXPECT_EQ(folder.ReadSetting(c.key), "on");
        if (c.call) {
            EXPECT_EQ(host.calls.back(), std::string(c.call) + " on");
        }
    }
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

// Opening a folder for writing fails, which makes the save fail without touching file permissions.
// The switch click must then produce a message instead of losing the setting silently.
TEST_F(Form1SwitchTest, SettingsThatCannotBeSavedAreReported) {
    ShownForm();
    QDir().mkdir("orvena.ini");  // a folder where the file should be
    ClickOn(form->Label6);
    EXPECT_THAT(MessageTexts(), ElementsAre("Не удалось сохранить настройки в файле orvena.ini"));
}

using Form1MenuTest = FormFixture;

// The two backgrounds differ in colour, so the centre pixel tells which picture is loaded. A press
// and a key must lead to the same menu state.
TEST_F(Form1MenuTest, SplashGivesWayToTheMenuOnAPressOrAKey) {
    folder.WritePicture("forms/TForm1/ImageBackground.bmp", 800, 600, Qt::yellow);
    folder.WritePicture("JPG/MainMenu.bmp", 800, 600, Qt::cyan);
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "press");
        // Each round needs a new window in splash mode. In the first round the pointer may be
        // null, and deleting null does nothing.
        delete form.data();
        ShownForm();
        ASSERT_TRUE(form->SplashMode());
        EXPECT_EQ(CentreColour(form->ImageBackground->Picture().Image()), QColor(Qt::yellow));
        EXPECT_TRUE(form->LModif->isVisible());
        EXPECT_FALSE(form->LabelExit->isVisible());
        if (byKey)
            Type(form, 'A');
        else
            ClickOn(form->ImageBackground, QPoint(700, 150));
        EXPECT_FALSE(form->SplashMode());
        EXPECT_EQ(CentreColour(form->ImageBackground->Picture().Image()), QColor(Qt::cyan));
        EXPECT_FALSE(form->LModif->isVisible());
        EXPECT_FALSE(form->LYear->isVisible());
        for (TClickLabel* line : form->MenuLines) EXPECT_TRUE(line->isVisible());
        EXPECT_TRUE(form->LabelExit->isVisible());
        EXPECT_TRUE(form->IScrollTop->isVisible());
        EXPECT_EQ(form->First(), 0) << "the press that ends the splash does not scroll";
    }
}

// The program is looked for each time the menu is shown, so the label appears at the second
// ShowMenu on the same window. An empty file is enough: its presence counts, not its contents.
TEST_F(Form1MenuTest, RasLabelOnlyWhenTheOutsideProgramIsInstalled) {
    ShownForm();
    form->ShowMenu();
    EXPECT_FALSE(form->LRas->isVisible());
    QDir().mkpath("DX");
    QFile program("DX/Orvena");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    form->ShowMenu();
    EXPECT_TRUE(form->LRas->isVisible());
}

// Every arrow picture has its own colour, so the centre pixel identifies it. The form's own
// pictures show until the first scroll; after that the Chev pictures replace them, in a disabled
// form at either end of the list.
TEST_F(Form1MenuTest, ScrollingToTheEndsSwapsTheArrowPictures) {
    folder.WriteArrowPictures();
    folder.WriteSettings("splash=off\n");
    ShownForm();
    auto topColour = [&] { return CentreColour(form->IScrollTop->Picture().Image()); };
    auto downColour = [&] { return CentreColour(form->IScrollDown->Picture().Image()); };
    EXPECT_EQ(topColour(), LauncherFolder::ArrowColour("IScrollTop"));
    EXPECT_EQ(downColour(), LauncherFolder::ArrowColour("IScrollDown"));

    ClickOn(form->IScrollDown);
    EXPECT_EQ(form->First(), 1);
    EXPECT_EQ(topColour(), LauncherFolder::ArrowColour("ChevUp"));
    // The largest valid first title: with it, the last menu line shows the last title.
    const int lastFirst = static_cast<int>(MenuTitles().size()) - kMenuLines;
    // One scroll is already done, so lastFirst - 1 more reach the end. The loop clicks four times
    // beyond that, and those clicks must leave the position alone.
    for (int i = 0; i < lastFirst + 3; ++i) ClickOn(form->IScrollDown);
    EXPECT_EQ(form->First(), lastFirst);
    EXPECT_EQ(downColour(), LauncherFolder::ArrowColour("ChevDownDisabled"));
    for (int n = 0; n < kMenuLines; ++n)
        EXPECT_EQ(form->MenuLines[n]->text(), Title(lastFirst + n));
    // A loaded arrow is stretched like the form's own (97x121 at 1024x768).
    EXPECT_EQ(form->IScrollDown->Picture().Width(), 124);
    // 121 x 1.28 = 154.88, truncated to 154; likewise 97 x 1.28 = 124.16 gives the width of 124.
    EXPECT_EQ(form->IScrollDown->Picture().Height(), 154);

    ClickOn(form->IScrollTop);
    EXPECT_EQ(form->First(), lastFirst - 1);
    // One step away from the end is enough to bring back the enabled down arrow.
    EXPECT_EQ(downColour(), LauncherFolder::ArrowColour("ChevDown"));
    while (form->First() > 0) ClickOn(form->IScrollTop);
    EXPECT_EQ(topColour(), LauncherFolder::ArrowColour("ChevUpDisabled"));
    EXPECT_EQ(form->MenuLines[0]->text(), Title(0));
}

TEST_F(Form1MenuTest, WheelOverAnyControlScrollsOneLinePerNotch) {
    folder.WriteSettings("splash=off\n");
    ShownForm();
    // Qt passes a wheel event that a child ignores on to its parent, so a line, its parents and
    // the form could each scroll for the same notch.
    Wheel(form->MenuLines[2], -120);
    EXPECT_EQ(form->First(), 1) << "handled once, not again by each parent";
    Wheel(form->ImageBackground, -120);
    EXPECT_EQ(form->First(), 2);
    // Half a notch, 60 of 120, moves nothing.
    Wheel(form->LabelExit, 60);
    EXPECT_EQ(form->First(), 2);
    Wheel(form->IScrollTop, 120);
    EXPECT_EQ(form->First(), 1);
    form->hide();
    // The list stands at 1, so there is room to scroll up; only the hidden window keeps it there.
    Wheel(form->MenuLines[0], 120);
    EXPECT_EQ(form->First(), 1) << "not while an exercise has the screen";
}

// Zones and drag steps are laid down in 800x600 design units and grow with the window. A drag step
// is 42 units, here 42 x 1.28 = 53.76 pixels, so 53 pixels do nothing and 54 move one title.
TEST_F(Form1MenuTest, PressZonesAndDraggingOnTheScaledWindow) {
    folder.WriteSettings("splash=off\n");
    ShownForm();  // 1024x768: both scales 1.28
    QWidget* background = form->ImageBackground;
    // 510 x 1.28 = 652.8 and 420 x 1.28 = 537.6, which gives this point.
    Press(background, QPoint(652, 538));  // the down zone, 510,420 on the design
    Release(background, QPoint(652, 538));
    EXPECT_EQ(form->First(), 1);
    Press(background, QPoint(652, 140));  // the up zone
    Release(background, QPoint(652, 140));
    EXPECT_EQ(form->First(), 0);

    Press(background, QPoint(640, 400));
    MoveHeld(background, QPoint(640, 347));
    EXPECT_EQ(form->First(), 0) << "53 pixels are less than 42 x 1.28";
    MoveHeld(background, QPoint(640, 346));
    EXPECT_EQ(form->First(), 1);
    // From 346 to 240 is 106 pixels, short of two steps (107.52), so one title follows, not two.
    MoveHeld(background, QPoint(640, 240));
    EXPECT_EQ(form->First(), 2);
    MoveHeld(background, QPoint(640, 300));
    EXPECT_EQ(form->First(), 3 - 2) << "back down by 54: one title back";
    Release(background, QPoint(640, 300));
    EXPECT_FALSE(form->Drag().Active());
    // 200 pixels above the release point: a drag still active would scroll here.
    MoveHover(background, QPoint(640, 100));
    EXPECT_EQ(form->First(), 1) << "no drag after the release";

    Press(background, QPoint(100, 400));
    EXPECT_FALSE(form->Drag().Active()) << "left of the menu strip";

    // A drag that starts on a line counts in the line's own coordinates.
    Press(form->MenuLines[1], QPoint(10, 10));
    // From 10 to -44 is 54 pixels, one step. The negative y is valid because a pressed widget goes
    // on receiving moves from outside its bounds.
    MoveHeld(form->MenuLines[1], QPoint(10, -44));
    EXPECT_EQ(form->First(), 2);
    Release(form->MenuLines[1], QPoint(10, -44));
    EXPECT_FALSE(form->Drag().Active());
    EXPECT_FALSE(host.Called("ProcessorCreateTest 3")) << "released outside the line: no click";
}

// Entering a line or the exit label turns it red; a move over the background turns them back to
// maroon. The same background moves choose the cursor: a hand over the two scroll zones, an arrow
// elsewhere.
TEST_F(Form1MenuTest, HoverColoursAndTheHandOverScrollZones) {
    folder.WriteSettings("splash=off\n");
    ShownForm();
    MoveHover(form->MenuLines[2], QPoint(5, 5));
    EXPECT_EQ(TextColour(form->MenuLines[2]), kRed);
    EXPECT_EQ(TextColour(form->MenuLines[1]), kMaroon);
    MoveHover(form->LabelExit, QPoint(5, 5));
    EXPECT_EQ(TextColour(form->LabelExit), kRed);

    MoveHover(form->ImageBackground, QPoint(652, 140));
    EXPECT_EQ(TextColour(form->MenuLines[2]), kMaroon);
    EXPECT_EQ(TextColour(form->LabelExit), kMaroon);
    EXPECT_EQ(form->ImageBackground->cursor().shape(), Qt::PointingHandCursor);
    MoveHover(form->ImageBackground, QPoint(652, 538));
    EXPECT_EQ(form->ImageBackground->cursor().shape(), Qt::PointingHandCursor);
    MoveHover(form->ImageBackground, QPoint(300, 300));
    EXPECT_EQ(form->ImageBackground->cursor().shape(), Qt::ArrowCursor);

    // The press falls in the menu strip and starts a drag, which has to suppress the colour change
    // that the same move caused above.
    Press(form->ImageBackground, QPoint(640, 400));
    MoveHeld(form->MenuLines[0], QPoint(5, 5));
    EXPECT_EQ(TextColour(form->MenuLines[0]), kMaroon) << "no hover colour while dragging";
}

using Form1ExerciseTest = FormFixture;

TEST_F(Form1ExerciseTest, LineRunsTheExerciseOfItsTitleWithTheWindowHidden) {
    folder.WriteSettings("splash=off\n");
    ShownForm();
    for (int i = 0; i < 10; ++i) form->ScrollDown();
    // An optional, so that a callback that never ran fails the check instead of passing as
    // "hidden".
    std::optional<bool> visibleDuring;
    host.whileExercise = [&](int32_t) { visibleDuring = form->isVisible(); };
    ClickOn(form->MenuLines[3]);
    EXPECT_EQ(form->MenuLines[3]->text(), "Бегемотик");
    // Fatal, since the next line reads the last call but one.
    ASSERT_GE(host.calls.size(), 2u);
    // The version is asked again directly before the exercise, with no other call in between.
    EXPECT_EQ(host.calls[host.calls.size() - 2], "ProcessorVersion");
    EXPECT_EQ(host.calls.back(), "ProcessorCreateTest 13");
    EXPECT_EQ(visibleDuring, false);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(ended);
}

// The unit is accepted at start and changes afterwards, so the check before each exercise has to
// catch it. Ending the process only sets a flag here, which lets one window serve all three cases.
TEST_F(Form1ExerciseTest, UnitFailingBeforeAnExerciseEndsTheProcess) {
    struct Case {
        std::optional<int32_t> version;
        const char* message;
    };
    const Case cases[] = {
        {5, kWrongVersion}, {-1, kWrongVersion}, {std::nullopt, kUnitErrorBeforeExercise}};
    folder.WriteSettings("splash=off\n");
    ShownForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        host.version = c.version;
        // The flag and the messages belong to the fixture and would otherwise carry over from the
        // previous case.
        ended = false;
        messages.Clear();
        ClickOn(form->MenuLines[0]);
        EXPECT_TRUE(ended);
        EXPECT_THAT(MessageTexts(), ElementsAre(c.message));
        // The end callback returns in this test, so the launcher itself must stop before it
        // creates the exercise.
        EXPECT_FALSE(host.Called("ProcessorCreateTest 0"));
    }
}

TEST_F(Form1ExerciseTest, HelpOnF1OnlyInMenuMode) {
    std::vector<std::string> opened;
    // Replaces the opener for the whole process, recording paths instead of starting a browser.
    platform::SetDocumentOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    QDir().mkpath("help/Orvena-7 v1.4");
    QFile index("help/Orvena-7 v1.4/index.html");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.close();
    ShownForm();
    Type(form, forms::kVkF1);
    EXPECT_THAT(opened, IsEmpty()) << "in splash mode a key only shows the menu";
    EXPECT_FALSE(form->SplashMode());
    Type(form, forms::kVkF1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0], ::testing::EndsWith("help/Orvena-7 v1.4/index.html"));

    // The opener would still report success, so the message has to come from the missing page.
    QFile::remove("help/Orvena-7 v1.4/index.html");
    Type(form, forms::kVkF1);
    EXPECT_THAT(MessageTexts(), ElementsAre("ShellExecuteEx"));
    // The opener holds a reference to the local vector and must not outlive this test.
    platform::SetDocumentOpener({});
}

using Form1ExitTest = FormFixture;

// The library may refuse to close. The first answer is no, so the window stays and the unit
// remains open; the second click goes through and destroys the window.
TEST_F(Form1ExitTest, ExitWaitsForTheLibraryThenClosesTheUnitOnce) {
    folder.WriteSettings("splash=off\n");
    host.closingAnswers = {false};
    ShownForm();
    ClickOn(form->LabelExit);
    ProcessEvents();
    // The fixture's pointer becomes null when the window is destroyed, so this has to hold before
    // it is used below.
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(host.Called("ProcessorClose"));

    ClickOn(form->LabelExit);
    ProcessEvents();
    EXPECT_FALSE(form) << "the window is destroyed";
    EXPECT_THAT(host.CallsWithout("ProcessorVersion"),
                ::testing::IsSupersetOf({"OnClosing", "ProcessorClose"}));
    // Closing and destroying the window are both part of leaving, yet together they may close the
    // unit just once.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "ProcessorClose"), 1);
    // One question for each click; destroying the window asks no further one.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "OnClosing"), 2);
}

using Form1ScreenTest = FormFixture;

TEST_F(Form1ScreenTest, WideScreenStretchesPlacesButNotSwitchButtons) {
    folder.WriteArrowPictures();
    folder.WritePicture("forms/TForm1/SbDontShowSplash.bmp", 32, 32, Qt::red);
    // Set before the window is built, because its scales come from the screen size: 1280 / 800 =
    // 1.6 and 768 / 600 = 1.28.
    forms::SetScreenSizeOverride(1280, 768);
    ShownForm();
    EXPECT_DOUBLE_EQ(form->ScaleX(), 1.6);
    EXPECT_DOUBLE_EQ(form->ScaleY(), 1.28);
    EXPECT_EQ(form->geometry(), QRect(0, 0, 1280, 768));
    EXPECT_EQ(form->ImageBackground->geometry(), QRect(0, 0, 1280, 768));
    // 380,176 205x22 at 1.28, then left and width by 1.6 / 1.28, each step truncated.
    EXPECT_EQ(form->MenuLines[0]->geometry(), QRect(607, 225, 327, 28));
    // Switch buttons use the vertical scale in both directions and so stay square. Their 32 pixel
    // picture becomes 32 x 1.28 = 40.96, truncated to 40, where 1.6 would give 51.
    EXPECT_EQ(form->SbDontShowSplash->geometry(), QRect(88, 555, 42, 42));
    // The glyph holds all the button's faces side by side, so its width is that of one face times
    // their number.
    EXPECT_EQ(form->SbDontShowSplash->Glyph().Width(), 40 * kSwitchFaces);
    EXPECT_EQ(form->SbDontShowSplash->Glyph().Height(), 40);
    // Unlike the switches, the arrows stretch with the screen: 97 x 1.6 = 155.2 and 121 x 1.28 =
    // 154.88, both truncated.
    EXPECT_EQ(form->IScrollTop->Picture().Width(), 155);
    EXPECT_EQ(form->IScrollTop->Picture().Height(), 154);
    EXPECT_EQ(form->MenuLines[0]->font().pixelSize(), 23);
}

// The window closes itself after the message, with no click. The unit was already opened by then,
// so it still has to be closed as the last call.
TEST_F(Form1ScreenTest, PortraitScreenAsksToTurnTheTabletAndCloses) {
    forms::SetScreenSizeOverride(768, 1024);
    ShownForm();
    ProcessEvents();
    EXPECT_THAT(
        MessageTexts(),
        ElementsAre(
            "Пожалуйста? поверните планшет в горизонтальное положение и перезапустите программу"));
    EXPECT_FALSE(form);
    EXPECT_EQ(host.calls.back(), "ProcessorClose");
}

}  // namespace
}  // namespace voxmenu::testing

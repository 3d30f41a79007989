// The base exercise window's layout: scaling to the screen, the bottom bar,
// and how the tools find and show a window.
#include <map>

#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Image.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/VirtualKeys.h"
#include "support/ExerciseFixture.h"

namespace {

using Fixture = ExerciseFixture;
// ---------------------------------------------------------------------------
// Scaling and the bottom bar

TEST_F(Fixture, FormCreateScalesToTheScreen) {
    // centerLeft is half of what the width leaves beside 800 x scaleY. At 1920 x 1080 that is
    // (1920 - 1440) / 2 = 240. At 1280 x 1024 the picture would be 1365.3 wide, so it is negative,
    // -42.7 cut to -42. The width there is cut twice: 1365, then x 0.9375 = 1279.7, giving 1279
    // and not 1280.
    struct Case {
        int width, height;
        int centerLeft;
        int pictureWidth;  // 800 x scaleY, then x scaleX / scaleY, truncated
    } cases[] = {
        {800, 600, 0, 800}, {1920, 1080, 240, 1920}, {1024, 768, 0, 1024}, {1280, 1024, -42, 1279}};
    for (const Case& c : cases) {
        TTestGameForm* form = MakeForm(c.width, c.height);
        // 0.00125 is 1 / 800, so the scales are the screen size over the design size of 800 x 600.
        EXPECT_DOUBLE_EQ(form->scaleX, c.width * 0.00125);
        EXPECT_DOUBLE_EQ(form->scaleY, c.height / 600.0);
        EXPECT_EQ(form->centerLeft, c.centerLeft) << c.width;
        EXPECT_EQ(form->PanelMain->width(), c.width);
        // Ordinary controls stretch over the width, the picture area too.
        EXPECT_EQ(form->ImagePrimaryTop->width(), c.pictureWidth) << c.width;
        EXPECT_EQ(form->ImageBackGround->width(), c.pictureWidth) << c.width;
        EXPECT_EQ(form->ImagePrimaryTop->height(), 545 * c.height / 600) << c.width;
    }
}

TEST_F(Fixture, ExerciseControlsScaleUnlessTagged) {
    class TWithControls : public TTestGameForm {
    public:
        // The controls are made in the constructor, so they are already on the panel when Create
        // scales the form. All three start with the same geometry, so any difference afterwards
        // comes from their type or tag.
        TWithControls() {
            plain = new forms::TImage(PanelMain);
            plain->setGeometry(100, 100, 50, 50);
            kept = new forms::TImage(PanelMain);
            kept->setGeometry(100, 100, 50, 50);
            forms::SetTag(kept, kTagKeepPlace);
            button = new forms::TSpeedButton(PanelMain);
            button->setGeometry(100, 100, 50, 50);
        }
        forms::TImage* plain;
        forms::TImage* kept;
        forms::TSpeedButton* button;
    };
    // Has to come before Create, which scales to the size set here.
    forms::SetScreenSizeOverride(1920, 1080);
    std::unique_ptr<TWithControls> form(TGameForm::Create<TWithControls>());
    // ScaleBy 1.8 gives 180,180 90x90; the width factor 2.4 / 1.8 then applies.
    EXPECT_EQ(form->plain->geometry(), QRect(240, 180, 120, 90));
    EXPECT_EQ(form->kept->geometry(), QRect(180, 180, 90, 90));
    // A button moves with the stretched width, 180 x 4 / 3 = 240, but keeps its own width of 90; a
    // plain image grows to 120. The tagged image gets neither and stays as the first scaling left
    // it.
    EXPECT_EQ(form->button->geometry(), QRect(240, 180, 90, 90));
}

TEST_F(Fixture, BarStaysAboveAnExercisePicture) {
    class TCovered : public TTestGameForm {
    public:
        // The base constructor has already made the bar, and Qt stacks a later child above its
        // elder siblings. This picture fills the whole panel, so it would hide the bar unless the
        // form raises the bar again.
        TCovered() { (new forms::TImage(PanelMain))->setGeometry(0, 0, 800, 600); }
    };
    forms::SetScreenSizeOverride(800, 600);
    std::unique_ptr<TCovered> form(TGameForm::Create<TCovered>());
    form->SetPreviewShowing(true);
    // 0x8001 does not fit a signed 16-bit value, hence the cast, which keeps the bits and makes
    // the number negative.
    form->ShowExercise(kBtnExit | kBtnThreshold, static_cast<int16_t>(0x8001), "");
    const QWidget* exit = form->SpeedButtonExit;
    // childAt gives the topmost visible child at the point, so it returns the picture if that lies
    // over the button.
    EXPECT_EQ(form->PanelMain->childAt(exit->geometry().center()), exit);
    EXPECT_EQ(form->PanelMain->childAt(form->IVkSpace->geometry().center()), form->IVkSpace);
}

TEST_F(Fixture, BottomBarIsCentredInTheBand) {
    // The band is scaled by the width, 759 x 2.4 = 1821.6 with its left at 20 x 2.4 = 48, but the
    // controls by the height and truncated: 136 x 1.8 = 244.8 gives 244, and 32 x 1.8 = 57.6 gives
    // 57. The start is cut once, 267.5 to 267, and each further control begins where the one
    // before ends: 267 + 136 = 403.
    struct Case {
        int width, height;
        int32_t word;
        std::vector<std::pair<const char*, int>> lefts;
    } cases[] = {
        // 136 + 136 + 3 x 32 = 368 wide: (759 - 368) / 2 + 20 = 215.
        {800,
         600,
         218,
         {{"PanelMic", 215},
          {"PanelTimeDelay", 351},
          {"SpeedButtonTextField", 487},
          {"SpeedButtonHelp", 519},
          {"SpeedButtonExit", 551}}},
        // 136 + 4 x 32 = 264 wide: (759 - 264) / 2 + 20 = 267.5.
        {800,
         600,
         2258,
         {{"PanelMic", 267},
          {"SpeedButtonTextField", 403},
          {"SpeedButtonVoiceLevel", 435},
          {"SpeedButtonHelp", 467},
          {"SpeedButtonExit", 499}}},
        // 244 + 244 + 3 x 57 = 659 wide: (1821.6 - 659) / 2 + 48 = 629.3.
        {1920,
         1080,
         218,
         {{"PanelMic", 629},
          {"PanelTimeDelay", 873},
          {"SpeedButtonTextField", 1117},
          {"SpeedButtonHelp", 1174},
          {"SpeedButtonExit", 1231}}},
        // 244 + 4 x 57 = 472 wide: (1821.6 - 472) / 2 + 48 = 722.8.
        {1920,
         1080,
         2258,
         {{"PanelMic", 722},
          {"SpeedButtonTextField", 966},
          {"SpeedButtonVoiceLevel", 1023},
          {"SpeedButtonHelp", 1080},
          {"SpeedButtonExit", 1137}}},
    };
    for (const Case& c : cases) {
        TTestGameForm* form = MakeForm(c.width, c.height);
        Show(form, c.word);
        for (const auto& [name, left] : c.lefts) {
            // The controls are found by object name, so the names in the table must match those
            // the form gives them.
            auto* control = form->PanelMain->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr) << name;
            EXPECT_EQ(control->x(), left) << name << " at " << c.width << " word " << c.word;
        }
    }
}

TEST_F(Fixture, RegisteredForTheToolsWithALevelFeeder) {
    forms::FormRegistry& registry = forms::FormRegistry::Instance();
    ASSERT_TRUE(registry.Contains("TGameForm"));
    forms::SetScreenSizeOverride(800, 600);
    std::unique_ptr<QWidget> form(registry.Create("TGameForm"));
    auto* game = dynamic_cast<TGameForm*>(form.get());
    ASSERT_NE(game, nullptr);
    // Prepare shows the window itself; no call to ShowExercise is needed before the visibility
    // check.
    EXPECT_TRUE(registry.Prepare("TGameForm", form.get()));
    EXPECT_TRUE(form->isVisible());
    // The fed level arrives in the window's own field, which is read with load.
    EXPECT_TRUE(registry.FeedLevel(form.get(), -25.0));
    EXPECT_EQ(game->level.load(), -25.0);
    QWidget plain;
    // A widget that is no exercise window is refused by both calls, even under a registered class
    // name.
    EXPECT_FALSE(registry.FeedLevel(&plain, -25.0));
    EXPECT_FALSE(registry.Prepare("TGameForm", &plain));
}

TEST_F(Fixture, ToolsShowAClassWithItsCatalogueWords) {
    // The function is asked by class name and fills in buttons, keys and help page; false means it
    // has no words for that class. Prepare then shows the window with these values.
    TGameForm::SetPreviewWords(
        [](const std::string& name, int32_t& buttons, int16_t& keys, std::string& page) {
            if (name != "TGameForm") return false;
            buttons = 194;
            keys = static_cast<int16_t>(0x8001);
            page = "teacup.html";
            return true;
        });
    forms::SetScreenSizeOverride(800, 600);
    std::unique_ptr<QWidget> form(forms::FormRegistry::Instance().Create("TGameForm"));
    ASSERT_TRUE(forms::FormRegistry::Instance().Prepare("TGameForm", form.get()));
    auto* game = dynamic_cast<TGameForm*>(form.get());
    ASSERT_NE(game, nullptr);
    // 194: threshold, help and exit; Space key image on screen.
    EXPECT_FALSE(game->PanelMic->isHidden());
    EXPECT_TRUE(game->PanelControlTime->isHidden());
    EXPECT_TRUE(game->SpeedButtonTextField->isHidden());
    EXPECT_FALSE(game->IVkSpace->isHidden());
    MakeFile("sound_help.chm");
    std::string opened;
    TGameForm::SetHelpViewer([&](const std::string&, const std::string& page) {
        opened = page;
        return true;
    });
    // FormKeyDown takes the key by reference, so it needs a variable. The page from the catalogue
    // words must come out as the viewer's second argument.
    int f1 = forms::kVkF1;
    game->FormKeyDown(f1, 0);
    EXPECT_EQ(opened, "teacup.html");
    // The setting is static and would otherwise reach windows prepared by later tests.
    TGameForm::SetPreviewWords({});
}

}  // namespace

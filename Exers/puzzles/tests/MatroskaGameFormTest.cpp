// "Матрёшки": the sequence, the sizes and places of the dolls, the fading
// doll, the statistics text and the configuration dialog.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>
#include <fstream>

#include "platform/forms/VirtualKeys.h"
#include "platform/system/IniFile.h"
#include "puzzles/MatroskaConfigForm.h"
#include "puzzles/MatroskaGameForm.h"
#include "puzzles/MatroskaPlan.h"
#include "support/LoudnessFixture.h"

namespace {

// Opens the form's protected state to the tests and runs the doll animation by hand.
class Matroska : public LoudnessProbe<TMatroskaGameForm> {
public:
    using TMatroskaGameForm::dollCount;
    using TMatroskaGameForm::dolls;
    using TMatroskaGameForm::doneCount;
    using TMatroskaGameForm::enabledCount;
    using TMatroskaGameForm::exerciseEnabled;
    using TMatroskaGameForm::exerciseOrder;
    using TMatroskaGameForm::finished;
    using TMatroskaGameForm::keepPrevious;
    using TMatroskaGameForm::position;

    // A sequence set as the dialog would set it.
    void Use(std::initializer_list<int> order, bool keep) {
        // Flags go with places in the order, not with exercises. Use({2, 0}) gives the order 2, 0,
        // 1, 3, ... 12 with only places 0 and 1 on; the unused exercises fill the rest so that the
        // order still holds each one once.
        exerciseEnabled.fill(false);
        int p = 0;
        for (int e : order) {
            exerciseOrder[p] = e;
            exerciseEnabled[p++] = true;
        }
        for (int e = 0; p < kExercises; ++e)
            if (std::find(order.begin(), order.end(), e) == order.end()) exerciseOrder[p++] = e;
        enabledCount = static_cast<int>(order.size());
        keepPrevious = keep;
        finished = false;
        // Last, when order, flags and count agree: the tests read the first doll right after this
        // call.
        ResetAttempt();
    }
    // Space, then the whole animation it starts.
    void Confirm() {
        PressKey(forms::kVkSpace);
        // The ticks are called directly, so the test does not wait for them. The form stopping
        // Timer1 ends the loop; the bound of 200 keeps an animation that never ends from hanging
        // the test.
        for (int i = 0; i < 200 && Timer1->isActive(); ++i) Timer1Timer();
    }
};

class MatroskaTest : public LoudnessFixture {
protected:
    // Makes the pictures before the form is run, so that they exist when it shows. The 155 pixel
    // width returns in the test of the middle position.
    Matroska* Open(int width = 800, int height = 600) {
        Matroska* form = Make<Matroska>(width, height);
        MakePictures({"JPG\\Games\\Matroska\\Matroska_background.bmp"});
        const std::string forms = "forms\\TMatroskaGameForm\\";
        MakePicture(forms + "ImgTop.bmp", 155, 144, forms::kClYellow);
        MakePicture(forms + "ImgTopMask.bmp", 155, 144, forms::kClWhite);
        MakePicture(forms + "ImgBot.bmp", 155, 112, forms::kClRed);
        MakePicture(forms + "ImgBotMask.bmp", 155, 112, forms::kClWhite);
        MakePicture(forms + "ImgApronMask.bmp", 113, 68, forms::kClWhite);
        for (int i = 0; i < 13; ++i)
            MakePicture(forms + "ImgA" + std::to_string(i) + ".bmp", 113, 68, forms::kClBlue);
        Run(form);
        // Stands in for the 100 ms wait, so the caller gets a form with its first doll.
        form->GameTimerTimer();
        return form;
    }
};

TEST_F(MatroskaTest, WithOnlyTheLastExerciseTheFirstSpaceEndsTheSequence) {
    Matroska* form = Open();
    form->Use({12}, true);
    EXPECT_EQ(form->dolls[0].exercise, 12);
    form->Confirm();
    EXPECT_TRUE(form->finished);
    EXPECT_EQ(form->dollCount, 1) << "no new doll after the last exercise";
    EXPECT_EQ(form->doneCount[12], 1);
    form->Confirm();
    EXPECT_EQ(form->doneCount[12], 1) << "Space after the end does nothing";
}

TEST_F(MatroskaTest, EachDollIsSmallerByTheStepsAndTheSeventhStartsASecondRow) {
    Matroska* form = Open(1024, 768);
    ASSERT_TRUE(form->keepPrevious);
    // 1024 by 768 is 1.28 times the 800 by 600 design in both directions, which puts the floor at
    // 614.4 and the shelf at 345.6.
    const double floor = 480 * 1.28;
    const double shelf = 270 * 1.28;
    // Six confirmations bring dolls two to seven. The seventh goes back to the floor and is larger
    // than the sixth, 0.75 against 0.56.
    for (int n = 0; n < 6; ++n) form->Confirm();
    ASSERT_EQ(form->dollCount, 7);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(form->dolls[i].y, shelf, 1e-6) << "doll " << i;
    EXPECT_NEAR(form->dolls[6].y, floor, 1e-6);
    EXPECT_NEAR(form->dolls[6].scale, 0.75, 1e-9);
    for (int n = 0; n < 6; ++n) form->Confirm();
    // The first row shrinks by 0.068 a doll, from 0.9 to 0.56. The second starts at 0.75, takes
    // one step of 0.068 and then steps of 0.025 down to 0.557.
    const double scales[] = {0.9,   0.832, 0.764, 0.696, 0.628, 0.56, 0.75,
                             0.682, 0.657, 0.632, 0.607, 0.582, 0.557};
    for (int i = 0; i < 13; ++i) EXPECT_NEAR(form->dolls[i].scale, scales[i], 1e-9) << i;
    EXPECT_EQ(form->dolls[12].exercise, 12);
    EXPECT_FALSE(form->finished);
    form->Confirm();
    EXPECT_TRUE(form->finished);
}

TEST_F(MatroskaTest, WithoutThePreviousDollTheOldOneFadesInFourStepsAndTheNewGrowsToTheMiddle) {
    Matroska* form = Open();
    form->Use({0, 1, 2, 3}, false);
    for (int n = 0; n < 3; ++n) {
        form->PressKey(forms::kVkSpace);
        std::vector<int> fades;
        while (form->Timer1->isActive()) {
            form->Timer1Timer();
            EXPECT_LE(form->dollCount, 2);
            // Only changes are recorded, so the list gives the order of the fades and not how many
            // ticks each lasts.
            if (fades.empty() || fades.back() != form->dolls[0].fade)
                fades.push_back(form->dolls[0].fade);
        }
        // Slot 0 holds the old doll and slot 1 the new one. The list starts with 8 in every round,
        // so the doll that grew last time has become the old one, drawn normally.
        EXPECT_EQ(fades, (std::vector<int>{8, 7, 6, 5, 4, 0}));
        EXPECT_NEAR(form->dolls[1].scale, 0.85, 1e-9);
        // x is the left edge, so half the drawn width, 155 * 0.85 / 2 = 65.875, is added; the
        // window is 800 wide, so x must lie near 334.
        const double middle = form->dolls[1].x + 0.5 * 155 * 0.85;
        EXPECT_NEAR(middle, 400, 6) << "it ends in the middle";
        EXPECT_EQ(form->dolls[1].exercise, n + 1);
    }
}

TEST_F(MatroskaTest, SpaceIsIgnoredWhileADollComesOutAndBeforeTheFirstOne) {
    Matroska* form = Make<Matroska>();
    Run(form);
    form->PressKey(forms::kVkSpace);  // the first doll comes 100 ms after the start
    EXPECT_EQ(form->doneCount[0], 0);
    form->GameTimerTimer();
    form->PressKey(forms::kVkSpace);
    ASSERT_TRUE(form->Timer1->isActive());
    // This press falls into the running animation. Had it been taken, it would show as a second
    // count of exercise 0 or a first of exercise 1, so both are checked.
    form->PressKey(forms::kVkSpace);
    EXPECT_EQ(form->doneCount[0], 1);
    EXPECT_EQ(form->doneCount[1], 0);
}

TEST_F(MatroskaTest, TheTextListsEachDoneExerciseOnceInTableOrder) {
    EnableStatistics();
    Matroska* form = Open();
    form->Close();
    EXPECT_TRUE(StoredTexts().empty()) << "nothing confirmed, nothing stored";
    Run(form);
    form->GameTimerTimer();
    form->Use({2, 0}, true);
    form->Confirm();
    form->Confirm();
    // ResetAttempt inside Use must keep the counts: exercise 0 is confirmed only before this point
    // and still appears in the text. Exercise 2 is confirmed twice but named once, and 0 comes
    // before 2 whatever the order of play.
    form->Use({2, 0}, true);
    form->Confirm();
    form->Close();
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"Упражнения: Лопаточка, Грибочек"});
}

TEST_F(MatroskaTest, TheAcceptedDialogSetsTheSequence) {
    TMatroskaConfigForm lessonDialog;  // the lesson makes it before the window
    Matroska* form = Open();
    TMatroskaConfigForm* config = TMatroskaConfigForm::Current();
    ASSERT_EQ(config, &lessonDialog);
    // Queued before the click, because the click does not return until the dialog closes; the 0 ms
    // timer fires inside the dialog's event loop.
    QTimer::singleShot(0, config, [config] {
        config->ToggleAll();  // none
        config->SetRowEnabled(4, true);
        config->SetRowEnabled(7, true);
        config->DropRow(7, 0);  // Барабан first
        config->RbNotStay->setChecked(true);
        config->Accept();
    });
    form->SpeedButtonModeClick();
    EXPECT_EQ(form->enabledCount, 2);
    EXPECT_FALSE(form->keepPrevious);
    EXPECT_EQ(form->dolls[0].exercise, 7);
    // With row 7 moved to the top, exercise 4 sits at place 5. The next doll therefore has to skip
    // the four places between, which are off.
    form->Confirm();
    EXPECT_EQ(form->dolls[1].exercise, 4);
    QTimer::singleShot(0, config, [config] { config->reject(); });
    form->SpeedButtonModeClick();
    EXPECT_EQ(form->enabledCount, 2) << "a cancelled dialog changes nothing";
    config->RbStay->setChecked(true);
}

TEST_F(MatroskaTest, EscCancelsTheDialogAsItsCancelDoes) {
    TMatroskaConfigForm lessonDialog;
    Matroska* form = Open();
    const int enabledBefore = form->enabledCount;
    const bool keepBefore = form->keepPrevious;
    bool forced = false;
    QTimer::singleShot(0, &lessonDialog, [&] {
        // The dialog is changed in both respects before Esc, so that a cancel which still took the
        // values would be seen in the count and in keepPrevious.
        lessonDialog.ToggleAll();
        lessonDialog.SetRowEnabled(4, true);
        lessonDialog.RbNotStay->setChecked(true);
        // Posted as a real key, to a control of the dialog.
        forms::SendVirtualKey(forms::kVkEscape, false, lessonDialog.CheckBoxes[0]);
        // Closes the dialog after 3 s if Esc did not, since the click below would otherwise not
        // return. The dialog is the timer's context, so a timer still pending at the end of the
        // test goes away with it.
        QTimer::singleShot(3000, &lessonDialog, [&] {
            if (!lessonDialog.isVisible()) return;
            forced = true;
            lessonDialog.reject();  // a failing test must not hang
        });
    });
    form->SpeedButtonModeClick();
    EXPECT_FALSE(forced) << "Esc left the dialog open";
    EXPECT_EQ(lessonDialog.result(), QDialog::Rejected);
    EXPECT_EQ(form->enabledCount, enabledBefore);
    EXPECT_EQ(form->keepPrevious, keepBefore);
    lessonDialog.RbStay->setChecked(true);
}

class MatroskaConfigTest : public LoudnessFixture {
protected:
    void SetUp() override {
        LoudnessFixture::SetUp();
        Reset();
    }
    void Reset() {
        // Row number equals exercise number after this, so a row can be recognised by its value
        // once it has moved.
        TMatroskaConfigForm::Order order;
        TMatroskaConfigForm::Enabled enabled;
        for (int i = 0; i < 13; ++i) {
            order[i] = i;
            enabled[i] = true;
        }
        config.LoadConfig(order, enabled, true);
    }
    std::vector<int> Order() const {
        return {config.workOrder().begin(), config.workOrder().end()};
    }
    TMatroskaConfigForm config;
};

TEST_F(MatroskaConfigTest, ADroppedRowMovesBeforeTheMarkerItWasDroppedOn) {
    struct Case {
        int row, marker;
        std::vector<int> order;
    };
    // Marker m is the gap above row m, and 13 the one below the last. Markers 5 and 6 both touch
    // row 5 and leave the order as it is. A row going down leaves its own place first, so row 5
    // dropped on marker 9 ends at index 8.
    const Case cases[] = {
        {5, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {5, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {5, 0, {5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}},
        {5, 13, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 5}},
        {5, 3, {0, 1, 2, 5, 3, 4, 6, 7, 8, 9, 10, 11, 12}},
        {5, 9, {0, 1, 2, 3, 4, 6, 7, 8, 5, 9, 10, 11, 12}},
        {12, 0, {12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        Reset();
        // The dropped row is the only one switched off, so its flag can be followed to the new
        // place.
        config.SetRowEnabled(c.row, false);
        config.DropRow(c.row, c.marker);
        EXPECT_EQ(Order(), c.order) << c.row << " on " << c.marker;
        const int moved =
            static_cast<int>(std::find(c.order.begin(), c.order.end(), c.row) - c.order.begin());
        EXPECT_FALSE(config.workEnabled()[moved]) << "the flag travels with its row";
        EXPECT_EQ(config.Labels[moved]->text(), MatroskaRowName(c.row));
    }
}

TEST_F(MatroskaConfigTest, MarkersShowNearTheirBarsButNotBesideTheDraggedRow) {
    struct Case {
        int y, row, marker;
    };
    // Bar 0 answers from -4 to 13, and the pairs -4, -5 and 13, 14 test both ends. With row 5
    // dragged, y 102 and 122 give no marker: a drop on 5 or 6 would change nothing, as the cases
    // above show.
    for (const Case& c :
         {Case{0, 5, 0}, Case{-4, 5, 0}, Case{-5, 5, -1}, Case{13, 5, 0}, Case{14, 5, -1},
          Case{102, 5, -1}, Case{122, 5, -1}, Case{140, 5, 7}, Case{264, 0, 13}, Case{176, 0, 8}}) {
        EXPECT_EQ(config.MarkerAt(c.y, c.row), c.marker) << "y " << c.y << " row " << c.row;
    }
}

TEST_F(MatroskaConfigTest, TheArrowsMoveTheSelectedRowAndStopAtTheEnds) {
    config.ClickLabel(0);
    EXPECT_FALSE(config.Button1->isEnabled());
    EXPECT_TRUE(config.Button2->isEnabled());
    config.MoveSelectedDown();
    // The selection follows the row, so a further move would take the same exercise on.
    EXPECT_EQ(config.selectedRow(), 1);
    EXPECT_EQ(Order()[1], 0);
    config.ClickLabel(12);
    EXPECT_TRUE(config.Button1->isEnabled());
    EXPECT_FALSE(config.Button2->isEnabled());
    config.ClickLabel(12);
    EXPECT_EQ(config.selectedRow(), -1) << "a second click clears the selection";
    EXPECT_FALSE(config.Button1->isEnabled());
}

TEST_F(MatroskaConfigTest, AcceptingWithoutAnExerciseIsRefused) {
    // The caption names what the next click does; a single enabled row is enough to bring the
    // removing text back.
    EXPECT_EQ(config.BToggleAll->text(), QStringLiteral("Убрать все упражнения"));
    config.ToggleAll();
    EXPECT_EQ(config.BToggleAll->text(), QStringLiteral("Включить все упражнения"));
    EXPECT_FALSE(config.Accept());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Нужно выбрать хотя бы одно упражнение!");
    config.SetRowEnabled(3, true);
    EXPECT_EQ(config.BToggleAll->text(), QStringLiteral("Убрать все упражнения"));
    EXPECT_TRUE(config.Accept());
    EXPECT_TRUE(config.confirmedEnabled()[3]);
    EXPECT_FALSE(config.confirmedEnabled()[4]);
}

}  // namespace

// The plan in orvena.ini a showing starts from; a null key is left out.
struct StoredPlanCase {
    // Becomes the test's name suffix, so it has to be unique and made of letters and digits.
    const char* name;
    bool file;
    const char* remember;
    const char* order;
    const char* enabled;
    const char* keep;
    std::vector<int> startsWith;  // the enabled exercises in order
    bool keepPrevious;
    bool told = false;  // a plan stored but unreadable is told once
};

class MatroskaStoredPlanTest : public MatroskaTest,
                               public ::testing::WithParamInterface<StoredPlanCase> {};

const std::vector<int> kAll = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const char* const kOrder = "7,4,0,1,2,3,5,6,8,9,10,11,12";
// Laid over kOrder this switches on exercises 7 and 4, the first two places, not exercises 0 and
// 1.
const char* const kFirstTwo = "1100000000000";

TEST_P(MatroskaStoredPlanTest, AShowingStartsFromTheStoredPlanOnlyWhenItIsSoundAndSwitchedOn) {
    const StoredPlanCase& c = GetParam();
    if (c.file) {
        // The stream closes at the end of this block, so the file is complete before Open reads
        // it.
        std::ofstream ini("orvena.ini");
        ini << "[setup]\nsound=1\n[matroska]\n";
        const std::pair<const char*, const char*> keys[] = {
            {"remember", c.remember}, {"order", c.order}, {"enabled", c.enabled}, {"keep", c.keep}};
        for (const auto& [key, value] : keys)
            if (value) ini << key << '=' << value << '\n';
    }
    Matroska* form = Open();
    std::vector<int> enabled;
    for (int i = 0; i < 13; ++i)
        if (form->exerciseEnabled[i]) enabled.push_back(form->exerciseOrder[i]);
    EXPECT_EQ(enabled, c.startsWith);
    EXPECT_EQ(form->enabledCount, static_cast<int>(c.startsWith.size()));
    EXPECT_EQ(form->keepPrevious, c.keepPrevious);
    EXPECT_EQ(form->dolls[0].exercise, c.startsWith.front());
    // In these cases a missing plan or a switch that is off passes silently; a plan that is
    // switched on but unreadable gives one message.
    EXPECT_EQ(messages.Messages().size(), c.told ? 1u : 0u);
    if (c.told) {
        EXPECT_NE(messages.Messages()[0].text.find("не читается"), std::string::npos);
    }
    Run(form);  // shown again in the same lesson
    EXPECT_EQ(messages.Messages().size(), c.told ? 1u : 0u);
}

// Each broken case spoils a single key and keeps the other two good, so the refusal can come from
// that key alone. Where keep is 0, the expected true also shows that this part of a broken plan
// was not used.
INSTANTIATE_TEST_SUITE_P(
    Plans, MatroskaStoredPlanTest,
    ::testing::Values(
        // clang-format off
        StoredPlanCase{"NoFile",           false, nullptr, nullptr, nullptr, nullptr, kAll, true},
        StoredPlanCase{"NoPlan",           true, "1", nullptr, nullptr, nullptr, kAll, true},
        StoredPlanCase{"SwitchMissing",    true, nullptr, kOrder, kFirstTwo, "0", kAll, true},
        StoredPlanCase{"SwitchOff",        true, "0", kOrder, kFirstTwo, "0", kAll, true},
        StoredPlanCase{"Valid",            true, "1", kOrder, kFirstTwo, "0", {7, 4}, false},
        StoredPlanCase{"RepeatedExercise", true, "1", "7,7,0,1,2,3,5,6,8,9,10,11,12", kFirstTwo, "0", kAll, true, true},
        StoredPlanCase{"ShortOrder",       true, "1", "7,4,0", kFirstTwo, "0", kAll, true, true},
        StoredPlanCase{"OutOfRange",       true, "1", "13,4,0,1,2,3,5,6,8,9,10,11,12", kFirstTwo, "0", kAll, true, true},
        StoredPlanCase{"NotANumber",       true, "1", "7,x,0,1,2,3,5,6,8,9,10,11,12", kFirstTwo, "0", kAll, true, true},
        StoredPlanCase{"NothingEnabled",   true, "1", kOrder, "0000000000000", "0", kAll, true, true},
        StoredPlanCase{"BadFlags",         true, "1", kOrder, "11x0000000000", "0", kAll, true, true},
        StoredPlanCase{"ShortFlags",       true, "1", kOrder, "11", "0", kAll, true, true},
        StoredPlanCase{"BadKeep",          true, "1", kOrder, kFirstTwo, "yes", kAll, true, true}),
    // clang-format on
    [](const ::testing::TestParamInfo<StoredPlanCase>& info) { return info.param.name; });

TEST_F(MatroskaTest, TheAcceptedPlanIsStoredAndRememberedOnlyWhenTheTeacherTicksIt) {
    std::ofstream("orvena.ini") << "[setup]\nsound=1\n";
    TMatroskaConfigForm lessonDialog;
    // From all thirteen: rows 4 and 7 are exercises 4 and 7.
    auto accept = [&](Matroska* form, bool remember) {
        QTimer::singleShot(0, &lessonDialog, [&lessonDialog, remember] {
            lessonDialog.ToggleAll();  // none
            lessonDialog.SetRowEnabled(4, true);
            lessonDialog.SetRowEnabled(7, true);
            lessonDialog.DropRow(7, 0);
            lessonDialog.RbNotStay->setChecked(true);
            lessonDialog.CbRemember->setChecked(remember);
            lessonDialog.Accept();
        });
        form->SpeedButtonModeClick();
    };
    accept(Open(), false);
    // Each call on the store reads the file again, so this one object also sees what the second
    // accept writes.
    const MatroskaPlanStore store;
    ASSERT_TRUE(store.Read().has_value()) << "the accepted plan is stored";
    EXPECT_EQ(store.Read()->order[0], 7);
    EXPECT_FALSE(store.Remembered());
    Matroska* second = Open();
    EXPECT_EQ(second->enabledCount, 13) << "without the switch a showing starts from all";

    // This form started from all thirteen, so ToggleAll again means none and row 7 is still
    // exercise 7.
    accept(second, true);
    EXPECT_TRUE(store.Remembered());
    Matroska* next = Open();
    EXPECT_EQ(next->enabledCount, 2);
    EXPECT_EQ(next->dolls[0].exercise, 7);
    EXPECT_FALSE(next->keepPrevious);
    EXPECT_EQ(platform::IniFile(".\\orvena.ini").ReadString("setup", "sound", ""), "1")
        << "only the section of the dolls is written";
    lessonDialog.RbStay->setChecked(true);
}

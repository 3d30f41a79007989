// "Матрёшки": the sequence, the sizes and places of the dolls, the fading
// doll, the statistics text and the configuration dialog.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

#include "puzzles/MatroskaConfigForm.h"
#include "puzzles/MatroskaGameForm.h"
#include "support/LoudnessFixture.h"

namespace {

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
        ResetAttempt();
    }
    // Space, then the whole animation it starts.
    void Confirm() {
        PressKey(forms::kVkSpace);
        for (int i = 0; i < 200 && Timer1->isActive(); ++i) Timer1Timer();
    }
};

class MatroskaTest : public LoudnessFixture {
protected:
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
    const double floor = 480 * 1.28;
    const double shelf = 270 * 1.28;
    for (int n = 0; n < 6; ++n) form->Confirm();
    ASSERT_EQ(form->dollCount, 7);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(form->dolls[i].y, shelf, 1e-6) << "doll " << i;
    EXPECT_NEAR(form->dolls[6].y, floor, 1e-6);
    EXPECT_NEAR(form->dolls[6].scale, 0.75, 1e-9);
    for (int n = 0; n < 6; ++n) form->Confirm();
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
            if (fades.empty() || fades.back() != form->dolls[0].fade)
                fades.push_back(form->dolls[0].fade);
        }
        EXPECT_EQ(fades, (std::vector<int>{8, 7, 6, 5, 4, 0}));
        EXPECT_NEAR(form->dolls[1].scale, 0.85, 1e-9);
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
    form->Confirm();
    EXPECT_EQ(form->dolls[1].exercise, 4);
    QTimer::singleShot(0, config, [config] { config->reject(); });
    form->SpeedButtonModeClick();
    EXPECT_EQ(form->enabledCount, 2) << "a cancelled dialog changes nothing";
    config->RbStay->setChecked(true);
}

class MatroskaConfigTest : public LoudnessFixture {
protected:
    void SetUp() override {
        LoudnessFixture::SetUp();
        Reset();
    }
    void Reset() {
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

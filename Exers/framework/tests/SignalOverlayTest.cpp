// The teacher's strip (Ctrl+I): its word, and that it stays out of the
// exercise's picture and statistics.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/SignalOverlay.h"
#include "platform/forms/Image.h"
#include "support/ExerciseFixture.h"

namespace {

TEST(SignalWordTest, NamesWhyTheExerciseHearsNothing) {
    const double none = std::nan("");
    struct Case {
        SignalReading reading;
        const char* word;
    };
    const Case cases[] = {
        {{-50, -40, false, 0}, "тихо"},
        {{-40, -40, false, 0}, ""},       // on the line
        {{-58, none, false, 0}, "тихо"},  // no line: near silence
        {{-30, none, false, 0}, ""},
        {{-20, -40, true, 0}, "шум"},  // loud, but no pitch for a pitch window
        {{-20, -40, true, 220}, ""},
        {{-20, -40, false, 0}, ""},  // a loudness window has no pitch to miss
        {{-0.5, -40, true, 220}, "перегрузка"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignalWord(c.reading).toStdString(), c.word) << c.reading.level;
}

using SignalOverlayTest = ExerciseFixture;

struct StripForm : TTestGameForm {
    using TGameForm::HandleKeyDown;
};

TEST_F(SignalOverlayTest, CtrlITogglesTheStripAboveThePictureForTheLesson) {
    auto* form = TGameForm::Create<StripForm>();
    form->SetPreviewShowing(true);
    form->RunExercise(0xFFFF, 0, "test.html");
    const QImage before = form->ImagePrimaryTop->Picture().Image().copy();
    int key = 'I';
    form->HandleKeyDown(key, forms::kSsCtrl);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(form->SignalOverlayShown());
    form->level.store(-20.0);
    form->grab();  // paints the strip
    EXPECT_EQ(form->ImagePrimaryTop->Picture().Image(), before);
    EXPECT_FALSE(form->statStarted);

    // Another window of the lesson shows it too, until Ctrl+I again.
    auto* next = TGameForm::Create<StripForm>();
    next->SetPreviewShowing(true);
    next->RunExercise(0xFFFF, 0, "test.html");
    EXPECT_TRUE(next->SignalOverlayShown());
    key = 'I';
    next->HandleKeyDown(key, forms::kSsCtrl);
    EXPECT_FALSE(next->SignalOverlayShown());
    form->RunExercise(0xFFFF, 0, "test.html");
    EXPECT_FALSE(form->SignalOverlayShown());
    delete next;
    delete form;
}

}  // namespace

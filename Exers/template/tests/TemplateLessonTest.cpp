// The template in a lesson: its entry makes it the catalogue's next type in
// this test program, and the host creates and runs it as it runs the others.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>

#include "host/ExerciseCatalogue.h"
#include "host/ExerciseWindows.h"
#include "host/VoxSound.h"
#include "support/HostFixture.h"
#include "template/TemplateExercise.h"
#include "template/TemplateGameForm.h"

// The window pointer under its unmangled C name. The test expects it to equal the host's window
// while that exists and to be null after ProcessorClose.
extern "C" TTemplateGameForm* TemplateGameForm;

namespace {

const std::string kNotImplemented =
    "Обратитесь к разработчику: Данная игра не реализована в этой версии программы";

class TemplateLessonTest : public hosttest::HostFixture {};

TEST_F(TemplateLessonTest, TheLessonRunsTheTemplateAsItsNextType) {
    EXPECT_EQ(vox::CatalogueFaults(), std::vector<std::string>{});
    ASSERT_EQ(vox::ExerciseOfType(kTemplateExercise.type),
              vox::ExerciseOfClass("TTemplateGameForm"));
    // Types count from 0, so the last of 33 entries has type 32.
    EXPECT_EQ(kTemplateExercise.type, vox::ExerciseCount() - 1);
    EXPECT_EQ(vox::CreationOrder().back(), "TTemplateGameForm");

    vox::ExerciseWindows::Instance().SetCreator({});
    ASSERT_TRUE(OpenUnit());
    InitExers();
    TGameForm* window = vox::ExerciseWindows::Instance().ExerciseWindow(kTemplateExercise.type);
    // This must stop the test on null, because the timer's handler below calls through the
    // pointer.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(static_cast<TGameForm*>(TemplateGameForm), window);

    bool shown = false;
    // The exit click has to come from a timer, since the window is modal while ProcessorCreateTest
    // runs it. Ticks that come before the window is modal do nothing, and the next one tries again
    // after 10 ms.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, window, [window, &shown] {
        if (!window->IsModal()) return;
        shown = true;
        window->SpeedButtonExitClick();
    });
    answer.start();
    EXPECT_EQ(ProcessorCreateTest(kTemplateExercise.type), 1);
    EXPECT_TRUE(shown);
    const auto texts = MessageTexts();
    // Only this message is counted, so other texts in the list do not fail the test.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kNotImplemented), 0);

    ProcessorClose();
    EXPECT_EQ(TemplateGameForm, nullptr);
}

}  // namespace

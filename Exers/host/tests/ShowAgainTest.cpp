// Every exercise window the library registers, shown, closed and shown again
// at a screen larger than the design: the second showing puts the same
// picture on the screen as the first, although the hidden window gave up its
// native window, its backing store and its screen-sized pictures. And while
// its timers run, the screen shows what the window draws, although only the
// parts that changed are repainted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "framework/GameForm.h"
#include "host/ExerciseCatalogue.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Image.h"
#include "platform/forms/Screen.h"
#include "platform/system/MessageService.h"
#include "support/LessonFolder.h"

namespace {

namespace fs = std::filesystem;

// Puzzles deal the next layout of their pieces at every showing.
const std::set<std::string> kNewLayoutEachShowing = {"TCarsGameForm", "TThreadsGameForm"};

class ShowAgainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The installation's pictures, read where the windows look for them.
        const fs::path stage = std::getenv("ORVENA_STAGE_DIR");
        for (const char* folder : {"JPG", "jpg", "forms", "SOUNDS"})
            if (fs::exists(stage / folder)) fs::create_directory_symlink(stage / folder, folder);
        vox::ShowWindowsWithCatalogueWords();
        forms::SetScreenSizeOverride(1024, 768);
    }
    void TearDown() override { forms::SetScreenSizeOverride(0, 0); }

    // What the screen shows of the window once it has been painted, with its
    // timers stopped so that no tick moves the picture meanwhile.
    static QImage OnScreen(QWidget& window) {
        for (QTimer* timer : window.findChildren<QTimer*>()) timer->stop();
        QApplication::processEvents();
        window.repaint();  // now, not when the platform's update timer comes round
        return window.screen()->grabWindow(window.winId()).toImage();
    }

    // check(name, window, game) for a new window of every registered
    // exercise class; true when there was one at least.
    template <class Check>
    static bool ForEveryExercise(Check&& check) {
        forms::FormRegistry& registry = forms::FormRegistry::Instance();
        int checked = 0;
        for (int32_t type = 0; type < vox::ExerciseCount(); ++type) {
            const std::string name(vox::ExerciseOfType(type)->className);
            if (!registry.Contains(name)) continue;
            SCOPED_TRACE(name);
            std::unique_ptr<QWidget> window(registry.Create(name));
            auto* game = dynamic_cast<TGameForm*>(window.get());
            if (!game) {
                ADD_FAILURE() << "not an exercise window";
                continue;
            }
            check(name, *window, *game);
            game->Close();
            ++checked;
        }
        return checked > 0;
    }

    hosttest::LessonFolder folder{false};
    platform::MessageRecorder messages;
};

TEST_F(ShowAgainTest, EveryWindowPutsTheSamePictureOnTheScreenWhenShownAgain) {
    forms::FormRegistry& registry = forms::FormRegistry::Instance();
    EXPECT_TRUE(ForEveryExercise([&](const std::string& name, QWidget& window, TGameForm& game) {
        ASSERT_TRUE(registry.Prepare(name, &window));
        const QImage first = OnScreen(window);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.size(), QSize(1024, 768));

        game.Close();
        QApplication::processEvents();
        EXPECT_FALSE(window.testAttribute(Qt::WA_WState_Created)) << "native window kept";
        EXPECT_TRUE(game.ImagePrimaryTop->Picture().Empty()) << "screen-sized picture kept";

        ASSERT_TRUE(registry.Prepare(name, &window));
        const QImage second = OnScreen(window);
        if (kNewLayoutEachShowing.count(name)) {
            // The pieces lie elsewhere; the board's frame and the bar do not move.
            const QRect strip(0, 700, 1024, 68);
            EXPECT_TRUE(second.copy(strip) == first.copy(strip)) << "the bar looks different";
            QImage blank(second.size(), second.format());
            blank.fill(second.pixel(512, 384));
            EXPECT_FALSE(second == blank) << "nothing drawn";
        } else {
            EXPECT_TRUE(second == first) << "the second showing looks different";
        }
    }));
    for (const platform::RecordedMessage& message : messages.Messages())
        ADD_FAILURE() << "message: " << message.text;
}

// Runs each running timer of the window once, as if it had fired.
void Tick(QWidget& window) {
    for (QTimer* timer : window.findChildren<QTimer*>()) {
        if (!timer->isActive()) continue;
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }
}

TEST_F(ShowAgainTest, TheScreenShowsWhatEveryWindowDrawsWhileItsTimersRun) {
    forms::FormRegistry& registry = forms::FormRegistry::Instance();
    EXPECT_TRUE(ForEveryExercise([&](const std::string& name, QWidget& window, TGameForm&) {
        ASSERT_TRUE(registry.Prepare(name, &window));
        // The test's ticks only.
        for (QTimer* timer : window.findChildren<QTimer*>())
            if (timer->isActive()) timer->setInterval(std::chrono::hours(1));
        // Loud and quiet in turn, so that the pictures move and go back.
        for (int tick = 0; tick < 24; ++tick) {
            registry.FeedLevel(&window, tick % 8 < 5 ? -15.0 : -60.0);
            Tick(window);
            // What the window asked to repaint, no more, as when the platform's
            // update timer comes round.
            QApplication::processEvents();
            QEvent flush(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&window, &flush);
            const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
            const QImage drawn = window.grab().toImage().convertToFormat(screen.format());
            if (screen != drawn) {
                ADD_FAILURE() << "tick " << tick << ": the screen shows something else";
                break;
            }
        }
    }));
}

}  // namespace

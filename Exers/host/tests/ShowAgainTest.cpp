// Every exercise window the library registers, shown, closed and shown again
// at a screen larger than the design: the second showing puts the same
// picture on the screen as the first, although the hidden window gave up its
// native window, its backing store and its screen-sized pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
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

    hosttest::LessonFolder folder{false};
    platform::MessageRecorder messages;
};

TEST_F(ShowAgainTest, EveryWindowPutsTheSamePictureOnTheScreenWhenShownAgain) {
    forms::FormRegistry& registry = forms::FormRegistry::Instance();
    int compared = 0;
    for (int32_t type = 0; type < vox::kExerciseCount; ++type) {
        const std::string name(vox::ExerciseOfType(type)->className);
        if (!registry.Contains(name)) continue;
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> window(registry.Create(name));
        auto* game = dynamic_cast<TGameForm*>(window.get());
        ASSERT_NE(game, nullptr);

        ASSERT_TRUE(registry.Prepare(name, window.get()));
        const QImage first = OnScreen(*window);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.size(), QSize(1024, 768));

        game->Close();
        QApplication::processEvents();
        EXPECT_FALSE(window->testAttribute(Qt::WA_WState_Created)) << "native window kept";
        EXPECT_TRUE(game->ImagePrimaryTop->Picture().Empty()) << "screen-sized picture kept";

        ASSERT_TRUE(registry.Prepare(name, window.get()));
        const QImage second = OnScreen(*window);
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
        game->Close();
        ++compared;
    }
    EXPECT_GT(compared, 0);
    for (const platform::RecordedMessage& message : messages.Messages())
        ADD_FAILURE() << "message: " << message.text;
}

}  // namespace

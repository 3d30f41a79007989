/*
 * Checks when the on-screen keyboard program is started and stopped, using a shell script in its
 * place. The fixture puts the script first on PATH, and the script records its pid in a file that
 * the tests read. Environment changes are undone when their objects go out of scope, so tests in
 * the same process do not affect each other.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "ReportTestSupport.h"
#include "TouchKeyboard.h"

namespace report {
namespace {

using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            // A variable that did not exist is removed again, since an empty value is not the same
            // as none.
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// A stand-in keyboard program on PATH that notes each start and its pid.
class TouchKeyboardTest : public ::testing::Test {
protected:
    TouchKeyboardTest()
        : path_("PATH", folder_.Path() + ":/usr/bin:/bin"),
          log_("ORVENA_TEST_KEYBOARD_LOG", folder_.File("starts")) {
        const std::string program = folder_.File("onboard");
        // exec replaces the shell without changing its pid, so the recorded number belongs to the
        // process that hiding must end.
        WriteBytes(program, "#!/bin/sh\necho $$ >> \"$ORVENA_TEST_KEYBOARD_LOG\"\nexec sleep 30\n");
        QFile::setPermissions(QString::fromStdString(program), QFile::ReadOwner | QFile::ExeOwner);
    }

    // The started program writes its line a moment after it starts.
    std::string WaitForStarts(size_t lines) {
        std::string starts;
        // Waits up to 500 × 10 ms, about 5 seconds, then returns whatever was written.
        for (int attempt = 0; attempt < 500; ++attempt) {
            starts = ReadBytes(folder_.File("starts"));
            if (static_cast<size_t>(std::count(starts.begin(), starts.end(), '\n')) >= lines) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return starts;
    }

    // The folder must be declared first, because the two variables below are initialised from its
    // path.
    TestFolder folder_;
    ScopedEnv path_;
    ScopedEnv log_;
};

TEST_F(TouchKeyboardTest, OnATabletTheKeyboardStartsOnceAndEndsOnHide) {
    ScopedEnv tablet("ORVENA_TABLET", "1");
    TouchKeyboard keyboard;
    keyboard.ShowTouchKeyboard();
    keyboard.ShowTouchKeyboard();
    EXPECT_TRUE(keyboard.IsShown());
    const std::string starts = WaitForStarts(1);
    ASSERT_EQ(std::count(starts.begin(), starts.end(), '\n'), 1) << starts;
    const int pid = std::stoi(starts);

    keyboard.HideTouchKeyboard();
    EXPECT_FALSE(keyboard.IsShown());
    // Signal 0 sends nothing and only looks for the process. ESRCH means it has ended and been
    // reaped; a zombie would still be found.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(TouchKeyboardTest, OffATabletNothingStarts) {
    ScopedEnv tablet("ORVENA_TABLET", "0");
    TouchKeyboard keyboard;
    keyboard.ShowTouchKeyboard();
    EXPECT_FALSE(keyboard.IsShown());
}

TEST_F(TouchKeyboardTest, WithoutAKeyboardProgramNothingStarts) {
    ScopedEnv tablet("ORVENA_TABLET", "1");
    // Hides the fixture's PATH for this test; being destroyed first, it puts that value back
    // before the fixture restores the original.
    ScopedEnv emptyPath("PATH", folder_.File("empty"));
    TouchKeyboard keyboard;
    keyboard.ShowTouchKeyboard();
    EXPECT_FALSE(keyboard.IsShown());
    keyboard.HideTouchKeyboard();
}

}  // namespace
}  // namespace report

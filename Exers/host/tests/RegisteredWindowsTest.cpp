// The lesson with the window classes the library registers: their global
// references as the built library exports them, and every catalogue row run
// through ProcessorCreateTest.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "host/ExerciseCatalogue.h"
#include "host/ExerciseWindows.h"
#include "host/HostState.h"
#include "host/VoxSound.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Image.h"
#include "support/HostFixture.h"

namespace {

using hosttest::HostFixture;

const std::string kNotImplemented =
    "Обратитесь к разработчику: Данная игра не реализована в этой версии программы";

// A class counts as registered when the form registry knows its name; the tests below accept a
// missing class as long as the library treats it consistently as missing.
bool Registered(std::string_view className) {
    return forms::FormRegistry::Instance().Contains(std::string(className));
}

// The settings a showing received, read back from the window.
struct ShownWords : TGameForm {
    // Naming the member through ShownWords passes the access check a protected member needs, yet
    // the expression's type is a pointer to a member of TGameForm. It can therefore be applied to
    // a TGameForm of whatever class, and no ShownWords object has to exist.
    static int32_t Buttons(const TGameForm& form) { return form.*&ShownWords::buttonMask; }
    static std::string HelpPage(const TGameForm& form) { return form.*&ShownWords::helpPage; }
};

class RegisteredWindowsTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        vox::ExerciseWindows::Instance().SetCreator({});
        // RTLD_NOLOAD hands back a handle only when the library is already in the process, so the
        // references read are those of the copy whose exports the test calls. The handle still
        // counts as an open, hence the dlclose in TearDown.
        library = dlopen("libVoxSound.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr) << dlerror();
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when there may be no handle.
        if (library) dlclose(library);
        HostFixture::TearDown();
    }

    // The exported reference of a window class (its name without the T), or
    // null when the library exports none.
    void* const* Reference(std::string_view className) const {
        // Dropping the T turns "TStatForm" into the symbol "StatForm". dlsym gives the address of
        // the pointer variable, so callers dereference once to get the window. The copy into a
        // string supplies the terminating zero that a string_view lacks.
        return static_cast<void* const*>(dlsym(library, std::string(className.substr(1)).c_str()));
    }

    void* library = nullptr;
};

TEST(CatalogueTest, EntriesNumberTypesAndCreationPlacesWithoutGapsOrTwins) {
    EXPECT_EQ(vox::CatalogueFaults(), std::vector<std::string>{});
    for (int32_t type = 0; type < vox::ExerciseCount(); ++type) {
        const vox::ExerciseEntry* entry = vox::ExerciseOfType(type);
        ASSERT_NE(entry, nullptr) << type;
        // Going from type to class name and back must end at the same entry, so a name used by two
        // rows fails for one of them.
        EXPECT_EQ(vox::ExerciseOfClass(entry->className), entry);
    }
    EXPECT_EQ(vox::ExerciseOfType(vox::ExerciseCount()), nullptr);
    EXPECT_EQ(vox::ExerciseOfType(-1), nullptr);
}

TEST_F(RegisteredWindowsTest, EachRegisteredClassIsReachedThroughItsGlobalUntilClose) {
    ASSERT_TRUE(OpenUnit());
    InitExers();
    auto& windows = vox::ExerciseWindows::Instance();
    int registered = 0;
    for (std::string_view name : vox::CreationOrder()) {
        SCOPED_TRACE(std::string(name));
        void* const* reference = Reference(name);
        // The symbol must be there even for a class that is not registered; only its value is null
        // then.
        ASSERT_NE(reference, nullptr);
        if (Registered(name)) {
            ++registered;
            ASSERT_NE(windows.Find(name), nullptr);
            // dynamic_cast to void* yields the start of the complete object, so the comparison
            // does not depend on which base class pointer Find returns.
            EXPECT_EQ(*reference, dynamic_cast<void*>(windows.Find(name)));
        } else {
            EXPECT_EQ(*reference, nullptr);
        }
    }
    // With nothing registered the loop would pass through its else branch alone and prove little.
    EXPECT_GT(registered, 0) << "no window class is registered";
    for (const char* name : {"TVirtKbdForm", "TStatForm", "TControlSliceDialog"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Reference(name), nullptr);
        EXPECT_EQ(*Reference(name), nullptr);
    }

    ProcessorClose();
    // ProcessorClose destroys the windows, so a reference left set would point at freed memory.
    for (std::string_view name : vox::CreationOrder()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(*Reference(name), nullptr);
    }
}

// The creator answers the windmill's name with a RecordingGameForm. Find goes by name and returns
// it, but the exported reference has the real class's type and must stay null.
TEST_F(RegisteredWindowsTest, AStandInOfAnotherClassIsNotReachedAsTheClass) {
    vox::ExerciseWindows::Instance().SetCreator([](const std::string& name) -> QWidget* {
        if (name != "TWindmillGameForm") return nullptr;
        return TGameForm::Create<hosttest::RecordingGameForm>();
    });
    ASSERT_TRUE(OpenUnit());
    InitExers();
    EXPECT_NE(vox::ExerciseWindows::Instance().Find("TWindmillGameForm"), nullptr);
    EXPECT_EQ(*Reference("TWindmillGameForm"), nullptr);
}

TEST_F(RegisteredWindowsTest, EveryRowRunsItsClassWithItsWordsOrSaysItIsMissing) {
    // Windows that lay out their own bar whatever word they are given.
    const std::map<std::string, int32_t> ownBar = {
        {"TLighthouseGameForm", 211}, {"TIntonographGameForm", 2806}, {"TBoatGameForm", 1534}};
    ASSERT_TRUE(OpenUnit());
    InitExers();
    for (bool onScreen : {false, true}) {
        SetSettings(onScreen);
        for (int32_t type = 0; type < vox::ExerciseCount(); ++type) {
            const vox::ExerciseEntry& row = *vox::ExerciseOfType(type);
            const std::string name(row.className);
            SCOPED_TRACE(name + (onScreen ? " on-screen" : ""));
            messages.Clear();
            TGameForm* window = vox::ExerciseWindows::Instance().ExerciseWindow(type);
            // From here on a row takes one of two paths, chosen by the registry alone.
            ASSERT_EQ(window != nullptr, Registered(name));
            if (!window) {
                // A missing class returns 1 just like an exercise that ran; the message is the
                // only difference.
                EXPECT_EQ(ProcessorCreateTest(type), 1);
                EXPECT_EQ(MessageTexts(), std::vector<std::string>{kNotImplemented});
                continue;
            }
            // Leave the exercise as soon as it is on screen.
            QTimer answer;
            // ProcessorCreateTest does not return while the exercise is open, so the exit has to
            // come from inside its event loop. Ticks that arrive before the window is modal do
            // nothing, and the next one tries again 10 ms later.
            answer.setInterval(10);
            QObject::connect(&answer, &QTimer::timeout, window, [window] {
                if (window->IsModal()) window->SpeedButtonExitClick();
            });
            answer.start();
            EXPECT_EQ(ProcessorCreateTest(type), 1);
            answer.stop();

            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(vox::currentType.load(), type);
            const auto own = ownBar.find(name);
            EXPECT_EQ(ShownWords::Buttons(*window),
                      own == ownBar.end() ? row.buttons : own->second);
            EXPECT_EQ(ShownWords::HelpPage(*window), row.helpPage);
            EXPECT_EQ(TGameForm::onScreenInput, onScreen);
            if (onScreen) {
                const forms::TImage* images[] = {window->IVkSpace,  window->IVkCtrlC,
                                                 window->IVkCtrlX,  window->IVkEnter,
                                                 window->IVkDelete, window->IVkEsc};
                // The images stand in bit order: keys of 0x1F show the first five and hide IVkEsc.
                // isHidden is asked because isVisible is false for every child once the window
                // itself has closed.
                for (int bit = 0; bit < 6; ++bit)
                    EXPECT_EQ(!images[bit]->isHidden(), ((row.keys >> bit) & 1) != 0) << bit;
            }
            for (const std::string& text : MessageTexts()) EXPECT_NE(text, kNotImplemented);
        }
    }
}

}  // namespace

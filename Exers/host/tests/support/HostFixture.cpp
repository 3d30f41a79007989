/*
 * Points the host at a generated tone and null audio, and has the window creator hand out
 * recording windows for the classes a test names. Each request is noted, even one answered with
 * null. Teardown closes the processor first, then resets the creator, the store and the global
 * flags.
 */
#include "support/HostFixture.h"

#include <stdlib.h>

#include "host/ExerciseWindows.h"
#include "host/HostState.h"
#include "host/StatisticsStore.h"
#include "host/VoxSound.h"

namespace hosttest {

HostFixture::HostFixture(std::set<std::string> classes, bool withDatabase)
    : classes_(std::move(classes)), folder(withDatabase) {}

void HostFixture::SetUp() {
    // A generated tone stands in for the unit.
    setenv("ORVENA_UNIT", "tone:220", 1);
    setenv("ORVENA_AUDIO", "null", 1);
    vox::ExerciseWindows::Instance().SetCreator([this](const std::string& name) -> QWidget* {
        requested.push_back(name);
        if (!classes_.count(name)) return nullptr;
        auto* window = TGameForm::Create<RecordingGameForm>();
        windows[name] = window;
        return window;
    });
}

void HostFixture::TearDown() {
    ProcessorClose();
    // The creator captures this fixture, so it must be gone before the fixture is.
    vox::ExerciseWindows::Instance().SetCreator({});
    vox::CloseActiveStore();
    vox::statsEnabled = false;
    vox::statsPending = false;
    vox::onScreenSetting = false;
    vox::currentType = 0;
}

bool HostFixture::OpenUnit() {
    const bool opened = ProcessorOpen() == 1;
    messages.Clear();
    return opened;
}

RecordingGameForm* HostFixture::Window(const std::string& className) const {
    auto it = windows.find(className);
    // Null for a class never created and, through QPointer, for a window since destroyed.
    return it == windows.end() ? nullptr : it->second.data();
}

std::vector<std::string> HostFixture::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages.Messages()) texts.push_back(m.caption + ": " + m.text);
    return texts;
}

}  // namespace hosttest

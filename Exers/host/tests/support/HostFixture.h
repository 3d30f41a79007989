#pragma once
// A lesson folder, recorded message boxes, recording windows standing in for
// the catalogue classes a test names, and the module state put back after.
#include <gtest/gtest.h>

#include <QPointer>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/system/MessageService.h"
#include "support/LessonFolder.h"
#include "support/RecordingGameForm.h"

namespace hosttest {

class HostFixture : public ::testing::Test {
protected:
    // Classes that get a recording window; the others do not exist.
    explicit HostFixture(std::set<std::string> classes = {}, bool withDatabase = true);
    void SetUp() override;
    void TearDown() override;

    // ProcessorOpen; the sound card's own message, if any, is not kept.
    bool OpenUnit();
    RecordingGameForm* Window(const std::string& className) const;
    std::vector<std::string> MessageTexts() const;

    std::set<std::string> classes_;
    LessonFolder folder;
    platform::MessageRecorder messages;
    std::vector<std::string> requested;  // class names asked of the creator, in order
    std::map<std::string, QPointer<RecordingGameForm>> windows;
};

}  // namespace hosttest

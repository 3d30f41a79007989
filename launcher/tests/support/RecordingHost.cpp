/*
 * Every host call goes through Record first, which appends the call's name and argument to calls,
 * and only then answers with what the test set up or a fixed 1. A call that throws or runs test
 * code is therefore in the list too. Called and CallsWithout compare whole entries, so an argument
 * is part of what must match.
 */
#include "RecordingHost.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace voxmenu::testing {

bool RecordingHost::Called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

std::vector<std::string> RecordingHost::CallsWithout(const std::string& call) const {
    std::vector<std::string> rest;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(rest),
                 [&](const std::string& c) { return c != call; });
    return rest;
}

void RecordingHost::Record(const std::string& call) {
    calls.push_back(call);
    // rfind from position 0 is a prefix test: "BlockOpen" passes, "ProcessorOpen" does not. The
    // stream lives for this one statement, so the line is written out before the call returns.
    if (!logPath.empty() && call.rfind("Block", 0) == 0)
        std::ofstream(logPath, std::ios::app) << call << "\n";
}

int32_t RecordingHost::ProcessorOpen() {
    Record("ProcessorOpen");
    return openResult;
}

int32_t RecordingHost::ProcessorClose() {
    Record("ProcessorClose");
    return 1;
}

int32_t RecordingHost::ProcessorVersion() {
    Record("ProcessorVersion");
    if (!version) throw std::runtime_error("no answer");
    return *version;
}

void RecordingHost::SetSettings(bool on) {
    Record(std::string("SetSettings ") + (on ? "on" : "off"));
}

void RecordingHost::SetStatSettings(bool on) {
    Record(std::string("SetStatSettings ") + (on ? "on" : "off"));
}

void RecordingHost::SetDialogScaling(bool on) {
    Record(std::string("SetDialogScaling ") + (on ? "on" : "off"));
}

void RecordingHost::InitExers() { Record("InitExers"); }

int32_t RecordingHost::ProcessorCreateTest(int32_t type) {
    Record("ProcessorCreateTest " + std::to_string(type));
    // Runs inside the call, so whatever the callback makes the host record comes after this entry.
    if (whileExercise) whileExercise(type);
    return 1;
}

bool RecordingHost::OnClosing() {
    Record("OnClosing");
    if (closingAnswers.empty()) return true;
    const bool answer = closingAnswers.front();
    // Answers are used up from the front: {false} gives false once, then true.
    closingAnswers.erase(closingAnswers.begin());
    return answer;
}

int32_t RecordingHost::BlockClose() {
    Record("BlockClose");
    return 1;
}

int32_t RecordingHost::BlockOpen() {
    Record("BlockOpen");
    return blockOpenResult;
}

void RecordingHost::SetLearner(const std::string& name) { Record("SetLearner " + name); }

}  // namespace voxmenu::testing

#pragma once
// A stand-in for the exercise library that records the launcher's calls and
// answers as a test sets it up.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "VoxHost.h"

namespace voxmenu::testing {

class RecordingHost : public VoxHost {
public:
    int32_t openResult = 1;
    std::optional<int32_t> version = 7;  // nullopt: the version query throws
    int32_t blockOpenResult = 1;
    std::vector<bool> closingAnswers;  // OnClosing's answers in turn; then true
    std::function<void(int32_t)> whileExercise;
    std::string logPath;  // BlockClose/BlockOpen also appended here

    std::vector<std::string> calls;

    bool Called(const std::string& call) const;
    // The calls without ProcessorVersion, for checking an order.
    std::vector<std::string> CallsWithout(const std::string& call) const;

    int32_t ProcessorOpen() override;
    int32_t ProcessorClose() override;
    int32_t ProcessorVersion() override;
    void SetSettings(bool onScreenKeys) override;
    void SetStatSettings(bool statisticsOn) override;
    void SetDialogScaling(bool on) override;
    void InitExers() override;
    int32_t ProcessorCreateTest(int32_t type) override;
    bool OnClosing() override;
    int32_t BlockClose() override;
    int32_t BlockOpen() override;
    void SetLearner(const std::string& name) override;

private:
    void Record(const std::string& call);
};

}  // namespace voxmenu::testing

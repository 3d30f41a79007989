/*
 * Declares the interface implementation that main gives to both the launcher window and the signal
 * tap; it has no data members, so every call depends on the library's own state.
 */
#pragma once
// VoxHost over the exports of the exercise library.
#include "VoxHost.h"

namespace voxmenu {

class VoxSoundHost final : public VoxHost {
public:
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
};

}  // namespace voxmenu

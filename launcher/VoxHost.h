#pragma once
// The exercise library as the launcher sees it: the calls it makes. The
// program uses the real library; tests put a recording stand-in in its place.
#include <cstdint>
#include <string>

namespace voxmenu {

class VoxHost {
public:
    virtual ~VoxHost() = default;

    virtual int32_t ProcessorOpen() = 0;
    virtual int32_t ProcessorClose() = 0;
    virtual int32_t ProcessorVersion() = 0;
    virtual void SetSettings(bool onScreenKeys) = 0;
    virtual void SetStatSettings(bool statisticsOn) = 0;
    virtual void SetDialogScaling(bool on) = 0;
    virtual void InitExers() = 0;
    // Returns when the exercise window has closed.
    virtual int32_t ProcessorCreateTest(int32_t type) = 0;
    virtual bool OnClosing() = 0;
    virtual int32_t BlockClose() = 0;
    virtual int32_t BlockOpen() = 0;
    // The learner chosen for the lesson; empty for none.
    virtual void SetLearner(const std::string& name) = 0;
};

}  // namespace voxmenu

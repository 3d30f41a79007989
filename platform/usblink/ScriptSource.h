#pragma once
// Plays a signal script segment by segment at the unit's rate.
#include <memory>

#include "SignalGenerator.h"
#include "SignalScript.h"
#include "SignalSource.h"

namespace usblink {

class ScriptSource : public SignalSource {
public:
    explicit ScriptSource(SignalScript script, uint32_t seed = 1);

    size_t Pull(int16_t* out, size_t count) override;

private:
    void Enter(size_t segment);

    SignalScript script_;
    uint32_t seed_;
    size_t current_ = 0;
    uint64_t left_ = 0;  // samples left in the current segment; 0 with no end
    bool endless_ = false;
    bool finished_ = false;
    std::unique_ptr<SignalGenerator> generator_;
};

}  // namespace usblink

#pragma once
// The latest value of something one thread derives and another reads, handed
// across whole: never torn, never waiting, so the reader never sees a
// combination that did not exist together. A window keeps what the polling
// thread derives from the batches here (the batches themselves come through
// the MeasureMailbox); a value type holds state that belongs together.
//
// Threads: Put on the writer's thread only, Get and Forget on the reader's
// thread only; which thread is which the owner says.
#include <cstdint>

#include "platform/system/TripleBuffer.h"

namespace vox {

template <typename T>
class LatestValue {
public:
    explicit LatestValue(const T& initial = T{}) : initial_(initial) {}

    // Writer: value replaces the one before.
    void Put(const T& value) {
        Slot& slot = slots_.Back();
        slot.serial = ++written_;
        slot.value = value;
        slots_.Publish();
    }

    // Reader: the latest value put since the last Forget, else the initial
    // one. It stays valid and unchanged until the next Get.
    const T& Get() const {
        const Slot& slot = slots_.Latest();
        return slot.serial > forgotten_ ? slot.value : initial_;
    }

    // Reader: what was put so far is old; Get gives the initial value until
    // the next Put.
    void Forget() { forgotten_ = slots_.Latest().serial; }

private:
    struct Slot {
        uint64_t serial = 0;
        T value{};
    };

    const T initial_;
    mutable platform::TripleBuffer<Slot> slots_;
    uint64_t written_ = 0;    // writer only
    uint64_t forgotten_ = 0;  // reader only
};

}  // namespace vox

#pragma once
// A request to forget, made on one thread and honoured on the other: the UI
// asks, and the polling thread empties what only it writes (a pitch ring, a
// spectrum history) before it adds the next batch, so that state never has
// two writers. Asks made before one honouring count as one.
//
// Threads: Ask on the asking thread only, Take on the honouring thread only.
#include <cstdint>

#include "framework/LatestValue.h"

namespace vox {

class ForgetRequest {
public:
    // Asking thread: what was kept so far is to be forgotten.
    void Ask() { asked_.Put(++sent_); }

    // Honouring thread: true once for every ask not yet honoured.
    bool Take() {
        const uint64_t asked = asked_.Get();
        if (asked == honoured_) return false;
        honoured_ = asked;
        return true;
    }

private:
    uint64_t sent_ = 0;  // asking thread only
    LatestValue<uint64_t> asked_{0};
    uint64_t honoured_ = 0;  // honouring thread only
};

}  // namespace vox

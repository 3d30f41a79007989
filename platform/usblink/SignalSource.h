#pragma once
// Where the virtual unit and the simulator get their samples (16-bit mono at
// 23437.5 per second).
#include <cstddef>
#include <cstdint>

namespace usblink {

class SignalSource {
public:
    virtual ~SignalSource() = default;

    // Writes up to `count` samples and returns how many. Sources paced by the
    // unit (files, generators) always fill `count`; a live source gives what
    // it has captured so far.
    virtual size_t Pull(int16_t* out, size_t count) = 0;

    // True when samples come at the source's own pace (a capture device).
    virtual bool Live() const { return false; }

    // False once the source is gone for good (an unplugged microphone).
    virtual bool Healthy() const { return true; }
};

}  // namespace usblink

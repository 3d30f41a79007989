#pragma once
// The virtual unit's receive queue: a fixed byte FIFO like the small one in
// the hardware. What does not fit is lost and remembered as an overrun.
// Not synchronised; its owner locks.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace usblink {

class BoundedByteQueue {
public:
    explicit BoundedByteQueue(size_t capacity) : bytes_(capacity) {}

    // Stores what fits; the rest sets the overrun mark.
    void Push(const uint8_t* data, size_t count);
    size_t Pop(uint8_t* out, size_t count);
    void Clear();

    size_t Size() const { return size_; }
    size_t Capacity() const { return bytes_.size(); }
    bool Overrun() const { return overrun_; }
    void ForgetOverrun() { overrun_ = false; }

private:
    std::vector<uint8_t> bytes_;
    size_t head_ = 0;  // oldest byte
    size_t size_ = 0;
    bool overrun_ = false;
};

}  // namespace usblink

/*
 * Moves bytes through a ring buffer whose write position is size_ places after head_, wrapping at
 * the capacity.
 */
#include "BoundedByteQueue.h"

#include <algorithm>

namespace usblink {

void BoundedByteQueue::Push(const uint8_t* data, size_t count) {
    // With room for 8 and 6 stored, pushing 4 keeps the first 2 and sets the mark.
    const size_t take = std::min(count, bytes_.size() - size_);
    if (take < count) overrun_ = true;
    for (size_t i = 0; i < take; ++i) bytes_[(head_ + size_ + i) % bytes_.size()] = data[i];
    size_ += take;
}

size_t BoundedByteQueue::Pop(uint8_t* out, size_t count) {
    const size_t take = std::min(count, size_);
    for (size_t i = 0; i < take; ++i) out[i] = bytes_[(head_ + i) % bytes_.size()];
    head_ = (head_ + take) % bytes_.size();
    size_ -= take;
    return take;
}

void BoundedByteQueue::Clear() {
    head_ = 0;
    size_ = 0;
    overrun_ = false;
}

}  // namespace usblink

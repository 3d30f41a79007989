#include "StreamPacer.h"

namespace usblink {
namespace {

// 23437.5 samples per second = 46875 per 2 s; exact in integers.
constexpr uint64_t kSamplesPerTwoSeconds = 46875;
constexpr uint64_t kMicrosPerTwoSeconds = 2000000;

}  // namespace

void StreamPacer::Start(Clock::time_point now) {
    start_ = now;
    taken_ = 0;
}

StreamPacer::Clock::time_point StreamPacer::DueAt(uint64_t more) const {
    // The first whole microsecond at which Due reaches taken_ + more.
    const uint64_t micros = ((taken_ + more) * kMicrosPerTwoSeconds + kSamplesPerTwoSeconds - 1) /
                            kSamplesPerTwoSeconds;
    return start_ + std::chrono::microseconds(micros);
}

uint64_t StreamPacer::Due(Clock::time_point now) const {
    if (now <= start_) return 0;
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - start_).count();
    const uint64_t reached =
        static_cast<uint64_t>(elapsed) / 1000 * kSamplesPerTwoSeconds / kMicrosPerTwoSeconds;
    return reached > taken_ ? reached - taken_ : 0;
}

}  // namespace usblink

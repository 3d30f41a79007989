/*
 * Fills each Pull completely by running one SignalGenerator per segment and calling Enter when a
 * segment's samples run out; after the last segment of a script without a loop it gives zeros.
 */
#include "ScriptSource.h"

#include <algorithm>
#include <cmath>

#include "UnitStream.h"

namespace usblink {

ScriptSource::ScriptSource(SignalScript script, uint32_t seed)
    : script_(std::move(script)), seed_(seed) {
    Enter(0);
}

void ScriptSource::Enter(size_t segment) {
    current_ = segment;
    if (current_ >= script_.segments.size()) {
        if (!script_.loop) {
            finished_ = true;
            generator_.reset();
            return;
        }
        current_ = 0;
    }
    const SignalSegment& next = script_.segments[current_];
    // The seed depends on the segment's index, so noise differs between segments but repeats on
    // each loop.
    generator_ = std::make_unique<SignalGenerator>(next, seed_ + static_cast<uint32_t>(current_));
    endless_ = !next.durationSeconds;
    // At least one sample, so a looping script of tiny segments still advances in Pull.
    left_ =
        endless_ ? 0 : std::max<uint64_t>(1, std::llround(*next.durationSeconds * kUnitSampleRate));
}

size_t ScriptSource::Pull(int16_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        if (finished_) {
            std::fill(out + done, out + count, int16_t{0});
            return count;
        }
        const size_t take = endless_ ? count - done : std::min<uint64_t>(count - done, left_);
        generator_->Generate(out + done, take);
        done += take;
        if (endless_) continue;
        left_ -= take;
        if (left_ == 0) Enter(current_ + 1);
    }
    return count;
}

}  // namespace usblink

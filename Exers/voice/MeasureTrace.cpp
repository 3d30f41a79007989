/*
 * Stores values at a moving write index and remembers how far they were drawn, so that a caller
 * can fetch just the new ones, also across a wrap.
 */
#include "MeasureTrace.h"

#include <algorithm>

MeasureTrace::MeasureTrace(int32_t capacity)
    : values_(static_cast<size_t>(std::max(capacity, 1))) {}

void MeasureTrace::Restart(int32_t ringSize, bool ring) {
    ringSize_ = std::clamp(ringSize, 1, static_cast<int32_t>(values_.size()));
    ring_ = ring;
    at_ = {};
    drawn_ = 0;
}

void MeasureTrace::Append(double value) {
    if (at_.count >= static_cast<int32_t>(values_.size())) return;  // dropped
    values_[static_cast<size_t>(at_.count)] = value;
    if (!ring_) {
        ++at_.count;
    } else if (at_.count == ringSize_ - 1) {
        // With 4 places, the write to place 3 leaves index 0 and mark 1. A wrapped ring therefore
        // yields 3 values, one less than its size.
        at_.count = 0;
        at_.oldest = 1;
    } else {
        if (at_.count < at_.oldest) ++at_.oldest;
        ++at_.count;
    }
}

int32_t MeasureTrace::Undrawn(const Position& at) const {
    if (!ring_ || !at.Wrapped()) return std::max(at.count - drawn_, 0);
    // With 4 places, drawn 3 and index 1 give 2: places 3 and 0.
    return (at.count - drawn_ + ringSize_) % ringSize_;
}

std::vector<double> MeasureTrace::InTimeOrder() const {
    const auto begin = values_.begin();
    if (!at_.Wrapped()) return {begin, begin + at_.count};
    std::vector<double> ordered(begin + at_.oldest, begin + ringSize_);
    ordered.insert(ordered.end(), begin, begin + at_.count);
    return ordered;
}

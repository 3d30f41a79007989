#pragma once
// The values of one measure during a recording (loudness in dB, frequency or
// pitch in Hz), in the order they came, with what the window has drawn.
//
// Fixed: the write index simply grows; values past the capacity are dropped.
// Ring (the intonograph without a time limit): the index runs over ringSize
// places; on reaching the last it goes back to 0 and the oldest mark becomes 1,
// and while the index is below the oldest mark every write moves the mark
// on too. The ring counts as wrapped while the index is below the mark.
//
// UI thread: the window fills it from the values the polling thread queued.
#include <cstddef>
#include <cstdint>
#include <vector>

class MeasureTrace {
public:
    explicit MeasureTrace(int32_t capacity);

    struct Position {
        int32_t count = 0;   // next write index
        int32_t oldest = 0;  // oldest mark of the ring
        bool Wrapped() const { return count < oldest; }
    };

    // Empties the trace; ringSize places, wrapping only when ring is set.
    void Restart(int32_t ringSize, bool ring);
    void Append(double value);

    Position Current() const { return at_; }
    double At(int32_t index) const { return values_[static_cast<size_t>(index)]; }
    int32_t RingSize() const { return ringSize_; }
    // The values stored, oldest first (across a wrap of the ring).
    std::vector<double> InTimeOrder() const;
    bool Ring() const { return ring_; }

    // The values drawn so far, as a write index.
    int32_t Drawn() const { return drawn_; }
    // Values stored but not drawn yet, counted across a wrap.
    int32_t Undrawn(const Position& at) const;
    void MarkDrawn(const Position& at) { drawn_ = at.count; }

private:
    std::vector<double> values_;
    int32_t ringSize_ = 0;
    bool ring_ = false;
    Position at_;
    int32_t drawn_ = 0;
};

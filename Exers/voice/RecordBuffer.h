#pragma once
// One recording of the waveform windows: up to 360 000 samples of the unit
// (about 15.4 s), filled from the start, the rest of a longer utterance
// dropped.
//
// UI thread: the window fills it from the samples the polling thread queued.
#include <cstdint>
#include <memory>

class RecordBuffer {
public:
    static constexpr int32_t kCapacity = 360000;

    // Appends what fits; returns the number of samples taken.
    int32_t Append(const int16_t* samples, int32_t count);
    void Clear() { count_ = 0; }
    // The first count samples of other (the kept recording becomes a copy).
    void CopyFrom(const RecordBuffer& other);

    int32_t Count() const { return count_; }
    bool Empty() const { return Count() == 0; }
    bool Full() const { return Count() == kCapacity; }
    // Null until the first sample arrived.
    const int16_t* Data() const { return samples_.get(); }

private:
    void Reserve();

    std::unique_ptr<int16_t[]> samples_;  // allocated at the first sample
    int32_t count_ = 0;
};

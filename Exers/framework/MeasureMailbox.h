#pragma once
// Where the polling thread leaves the measures other than loudness for the
// window's timers: the last frequency and pitch batches, the latest spectrum
// and a queue of raw samples. Nothing is locked and nothing tears: the
// batches and the spectrum are whole snapshots, the samples a
// single-producer, single-consumer ring.
//
// Threads: the Put operations are called on the polling thread only (one
// writer); everything else on the UI thread only (one reader). A reference a
// read returns stays valid and unchanged until the next read of the same
// measure.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/system/SpscRing.h"
#include "platform/system/TripleBuffer.h"

class MeasureMailbox {
public:
    // The polling thread's receive buffers: no batch is larger.
    static constexpr int32_t kMaxBatch = 2048;
    static constexpr int32_t kSpectrumBands = 65;
    // The largest raw-sample batch of one pass, and so the queue's room.
    static constexpr size_t kSampleCapacity = 360000;

    // One batch of frequency or pitch values, oldest first.
    struct Batch {
        uint64_t serial = 0;  // 0: nothing arrived since the last Forget
        int32_t count = 0;
        std::array<double, kMaxBatch> values;  // the first `count` are set

        // The newest value, or 0 (no frequency, no pitch) when empty.
        double Newest() const { return count > 0 ? values[count - 1] : 0.0; }
    };

    // One spectrum in dB, band k at k x 183.1 Hz.
    struct Spectrum {
        uint64_t serial = 0;  // 0: nothing arrived since the last Forget
        std::array<double, kSpectrumBands> bands{};
    };

    MeasureMailbox();

    // --- Polling thread ---
    // A batch with values replaces the previous one; an empty one leaves it.
    void PutFreq(const double* values, int32_t count);
    void PutF0(const double* values, int32_t count);
    // Bands beyond the count (or beyond 65) are not taken.
    void PutSpectrum(const double* values, int32_t count);
    // Queues what fits; the rest is dropped and counted.
    void PutSamples(const int16_t* values, int32_t count);

    // --- UI thread ---
    const Batch& Freq();
    const Batch& F0();
    const Spectrum& LatestSpectrum();
    // Takes up to `max` queued samples, oldest first; returns how many.
    size_t TakeSamples(int16_t* out, size_t max);
    size_t WaitingSamples() const { return samples.Held(); }
    // Samples dropped because the queue was full, since construction.
    uint64_t DroppedSamples() const { return droppedSamples.load(std::memory_order_relaxed); }
    // What arrived so far belongs to an earlier showing: the reads give
    // empty batches, no spectrum and no samples until new ones arrive.
    void Forget();

private:
    static void Fill(platform::TripleBuffer<Batch>& slot, uint64_t& serial, const double* values,
                     int32_t count);
    static const Batch& Fresh(platform::TripleBuffer<Batch>& slot, uint64_t forgotten);

    platform::TripleBuffer<Batch> freq;
    platform::TripleBuffer<Batch> f0;
    platform::TripleBuffer<Spectrum> spectrum;
    platform::SpscRing<int16_t> samples;
    std::atomic<uint64_t> droppedSamples{0};

    // Writer only: serial of the last value put.
    uint64_t freqSerial = 0;
    uint64_t f0Serial = 0;
    uint64_t spectrumSerial = 0;
    // Reader only: serials at the last Forget.
    uint64_t freqForgotten = 0;
    uint64_t f0Forgotten = 0;
    uint64_t spectrumForgotten = 0;
};

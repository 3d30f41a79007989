/*
 * Hands measures from one thread to another under rising serial numbers. Each put of a batch or
 * spectrum fills the writer's back buffer, stamps it and publishes it; a read takes the latest
 * snapshot and compares its serial with the one noted at the last Forget. Thus the reader can drop
 * old snapshots without writing to anything the writer owns.
 */
#include "framework/MeasureMailbox.h"

#include <algorithm>

namespace {

const MeasureMailbox::Batch kNoBatch{};
const MeasureMailbox::Spectrum kNoSpectrum{};

}  // namespace

MeasureMailbox::MeasureMailbox() : samples(kSampleCapacity) {}

void MeasureMailbox::Fill(platform::TripleBuffer<Batch>& slot, uint64_t& serial,
                          const double* values, int32_t count) {
    if (count <= 0) return;
    Batch& batch = slot.Back();
    batch.count = std::min(count, kMaxBatch);
    std::copy_n(values, batch.count, batch.values.begin());
    batch.serial = ++serial;
    // The batch must be complete by now, since the reader may pick it up from here on.
    slot.Publish();
}

void MeasureMailbox::PutFreq(const double* values, int32_t count) {
    Fill(freq, freqSerial, values, count);
}

void MeasureMailbox::PutF0(const double* values, int32_t count) {
    Fill(f0, f0Serial, values, count);
}

void MeasureMailbox::PutSpectrum(const double* values, int32_t count) {
    Spectrum& next = spectrum.Back();
    std::copy_n(values, std::clamp(count, 0, kSpectrumBands), next.bands.begin());
    next.serial = ++spectrumSerial;
    spectrum.Publish();
}

void MeasureMailbox::PutSamples(const int16_t* values, int32_t count) {
    if (count <= 0) return;
    const size_t stored = samples.Push(values, static_cast<size_t>(count));
    if (stored < static_cast<size_t>(count))
        droppedSamples.fetch_add(static_cast<size_t>(count) - stored, std::memory_order_relaxed);
}

const MeasureMailbox::Batch& MeasureMailbox::Fresh(platform::TripleBuffer<Batch>& slot,
                                                   uint64_t forgotten) {
    const Batch& batch = slot.Latest();
    // After a Forget at serial 7, batch 7 reads as empty and batch 8 shows. Serials start at 1, so
    // an untouched slot with serial 0 is empty too.
    return batch.serial > forgotten ? batch : kNoBatch;
}

const MeasureMailbox::Batch& MeasureMailbox::Freq() { return Fresh(freq, freqForgotten); }

const MeasureMailbox::Batch& MeasureMailbox::F0() { return Fresh(f0, f0Forgotten); }

const MeasureMailbox::Spectrum& MeasureMailbox::LatestSpectrum() {
    const Spectrum& latest = spectrum.Latest();
    return latest.serial > spectrumForgotten ? latest : kNoSpectrum;
}

size_t MeasureMailbox::TakeSamples(int16_t* out, size_t max) { return samples.Pop(out, max); }

void MeasureMailbox::Forget() {
    // Latest is asked here so that a batch published but not yet read is forgotten too.
    freqForgotten = freq.Latest().serial;
    f0Forgotten = f0.Latest().serial;
    spectrumForgotten = spectrum.Latest().serial;
    samples.Discard();
}

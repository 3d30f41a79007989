/*
 * Carries captured audio from the callback to the consumer through a ring, so that the costly
 * resampling stays off the audio thread. OnCapture mixes to mono and pushes; Drain pops in chunks
 * and converts. The filter keeps its state between calls, so all draining belongs to one thread.
 */
#include "CaptureResampler.h"

#include <algorithm>
#include <cmath>

#include "MonoMix.h"
#include "UnitStream.h"

namespace usblink {
namespace {

constexpr size_t kChunk = 1024;

}  // namespace

// At 48000 Hz the ring is asked for 96000 samples, two seconds. A chunk of 1024 becomes 500
// samples, and with the margin the output holds 564.
CaptureResampler::CaptureResampler(double deviceRate)
    : ring_(static_cast<size_t>(deviceRate * 2)),
      input_(kChunk),
      output_(static_cast<size_t>(kChunk * kUnitSampleRate / deviceRate) + 64) {
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    soxr_ = soxr_create(deviceRate, kUnitSampleRate, 1, &error, &io, &quality, nullptr);
    if (error) soxr_ = nullptr;
}

CaptureResampler::~CaptureResampler() {
    if (soxr_) soxr_delete(soxr_);
}

void CaptureResampler::OnCapture(const float* interleaved, size_t frames, int channels,
                                 float gain) {
    // A small stack buffer avoids allocation on the audio thread; 1000 frames go through as three
    // pieces of 256 and one of 232.
    float mono[256];
    while (frames > 0) {
        const size_t take = std::min(frames, std::size(mono));
        MixToMono(interleaved, take, channels, gain, mono);
        const size_t stored = ring_.Push(mono, take);
        // A full ring loses the newest frames, never those already queued.
        if (stored < take) dropped_.fetch_add(take - stored, std::memory_order_relaxed);
        interleaved += take * channels;
        frames -= take;
    }
}

void CaptureResampler::Drain(std::vector<int16_t>& out) {
    if (!soxr_) return;
    // Only what is queued now: a device that captures faster than this
    // resamples (an unpaced one) would keep the consumer here for good.
    for (size_t left = ring_.Held(); left > 0;) {
        const size_t got = ring_.Pop(input_.data(), std::min(left, input_.size()));
        if (got == 0) return;
        left -= got;
        size_t consumed = 0;
        while (consumed < got) {
            size_t used = 0, produced = 0;
            if (soxr_process(soxr_, input_.data() + consumed, got - consumed, &used, output_.data(),
                             output_.size(), &produced))
                return;
            consumed += used;
            for (size_t i = 0; i < produced; ++i) out.push_back(AudioToSample(output_[i]));
            if (used == 0 && produced == 0) break;
        }
    }
}

}  // namespace usblink

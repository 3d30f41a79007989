#pragma once
// A recording as the unit's signal: any file libsndfile reads (WAV, FLAC, ...),
// any rate and channel count, mixed to mono and resampled to 23437.5 Hz.
#include <optional>
#include <string>
#include <vector>

#include "SignalSource.h"

namespace usblink {

// The whole file as 16-bit mono samples at `rate`; nullopt with a Russian
// message in *error when it cannot be read.
std::optional<std::vector<int16_t>> LoadAudioFile(const std::string& path, double rate,
                                                  std::string* error);

class WavSource : public SignalSource {
public:
    // Loops the recording, or plays it once and then gives silence.
    WavSource(std::vector<int16_t> samples, bool loop);

    size_t Pull(int16_t* out, size_t count) override;

private:
    std::vector<int16_t> samples_;
    bool loop_;
    size_t position_ = 0;
};

}  // namespace usblink

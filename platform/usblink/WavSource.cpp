#include "WavSource.h"

#include <algorithm>

#include "AudioFileReader.h"

namespace usblink {

std::optional<std::vector<int16_t>> LoadAudioFile(const std::string& path, double rate,
                                                  std::string* error) {
    std::vector<int16_t> samples;
    const auto append = [&samples](const int16_t* block, size_t count) {
        samples.insert(samples.end(), block, block + count);
    };
    if (!StreamAudioFile(path, rate, append, error)) return std::nullopt;
    return samples;
}

WavSource::WavSource(std::vector<int16_t> samples, bool loop)
    : samples_(std::move(samples)), loop_(loop) {}

// Fills all of `count`, wrapping as often as needed: a looped recording of 3 samples asked for 8
// from its start is copied as 3, 3 and 2, leaving the position at 2.
size_t WavSource::Pull(int16_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        if (position_ >= samples_.size()) {
            // The empty case must end here even when looping: nothing could be copied and the loop
            // would never finish.
            if (!loop_ || samples_.empty()) {
                std::fill(out + done, out + count, int16_t{0});
                return count;
            }
            position_ = 0;
        }
        const size_t take = std::min(count - done, samples_.size() - position_);
        std::copy_n(samples_.begin() + position_, take, out + done);
        position_ += take;
        done += take;
    }
    return count;
}

}  // namespace usblink

#pragma once
// A recording read in blocks: any file libsndfile reads, mixed to mono,
// resampled to the rate asked for and handed on as 16-bit samples. The
// buffers are allocated once per file, so a long recording costs no more
// memory than a short one; the samples equal those of a whole-file read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace usblink {

// Receives the samples in order, a block at a time; the block is valid only
// during the call.
using SampleBlockSink = std::function<void(const int16_t* samples, size_t count)>;

// The frames read per block.
inline constexpr size_t kReadBlockFrames = 65536;

// Streams the whole file through sink. False with a Russian message in
// *error when it cannot be opened, holds no sample or cannot be resampled.
bool StreamAudioFile(const std::string& path, double rate, const SampleBlockSink& sink,
                     std::string* error);

}  // namespace usblink

#pragma once
// How a kept recording is held as bytes, in the lesson's store and in the
// lesson archive alike: the samples as a FLAC stream (16-bit mono, through
// libsndfile), each contour as float32 little-endian values one per step
// (4 bytes a value: a 15 s contour of 282 steps is about 1 KB, and float32
// holds Hz and dB far finer than the window draws them).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace report {

// At least one sample (a stream of none does not open again). Throws
// std::runtime_error when libsndfile refuses the samples.
std::string EncodeFlac(const std::vector<int16_t>& samples, int32_t sampleRate);
// Nothing when the bytes are no FLAC stream of 16-bit mono samples.
std::optional<std::vector<int16_t>> DecodeFlac(const std::string& flac);

std::string PackContour(const std::vector<double>& values);
// Whole values only: a trailing part of one is dropped.
std::vector<double> UnpackContour(const std::string& bytes);

}  // namespace report

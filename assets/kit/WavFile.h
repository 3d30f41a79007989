#pragma once
// 16-bit mono PCM WAV with the canonical 44-byte header (RIFF, "fmt " of 16
// bytes, "data"), which the sound output reads byte by byte.
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

constexpr int kWavHeaderSize = 44;

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace kit

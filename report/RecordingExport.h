#pragma once
// A kept recording written out for a parent or another program: the samples
// as a 16-bit mono WAV file.
#include <cstdint>
#include <string>
#include <vector>

namespace report {

// False when the file could not be written whole; then nothing is left of it.
bool ExportRecordingWav(const std::string& path, const std::vector<int16_t>& samples,
                        int sampleRate);

}  // namespace report

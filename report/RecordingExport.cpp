#include "RecordingExport.h"

#include <cstdio>

#include "platform/audio/WavWriter.h"

namespace report {

bool ExportRecordingWav(const std::string& path, const std::vector<int16_t>& samples,
                        int sampleRate) {
    if (sampleRate <= 0) return false;
    audio::WavWriter writer;
    if (!writer.Open(path, sampleRate, 1)) return false;
    const bool written = writer.Append(samples.data(), samples.size());
    writer.Close();
    // A half-written file would play as a cut recording.
    if (!written) std::remove(path.c_str());
    return written;
}

}  // namespace report

#pragma once
// Saving the intonograph's live recording for the therapist: "test.raw" in
// the working folder (16-bit little-endian samples, no header), and beside it
// "test.wav", the same samples as a WAV file any player opens.
//
// Each file is written under a temporary name and then put in place, so a
// failed write leaves an earlier file whole. UI thread.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace wave {

// The unit's 23437.5 samples per second, as the whole number a WAV header holds.
constexpr int kTestWavRate = 23438;

struct SaveOutcome {
    bool rawSaved = false;
    bool wavSaved = false;
    // What to tell the user, in order.
    QStringList messages;
};

SaveOutcome SaveTestRecording(const int16_t* samples, int32_t count);

}  // namespace wave

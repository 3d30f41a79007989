#pragma once
// Small synthesiser for the sounds: notes with a soft envelope, noise, sequences.
// Signals are float in [-1, 1] at a given sample rate; ToPcm converts at the end.
#include <cstdint>
#include <vector>

namespace kit {

constexpr int kSoundRate = 22050;

using Signal = std::vector<float>;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int midiNote);

// A tone of a few harmonics (amplitudes of harmonics 1, 2, 3...) with attack and release ramps.
Signal Tone(double frequency, double seconds, const std::vector<float>& harmonics = {1.0f},
            double attack = 0.01, double release = 0.05, int rate = kSoundRate);
// White noise shaped by an exponential decay (drums, puffs); decay 0 keeps it flat.
Signal Noise(double seconds, double decayPerSecond, unsigned seed = 1, int rate = kSoundRate);
Signal Silence(double seconds, int rate = kSoundRate);

// b appended to a; b mixed into a from sample `offset` (a grows when needed).
void Append(Signal& a, const Signal& b);
void MixInto(Signal& a, const Signal& b, std::size_t offset, float gain = 1.0f);
// Scale so the loudest sample reaches peak (0 < peak <= 1).
void Normalise(Signal& signal, float peak = 0.8f);

std::vector<std::int16_t> ToPcm(const Signal& signal);

}  // namespace kit

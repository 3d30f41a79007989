#pragma once
// Small synthesiser for the sounds: notes with a soft envelope, noise, sequences.
// Signals are float in [-1, 1] at a given sample rate; ToPcm converts at the end.
#include <cstdint>
#include <functional>
#include <vector>

namespace kit {

// The sound output plays every file at 24000 samples per second whatever its
// header says, so the sounds are made at that rate.
constexpr int kSoundRate = 24000;

using Signal = std::vector<float>;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int midiNote);

// A tone of a few harmonics (amplitudes of harmonics 1, 2, 3...) with attack and release ramps.
Signal Tone(double frequency, double seconds, const std::vector<float>& harmonics = {1.0f},
            double attack = 0.01, double release = 0.05, int rate = kSoundRate);
// A tone whose frequency follows frequencyAt(seconds since start): glides,
// vibrato, engines that rev. Same harmonics and ramps as Tone.
Signal Glide(const std::function<double(double)>& frequencyAt, double seconds,
             const std::vector<float>& harmonics = {1.0f}, double attack = 0.01,
             double release = 0.05, int rate = kSoundRate);
// White noise shaped by an exponential decay (drums, puffs); decay 0 keeps it flat.
Signal Noise(double seconds, double decayPerSecond, unsigned seed = 1, int rate = kSoundRate);
Signal Silence(double seconds, int rate = kSoundRate);

// b appended to a; b mixed into a from sample `offset` (a grows when needed).
void Append(Signal& a, const Signal& b);
void MixInto(Signal& a, const Signal& b, std::size_t offset, float gain = 1.0f);
// Scale so the loudest sample reaches peak (0 < peak <= 1).
void Normalise(Signal& signal, float peak = 0.8f);
// One-pole low-pass: softens noise into a whoosh or a rumble.
void LowPass(Signal& signal, double cutoffHz, int rate = kSoundRate);
// Loudness pulsing at pulseHz between 1 - depth and 1 (engines chugging).
void Pulse(Signal& signal, double pulseHz, double depth, int rate = kSoundRate);

std::vector<std::int16_t> ToPcm(const Signal& signal);

}  // namespace kit

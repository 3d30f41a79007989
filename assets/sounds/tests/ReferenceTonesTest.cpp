// The 36 tones of the control-sound keyboard and the boat, read back from the
// stage: each file's mean pitch lies within 0.1 cent of its key's note, the
// note rounds to the frequency the dialog shows for the key, and no file
// clicks at its ends or clips.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "Generator.h"

namespace {
namespace fs = std::filesystem;

constexpr double kRate = 24000.0;  // the sound output plays every file at this rate
// The white keys C3 ... F5: semitones above C3 and the frequencies the
// control-sound dialog shows for them.
constexpr int kSteps[18] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24, 26, 28, 29};
constexpr int kShownHz[18] = {131, 147, 165, 175, 196, 220, 247, 262, 294,
                              330, 349, 392, 440, 494, 523, 587, 659, 698};
// The sung notes' vibrato: their mean pitch is taken over whole cycles of it.
constexpr double kVibratoHz = 5.5;

fs::path StageDir() {
    const char* stage = std::getenv("ORVENA_STAGE_DIR");
    return (stage && *stage) ? fs::path(stage) : fs::path(ORVENA_BUILD_STAGE_DIR);
}

std::vector<double> ReadWav(const std::string& path) {
    std::ifstream in(kit::Generator::FilePath(StageDir(), path), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<double> samples;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<uint8_t>(bytes[i]);
        const auto high = static_cast<uint8_t>(bytes[i + 1]);
        samples.push_back(static_cast<int16_t>(low | (high << 8)));
    }
    return samples;
}

double NoteHz(int key) { return 440.0 * std::pow(2.0, (48 + kSteps[key] - 69) / 12.0); }

// Mean frequency between two moments: the signal is shifted down by the
// note, smoothed over ten of its periods (which removes the harmonics and the
// mirror image), and the phase that is left advances by the difference.
double MeanPitch(const std::vector<double>& x, double noteHz, double from, double to) {
    const std::size_t length = static_cast<std::size_t>(std::lround(10.0 * kRate / noteHz));
    const auto first = static_cast<std::size_t>(from * kRate);
    const auto last = static_cast<std::size_t>(to * kRate);
    std::vector<std::complex<double>> shifted(x.size());
    for (std::size_t n = 0; n < x.size(); ++n)
        shifted[n] = x[n] * std::polar(1.0, -2.0 * std::numbers::pi * noteHz * n / kRate);
    std::complex<double> sum = 0.0;
    for (std::size_t n = first; n < first + length; ++n) sum += shifted[n];
    double phase = std::arg(sum);
    const double startPhase = phase;
    for (std::size_t n = first + length; n < last + length; ++n) {
        sum += shifted[n] - shifted[n - length];
        double step = std::arg(sum) - std::remainder(phase, 2.0 * std::numbers::pi);
        step = std::remainder(step, 2.0 * std::numbers::pi);
        phase += step;
    }
    const double seconds = static_cast<double>(last - first) / kRate;
    return noteHz + (phase - startPhase) / (2.0 * std::numbers::pi * seconds);
}

double Cents(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

struct Tone {
    std::string path;
    int key;
    bool sung;
};

std::vector<Tone> AllTones() {
    std::vector<Tone> tones;
    for (int key = 0; key < 18; ++key) {
        char name[32];
        std::snprintf(name, sizeof name, "SOUNDS\\Boat\\%02d-s.wav", key + 1);
        tones.push_back({name, key, false});
        std::snprintf(name, sizeof name, "SOUNDS\\Boat\\%02d.wav", key + 1);
        tones.push_back({name, key, true});
    }
    return tones;
}

TEST(ReferenceTonesTest, EachFileSoundsItsKeysNote) {
    for (const Tone& tone : AllTones()) {
        const std::vector<double> x = ReadWav(tone.path);
        ASSERT_GT(x.size(), kRate) << tone.path;
        const double note = NoteHz(tone.key);
        EXPECT_EQ(std::lround(note), kShownHz[tone.key]) << tone.path;
        // Keyboard tones: the held part before the fade. Sung notes: whole
        // vibrato cycles once the vibrato has grown in.
        const double from = tone.sung ? 0.5 : 0.05;
        const double to = tone.sung ? from + 9 / kVibratoHz : 0.85;
        const double mean = MeanPitch(x, note, from, to);
        EXPECT_NEAR(Cents(mean, note), 0.0, 0.1) << tone.path << ": " << mean << " Hz";
    }
}

TEST(ReferenceTonesTest, NoClickAtEitherEndAndNoClipping) {
    for (const Tone& tone : AllTones()) {
        const std::vector<double> x = ReadWav(tone.path);
        ASSERT_FALSE(x.empty()) << tone.path;
        double peak = 0.0;
        for (double v : x) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 32000.0) << tone.path << " clips";
        EXPECT_GT(peak, 8000.0) << tone.path << " is too quiet to hear";
        // The first and last millisecond stay far below the note's peak.
        const std::size_t edge = static_cast<std::size_t>(0.001 * kRate);
        double ends = 0.0;
        for (std::size_t i = 0; i < edge; ++i)
            ends = std::max({ends, std::abs(x[i]), std::abs(x[x.size() - 1 - i])});
        EXPECT_LT(ends, 0.25 * peak) << tone.path << " starts or ends with a click";
        EXPECT_LT(std::abs(x.front()), 0.01 * peak) << tone.path;
        EXPECT_LT(std::abs(x.back()), 0.01 * peak) << tone.path;
    }
}

}  // namespace

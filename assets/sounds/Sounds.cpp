// The sounds: the 18 reference tones of the control-sound keyboard and the boat's
// model sounds, the vehicles' reward sounds, the drum roll and the nesting dolls'
// reward jingles.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "kit/AssetRegistry.h"
#include "kit/Synth.h"

namespace {

// The white keys C3 ... F5, as semitones above C3.
constexpr int kKeySteps[18] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24, 26, 28, 29};
constexpr int kC3 = 48;

// A sung "a": strong low harmonics, a little vibrato after the onset.
kit::Signal SungNote(int midiNote, double seconds) {
    const double base = kit::NoteFrequency(midiNote);
    kit::Signal note = kit::Glide(
        [base](double t) {
            const double depth = std::min(1.0, t / 0.4) * 0.012;  // vibrato grows in
            return base * (1.0 + depth * std::sin(2.0 * std::numbers::pi * 5.5 * t));
        },
        seconds, {1.0f, 0.7f, 0.45f, 0.3f, 0.12f, 0.08f}, 0.06, 0.25);
    kit::Normalise(note, 0.7f);
    return note;
}

// A clear piano-like tone for the keyboard: quick attack, slow fade.
kit::Signal KeyTone(int midiNote) {
    kit::Signal tone =
        kit::Tone(kit::NoteFrequency(midiNote), 1.2, {1.0f, 0.4f, 0.2f, 0.1f}, 0.005, 0.3);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] *= static_cast<float>(std::exp(-2.2 * i / kit::kSoundRate));
    }
    kit::Normalise(tone, 0.75f);
    return tone;
}

kit::Signal Arpeggio(const std::vector<int>& notes, double step, double last) {
    kit::Signal out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double length = i + 1 == notes.size() ? last : step * 1.6;
        kit::MixInto(out,
                     kit::Tone(kit::NoteFrequency(notes[i]), length, {1.0f, 0.3f, 0.15f}, 0.005,
                               length * 0.6),
                     static_cast<std::size_t>(i * step * kit::kSoundRate));
    }
    kit::Normalise(out, 0.75f);
    return out;
}

kit::Signal Engine(double fromHz, double toHz, double seconds, double chugHz, float roughness) {
    kit::Signal engine = kit::Glide(
        [=](double t) { return fromHz + (toHz - fromHz) * std::min(1.0, t / (seconds * 0.7)); },
        seconds, {1.0f, 0.8f, 0.6f, 0.5f, 0.3f, 0.2f}, 0.15, 0.4);
    kit::Signal rumble = kit::Noise(seconds, 0.0, 7);
    kit::LowPass(rumble, 500);
    kit::MixInto(engine, rumble, 0, roughness);
    kit::Pulse(engine, chugHz, 0.5);
    kit::Normalise(engine, 0.75f);
    return engine;
}

kit::Signal Jet() {
    kit::Signal whoosh = kit::Noise(2.2, 0.0, 3);
    kit::LowPass(whoosh, 1800);
    for (std::size_t i = 0; i < whoosh.size(); ++i) {
        const double t = static_cast<double>(i) / kit::kSoundRate;
        whoosh[i] *= static_cast<float>(std::sin(std::numbers::pi * t / 2.2));  // passes by
    }
    kit::MixInto(whoosh,
                 kit::Glide([](double t) { return 320.0 - 60.0 * t; }, 2.2, {1.0f, 0.5f}, 0.4, 0.8),
                 0, 0.25f);
    kit::Normalise(whoosh, 0.75f);
    return whoosh;
}

kit::Signal Horn() {
    kit::Signal out = Engine(60, 75, 2.0, 9, 0.6f);
    for (const double at : {0.35, 0.85}) {
        kit::Signal honk =
            kit::Tone(kit::NoteFrequency(62), 0.35, {1.0f, 0.6f, 0.5f, 0.3f}, 0.01, 0.05);
        kit::MixInto(honk, kit::Tone(kit::NoteFrequency(66), 0.35, {1.0f, 0.6f, 0.5f}, 0.01, 0.05),
                     0);
        kit::MixInto(out, honk, static_cast<std::size_t>(at * kit::kSoundRate), 0.6f);
    }
    kit::Normalise(out, 0.75f);
    return out;
}

kit::Signal DrumRoll() {
    kit::Signal out;
    // Strokes closer and closer together, getting louder, then a crash.
    double at = 0.0;
    int stroke = 0;
    while (at < 1.4) {
        kit::Signal hit = kit::Noise(0.08, 40.0, 11 + stroke);
        kit::LowPass(hit, 2500);
        kit::MixInto(hit, kit::Tone(180.0, 0.08, {1.0f}, 0.001, 0.06), 0, 0.6f);
        kit::MixInto(out, hit, static_cast<std::size_t>(at * kit::kSoundRate),
                     static_cast<float>(0.35 + 0.45 * at / 1.4));
        at += std::max(0.045, 0.12 - 0.05 * at);
        ++stroke;
    }
    kit::Signal boom = kit::Tone(70.0, 0.6, {1.0f, 0.3f}, 0.002, 0.5);
    kit::Signal crash = kit::Noise(1.2, 3.0, 99);
    kit::MixInto(out, boom, static_cast<std::size_t>(1.45 * kit::kSoundRate), 1.0f);
    kit::MixInto(out, crash, static_cast<std::size_t>(1.45 * kit::kSoundRate), 0.5f);
    kit::Normalise(out, 0.8f);
    return out;
}

// Soft start and end, so a sound that begins with noise does not click.
void Fade(kit::Signal& signal, double seconds = 0.01) {
    const std::size_t ramp = std::min(signal.size() / 2, std::size_t(seconds * kit::kSoundRate));
    for (std::size_t i = 0; i < ramp; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(ramp);
        signal[i] *= g;
        signal[signal.size() - 1 - i] *= g;
    }
}

// A vehicle's reward: its engine, then a short cheerful tune of its own.
kit::Signal VehicleReward(kit::Signal engine, const std::vector<int>& tune) {
    Fade(engine, 0.02);
    kit::Signal out = engine;
    kit::MixInto(out, Arpeggio(tune, 0.12, 0.45), static_cast<std::size_t>(engine.size() * 0.72),
                 0.9f);
    kit::Normalise(out, 0.75f);
    Fade(out);
    return out;
}

std::string Numbered(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

}  // namespace

ORVENA_ASSETS(sounds) {
    for (int key = 0; key < 18; ++key) {
        const int note = kC3 + kKeySteps[key];
        registry.AddSound(Numbered("SOUNDS\\Boat\\%02d-s.wav", key + 1),
                          [note] { return KeyTone(note); });
        registry.AddSound(Numbered("SOUNDS\\Boat\\%02d.wav", key + 1),
                          [note] { return SungNote(note, 2.5); });
    }
    // The vehicles' rewards: each its engine and a tune of its own.
    registry.AddSound("SOUNDS\\Cars0.wav", [] {
        return VehicleReward(Jet(), {74, 78, 81, 86});
    });  // plane
    registry.AddSound("SOUNDS\\Cars1.wav", [] {
        return VehicleReward(Engine(90, 190, 1.6, 24, 0.5f), {79, 79, 84});  // motorbike
    });
    registry.AddSound("SOUNDS\\Cars2.wav", [] {
        return VehicleReward(Engine(45, 60, 1.8, 6, 0.8f), {60, 64, 67, 72});  // tractor
    });
    registry.AddSound("SOUNDS\\Cars3.wav", [] {
        return VehicleReward(Horn(), {65, 69, 72, 77});
    });  // old car
    registry.AddSound("SOUNDS\\Cars4.wav", [] {
        return VehicleReward(Engine(80, 320, 1.6, 40, 0.3f), {76, 80, 83, 88});  // sports car
    });
    registry.AddSound("SOUNDS\\Drums.wav", [] {
        kit::Signal roll = DrumRoll();
        Fade(roll, 0.003);
        return roll;
    });
    // Six cheerful endings, each its own tune.
    const std::vector<std::vector<int>> tunes = {
        {72, 76, 79, 84},     {67, 72, 76, 79, 84},     {74, 78, 81, 86},
        {72, 74, 76, 77, 79}, {79, 76, 72, 76, 79, 84}, {69, 73, 76, 81},
    };
    for (std::size_t i = 0; i < tunes.size(); ++i) {
        const std::vector<int> tune = tunes[i];
        registry.AddSound(Numbered("SOUNDS\\M%d.wav", static_cast<int>(i) + 1),
                          [tune] { return Arpeggio(tune, 0.14, 0.7); });
    }
}

// A spoken-like phrase of three syllables, the middle one stressed: louder,
// longer and rising. The help pictures of the word-trace exercises play it,
// and a teacher can show those exercises with it (ORVENA_UNIT=wav:...).
#include <cmath>

#include "kit/AssetRegistry.h"
#include "kit/Synth.h"

namespace {

struct Syllable {
    double fromHz, toHz, seconds;
    float gain;
};

constexpr Syllable kPhrase[] = {
    {240, 250, 0.35, 0.04f}, {280, 380, 0.6, 1.0f}, {300, 210, 0.45, 0.025f}};
constexpr double kGapSeconds = 0.18;

kit::Signal SpokenPhrase() {
    kit::Signal phrase = kit::Silence(0.2);
    for (const Syllable& s : kPhrase) {
        kit::Signal voiced =
            kit::Glide([s](double t) { return s.fromHz + (s.toHz - s.fromHz) * t / s.seconds; },
                       s.seconds, {1.0f, 0.7f, 0.5f, 0.3f, 0.2f, 0.1f}, 0.04, 0.12);
        for (float& v : voiced) v *= s.gain;
        kit::Append(phrase, voiced);
        kit::Append(phrase, kit::Silence(kGapSeconds));
    }
    kit::Normalise(phrase, 0.3f);
    return phrase;
}

}  // namespace

ORVENA_ASSETS(help_phrase) { registry.AddSound("help\\demo\\phrase.wav", SpokenPhrase); }

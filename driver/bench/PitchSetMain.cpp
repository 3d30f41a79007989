// pitch_set: makes the files of the degraded pitch set.
//   pitch_set voice base_hz seed out.wav truth.txt   a glottal voice and its pitch
//   pitch_set degrade condition seed in.wav out.wav  a voice under a room's condition
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PitchSet.h"
#include "platform/usblink/WavSource.h"

namespace {

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(pitchset::kSetRate);
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    const auto count = static_cast<sf_count_t>(samples.size());
    const bool written = sf_write_short(file, samples.data(), count) == count;
    // sf_close stands first so that the file is closed even after a short write; a failure in
    // either step makes the result false.
    return sf_close(file) == 0 && written;
}

bool WriteListing(const std::string& path, const pitchset::Listing& listing) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) return false;
    for (const auto& frame : listing) std::fprintf(out, "%.5f %.3f\n", frame.time, frame.hz);
    // Lines may still sit in the buffer until fclose, so its result decides whether the listing
    // counts as written.
    return std::fclose(out) == 0;
}

int Usage() {
    std::fprintf(stderr,
                 "Использование: pitch_set voice основной_тон_Гц зерно голос.wav высоты.txt\n"
                 "               pitch_set degrade условие зерно вход.wav выход.wav\n"
                 "Условия: clean pink20 pink10 pink5 reverb hum clipped quiet\n");
    // Bad usage exits with 2, while Fail returns 1 for a file that could not be read or written.
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

int MakeVoice(char** argv) {
    const auto voice = pitchset::GlottalVoice(
        std::atof(argv[2]), static_cast<unsigned>(std::atoi(argv[3])), pitchset::kSetRate);
    // The Clean condition brings the voice to the set's level and adds the floor without changing
    // its length or timing, so the truth still fits. The noise seed is fixed at 0; the seed on the
    // command line shapes the voice alone.
    const auto samples =
        pitchset::Degrade(voice.samples, pitchset::Condition::Clean, 0, pitchset::kSetRate);
    if (!WriteWav(argv[4], samples)) return Fail(std::string("Не удалось записать ") + argv[4]);
    if (!WriteListing(argv[5], voice.truth))
        return Fail(std::string("Не удалось записать ") + argv[5]);
    return 0;
}

int DegradeFile(char** argv) {
    const auto condition = pitchset::ConditionNamed(argv[2]);
    // Checked before the input is loaded, so a mistyped condition gets the usage text rather than
    // a file error.
    if (!condition) return Usage();
    std::string error;
    const auto samples = usblink::LoadAudioFile(argv[4], pitchset::kSetRate, &error);
    if (!samples) return Fail(error);
    std::vector<double> voice(samples->size());
    // Brings the samples to the scale where 1 is full. Degrade resets the peak first, so the level
    // of the input file does not carry through.
    for (size_t n = 0; n < voice.size(); ++n) voice[n] = (*samples)[n] / 32768.0;
    const auto degraded =
        pitchset::Degrade(std::move(voice), *condition, static_cast<unsigned>(std::atoi(argv[3])),
                          pitchset::kSetRate);
    if (!WriteWav(argv[5], degraded)) return Fail(std::string("Не удалось записать ") + argv[5]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Both commands take four arguments after their name, so this one check covers argv[2] to
    // argv[5] for either.
    if (argc != 6) return Usage();
    const std::string command = argv[1];
    if (command == "voice") return MakeVoice(argv);
    if (command == "degrade") return DegradeFile(argv);
    return Usage();
}

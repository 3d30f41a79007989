// Generators, scripts, audio files and the capture resampler.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "CaptureResampler.h"
#include "ScriptSource.h"
#include "SignalMath.h"
#include "SignalScript.h"
#include "SignalSources.h"
#include "UnitStream.h"
#include "WavSource.h"

namespace {

using namespace usblink;

// A short pull is recorded as a failure but does not stop the test; the part not written stays
// zero. Some callers ask for more than the script or file lasts, so a source has to fill the whole
// count after its sound has ended.
std::vector<int16_t> PullSamples(SignalSource& source, size_t count) {
    std::vector<int16_t> samples(count);
    EXPECT_EQ(source.Pull(samples.data(), count), count);
    return samples;
}

// Uses EXPECT because ASSERT needs a function that returns void; after a refused text the caller
// goes on with an empty script.
SignalScript MustParse(const std::string& text) {
    std::string error;
    auto script = ParseSignalScript(text, &error);
    EXPECT_TRUE(script) << text << ": " << error;
    return script.value_or(SignalScript{});
}

TEST(SignalScriptParse, SegmentsWithTheirWords) {
    // Mixes the accepted spellings, among them the UTF-8 minus sign U+2212 and a newline between
    // words. The literal is split after \x92 because a hex escape takes every hex digit that
    // follows and would swallow the 20.
    const auto script = MustParse(
        "silence 0.5 s; noise \xE2\x88\x92"
        "20 dB 2 s\n tone 300Hz -10dB 250 ms harmonics 3;"
        " sweep 200-800 Hz 2 s; sweep 100 Hz 400 Hz; loop");
    // Six statements give five segments, since loop only sets a flag. ASSERT stops a wrong count
    // before the indexing below.
    ASSERT_EQ(script.segments.size(), 5u);
    EXPECT_TRUE(script.loop);
    EXPECT_EQ(script.segments[0], (SignalSegment{SignalKind::Silence, 0, 0, -10.0, 0, 0.5}));
    EXPECT_EQ(script.segments[1], (SignalSegment{SignalKind::Noise, 0, 0, -20.0, 0, 2.0}));
    EXPECT_EQ(script.segments[2], (SignalSegment{SignalKind::Tone, 300, 0, -10.0, 3, 0.25}));
    EXPECT_EQ(script.segments[3], (SignalSegment{SignalKind::Sweep, 200, 800, -10.0, 0, 2.0}));
    EXPECT_EQ(script.segments[4],
              (SignalSegment{SignalKind::Sweep, 100, 400, -10.0, 0, std::nullopt}));
}

TEST(SignalScriptParse, VowelsByLatinOrCyrillicLetter) {
    // The bytes D1 83 are the Cyrillic letter у in UTF-8 and must select U. The first vowel names
    // no letter and comes out as A.
    const auto script = MustParse("vowel 150 Hz -12 dB 1 s; vowel 220 \xD1\x83; vowel 180 i");
    ASSERT_EQ(script.segments.size(), 3u);
    EXPECT_EQ(script.segments[0],
              (SignalSegment{SignalKind::Vowel, 150, 0, -12.0, 0, 1.0, VowelSound::A}));
    EXPECT_EQ(script.segments[1].vowel, VowelSound::U);
    EXPECT_EQ(script.segments[2].vowel, VowelSound::I);
    std::string error;
    EXPECT_FALSE(ParseSignalScript("vowel a", &error));
    EXPECT_FALSE(ParseSignalScript("tone 300 a", &error));
}

TEST(SignalScriptParse, MistakesAreRefusedWithAMessage) {
    for (const char* text :
         {"", " ; ", "buzz 3 s", "tone", "tone 300 400 Hz", "sweep 300 Hz", "noise 300 Hz",
          "tone 20000 Hz", "tone 300 Hz 0 s", "tone 300 Hz 10 dB", "tone 300 Hz -10 parsecs",
          "tone 300 Hz harmonics x", "loop; tone 300", "tone 300 Hz fast",
          // Values whose cost or memory would run away, or that are plain slips.
          "vowel 1 Hz", "vowel 0.5 Hz", "vowel 1e-9 Hz", "vowel 5000 Hz a", "tone 1e-9 Hz",
          "tone nan Hz", "sweep 0.001-300 Hz", "tone 300 Hz 1e-9 s", "tone 300 Hz 1e9 s",
          "tone 300 Hz inf s", "tone 300 Hz -1e9 dB", "tone 300 Hz -inf dB",
          "tone 300 Hz harmonics 33", "tone 300 Hz harmonics 100000000000"}) {
        std::string error;
        EXPECT_FALSE(ParseSignalScript(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SignalScriptParse, ValuesAtTheEdgesOfTheirRangesAreAccepted) {
    // 32 harmonics pass where the test above has 33 refused, and 11700 Hz stays below half the
    // unit rate, 23437.5 / 2 = 11718.75 Hz. MustParse does the checking, so its result is dropped.
    for (const char* text : {"vowel 50 Hz a 1 ms", "vowel 2000 Hz", "tone 20 Hz -120 dB 3600 s",
                             "sweep 20-11700 Hz 6 dB harmonics 32"})
        MustParse(text);
}

struct LevelCase {
    const char* script;
    double frequency;  // 0: none to check
    double meanAbsDb;  // the driver's loudness of it
};

TEST(SignalGenerators, LevelsAndFrequenciesReadAsWritten) {
    // Gaussian noise of a sine's RMS has sqrt(pi)/2 of the sine's mean absolute value.
    const double noiseDb = -20 + 20 * std::log10(std::sqrt(std::numbers::pi) / 2);
    // MeanAbsLevelDb in effect reads a sine's peak: at full scale the mean absolute value is 32767
    // * 2 / pi = 20860, close to the 20800 reference, so it reads about 0 dB. Noise at -20 dB is
    // expected 1.05 dB lower, at -21.05. Silence meets the 1e-9 floor and reads 20 * -9 = -180.
    const LevelCase cases[] = {
        {"tone 300 Hz -10 dB", 300, -10.0},
        {"tone 1000 Hz 0 dB", 1000, 0.0},
        {"tone 150 Hz -30 dB", 150, -30.0},
        {"noise -20 dB", 0, noiseDb},
        {"silence", 0, -180.0},
    };
    for (const auto& c : cases) {
        ScriptSource source(MustParse(c.script));
        const auto samples = PullSamples(source, 23437 * 2);
        EXPECT_NEAR(MeanAbsLevelDb(samples, 0, samples.size()), c.meanAbsDb, 0.2) << c.script;
        if (c.frequency > 0) {
            EXPECT_NEAR(ZeroCrossingFrequency(samples, kUnitSampleRate), c.frequency, 0.05)
                << c.script;
        }
    }
}

TEST(SignalGenerators, HarmonicToneKeepsItsRmsAndFundamental) {
    ScriptSource plain(MustParse("tone 200 Hz -10 dB"));
    ScriptSource rich(MustParse("tone 200 Hz -10 dB harmonics 5"));
    const auto a = PullSamples(plain, 23437), b = PullSamples(rich, 23437);
    // The level holds for the whole sound, however many harmonics share it. Five partials at 1/k
    // without scaling would have sqrt(1 + 1/4 + 1/9 + 1/16 + 1/25) = 1.21 times the plain tone's
    // RMS and fail here.
    EXPECT_NEAR(RmsOf(b, 0, b.size()) / RmsOf(a, 0, a.size()), 1.0, 0.01);
    // Sum of 1/k sin(k x) still crosses zero once upward per period.
    EXPECT_NEAR(ZeroCrossingFrequency(b, kUnitSampleRate), 200, 0.5);
}

TEST(SignalGenerators, VowelsHaveTheLevelAsRmsAndTheirFormantsShape) {
    // RMS of a sine whose peak is 10 dB below full scale: 32767 * 0.3162 = 10362, divided by
    // sqrt(2), is about 7327.
    const double targetRms = 32767 * std::pow(10.0, -10 / 20.0) / std::numbers::sqrt2;
    ScriptSource a(MustParse("vowel 150 Hz a -10 dB")), u(MustParse("vowel 150 Hz u -10 dB"));
    const auto sa = PullSamples(a, 23437), su = PullSamples(u, 23437);
    EXPECT_NEAR(RmsOf(sa, 0, sa.size()) / targetRms, 1.0, 0.01);
    EXPECT_NEAR(RmsOf(su, 0, su.size()) / targetRms, 1.0, 0.01);
    // "а" opens its first formant near 700 Hz, "у" keeps it near 320 Hz.
    EXPECT_GT(AmplitudeAt(sa, 750, kUnitSampleRate), 2 * AmplitudeAt(sa, 300, kUnitSampleRate));
    // 300 and 750 Hz are the second and fifth harmonics of the 150 Hz voice, so either vowel can
    // have energy exactly there and the formants decide which is stronger.
    EXPECT_GT(AmplitudeAt(su, 300, kUnitSampleRate), 2 * AmplitudeAt(su, 750, kUnitSampleRate));
}

TEST(SignalGenerators, SweepRisesFromItsFirstToItsLastFrequency) {
    ScriptSource source(MustParse("sweep 200-800 Hz -10 dB 2 s"));
    const auto samples = PullSamples(source, 46875);
    // A linear sweep climbs 60 Hz in a tenth of its length: 200 to 260 Hz averages 230, and 740 to
    // 800 averages 770. A sweep of constant ratio would average about 215 Hz at the start and miss
    // the tolerance.
    const size_t tenth = samples.size() / 10;
    EXPECT_NEAR(ZeroCrossingFrequency(samples, kUnitSampleRate, 0, tenth), 230, 10);
    EXPECT_NEAR(ZeroCrossingFrequency(samples, kUnitSampleRate, samples.size() - tenth), 770, 10);
}

TEST(ScriptSourcePlay, SegmentsFollowEachOtherThenSilenceOrLoop) {
    // 0.1 s = 2343.75 samples: segments round to whole samples.
    for (const bool loop : {false, true}) {
        ScriptSource source(MustParse(std::string("silence 0.1 s; tone 1000 Hz -10 dB 0.1 s") +
                                      (loop ? "; loop" : "")));
        // Four spans of 2344 samples, 2343.75 rounded up: silence and tone, then the same pair
        // again with loop or two spans of silence without.
        const auto s = PullSamples(source, 2344 * 4);
        // Exact equality works because an all-zero span hits the measure's floor. One stray sample
        // of size 1 gives 1 / 2344 / 20800 = 2e-8, above 1e-9, so a tone that starts early fails
        // here.
        EXPECT_EQ(MeanAbsLevelDb(s, 0, 2344), -180.0);
        EXPECT_NEAR(MeanAbsLevelDb(s, 2344, 4688), -10.0, 0.3);
        EXPECT_EQ(MeanAbsLevelDb(s, 4688, 7032), -180.0);
        const double third = MeanAbsLevelDb(s, 7032, 9376);
        EXPECT_NEAR(third, loop ? -10.0 : -180.0, 0.3) << loop;
    }
}

class AudioFileTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path_); }

    // A 1 kHz sine at half scale, `seconds` long, the same on every channel.
    void WriteFile(int rate, int channels, double seconds) {
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(path_.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        const auto frames = static_cast<size_t>(rate * seconds);
        std::vector<float> data(frames * channels);
        for (size_t i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                data[i * channels + c] = 0.5f * std::sin(2 * std::numbers::pi * 1000 * i / rate);
        sf_writef_float(file, data.data(), frames);
        sf_close(file);
    }

    // The process id keeps test processes that run side by side from writing to each other's file.
    std::string path_ = (std::filesystem::temp_directory_path() /
                         ("audiofile-" + std::to_string(::getpid()) + ".wav"))
                            .string();
};

TEST_F(AudioFileTest, AnyRateAndChannelCountArrivesAtTheUnitRate) {
    // Covers rates above and below the unit's. A WAV header holds a whole-number rate, so the
    // 23437 file is still half a hertz off the target.
    for (const auto& [rate, channels] : {std::pair{44100, 2}, {48000, 1}, {8000, 1}, {23437, 2}}) {
        WriteFile(rate, channels, 1.0);
        std::string error;
        const auto samples = LoadAudioFile(path_, kUnitSampleRate, &error);
        ASSERT_TRUE(samples) << error;
        EXPECT_NEAR(double(samples->size()), kUnitSampleRate, 25) << rate;
        EXPECT_NEAR(ZeroCrossingFrequency(*samples, kUnitSampleRate, 500, samples->size() - 500),
                    1000.0, 0.5)
            << rate;
        // Half scale is 20 * log10(0.5) = -6.02 dB; two equal channels must not add up to 0 dB.
        EXPECT_NEAR(MeanAbsLevelDb(*samples, 500, samples->size() - 500), -6.02, 0.2) << rate;
    }
}

TEST_F(AudioFileTest, LoopedFileRepeatsAndAOnceFileFallsSilent) {
    WriteFile(23437, 1, 0.2);
    std::string error;
    for (const auto& [scheme, loops] :
         {std::pair{UnitScheme::Wav, true}, {UnitScheme::WavOnce, false}}) {
        auto source = MakeSignalSource({scheme, path_}, &error);
        ASSERT_NE(source, nullptr) << error;
        // One pass of the file is about 4688 samples, so this covers two. The window 200 to 4400
        // lies in the first pass and 5000 to 9000 in the second, both clear of the join.
        const auto s = PullSamples(*source, 4688 * 2);
        EXPECT_NEAR(MeanAbsLevelDb(s, 200, 4400), -6.0, 0.3);
        const double later = MeanAbsLevelDb(s, 5000, 9000);
        EXPECT_NEAR(later, loops ? -6.0 : -180.0, 0.3) << loops;
    }
}

TEST_F(AudioFileTest, MissingOrBrokenFilesAreReportedInRussian) {
    std::ofstream(path_) << "not a sound";
    const std::string folder = std::filesystem::temp_directory_path().string();
    // A canonical header that says the sound has no channel.
    const std::string noChannels = path_ + ".no-channels.wav";
    // The length is given because the header holds zero bytes, and a string built from the bare
    // literal would end at the first one.
    std::ofstream(noChannels, std::ios::binary) << std::string(
        "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\0\0\xc0\x5d\0\0"
        "\0\0\0\0\0\0\x10\0data\x08\0\0\0\0\0\0\0\0\0\0\0",
        52);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"/nonexistent/voice.wav", "файл не найден"},
        {path_, "формат файла не распознан"},
        {folder, "это папка, а не файл"},
        {noChannels, "неверный заголовок файла"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LoadAudioFile(c.path, kUnitSampleRate, &error));
        EXPECT_NE(error.find(c.path + ": " + c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find("error"), std::string::npos) << error;
    }
    // TearDown removes path_ alone, so this second file is removed here.
    std::filesystem::remove(noChannels);
    std::string error;
    EXPECT_EQ(MakeSignalSource({UnitScheme::Script, "/nonexistent/script.txt"}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

// The capture callback fed as a sound card would, in uneven buffers.
TEST(CaptureResamplerFeed, FakeDevicesGiveAnUnbrokenToneAtTheUnitRate) {
    for (const double rate : {48000.0, 44100.0}) {
        CaptureResampler resampler(rate);
        ASSERT_TRUE(resampler.Valid());
        // 480 and 441 frames are 10 ms at the two rates; 1, 97 and 1023 put the buffer joins at
        // uneven places.
        const size_t chunks[] = {480, 441, 1, 1023, 256, 97, 2048};
        const double amplitude = 0.5;
        std::vector<int16_t> out;
        size_t fed = 0;
        std::vector<float> buffer;
        for (int round = 0; fed < rate * 4; ++round) {
            const size_t frames = chunks[round % std::size(chunks)];
            buffer.resize(frames * 2);  // stereo, both channels alike
            // The phase counts from fed + i, so the sine runs on across buffers and the input
            // itself has no step at a join.
            for (size_t i = 0; i < frames; ++i)
                buffer[2 * i] = buffer[2 * i + 1] =
                    amplitude * std::sin(2 * std::numbers::pi * 1000 * (fed + i) / rate);
            resampler.OnCapture(buffer.data(), frames, 2);
            fed += frames;
            // Several buffers queue up between drains, at most 2048 + 480 + 441 = 2969 frames.
            // That is far below the ring's two seconds, so no frame may be dropped.
            if (round % 3 == 0) resampler.Drain(out);
        }
        resampler.Drain(out);
        EXPECT_EQ(resampler.DroppedFrames(), 0u);
        // All of it comes out, less the filter's delay.
        EXPECT_NEAR(double(out.size()), fed * kUnitSampleRate / rate, 1500) << rate;
        const size_t settle = 2000;
        EXPECT_NEAR(ZeroCrossingFrequency(out, kUnitSampleRate, settle, out.size()), 1000.0, 1.0)
            << rate;
        // A gap or a repeat at a buffer join shows as a step steeper than the sine allows.
        const double steepest = amplitude * 32768 * 2 * std::numbers::pi * 1000 / kUnitSampleRate;
        int worst = 0;
        for (size_t i = settle + 1; i < out.size(); ++i)
            worst = std::max(worst, std::abs(out[i] - out[i - 1]));
        EXPECT_LE(worst, steepest * 1.05) << rate;
        // Without a lower bound a silent or weakened output, whose steps are small, would pass the
        // check above.
        EXPECT_GE(worst, steepest * 0.9) << rate;
    }
}

// The microphone's gain scales what the unit streams; beyond full scale it clips.
TEST(CaptureResamplerFeed, TheGainScalesTheSamplesAndClipsAtFullScale) {
    // The expected peak is amplitude * gain * 32768, held at 32767: 0.01 * 10 gives 3277, while
    // 0.5 * 4 asks for 65536 and must stop at full scale, not wrap round.
    const struct {
        float amplitude;
        float gain;
        int expectedPeak;
    } cases[] = {{0.01f, 1.0f, 328}, {0.01f, 10.0f, 3277}, {0.2f, 0.5f, 3277}, {0.5f, 4.0f, 32767}};
    for (const auto& c : cases) {
        CaptureResampler resampler(48000);
        std::vector<float> buffer(48000);
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = c.amplitude * std::sin(2 * std::numbers::pi * 200 * i / 48000.0);
        resampler.OnCapture(buffer.data(), buffer.size(), 1, c.gain);
        std::vector<int16_t> out;
        resampler.Drain(out);
        ASSERT_GT(out.size(), 4000u);
        int peak = 0;
        for (size_t i = 2000; i < out.size(); ++i) peak = std::max(peak, std::abs(int(out[i])));
        EXPECT_NEAR(peak, c.expectedPeak, c.expectedPeak * 0.02 + 2)
            << c.amplitude << " x " << c.gain;
    }
}

// A device that captures faster than real time (an unpaced one, or a slow
// consumer) must not keep the consumer in Drain while frames keep coming.
TEST(CaptureResamplerFeed, ADrainTakesWhatWasQueuedWhenItBegan) {
    CaptureResampler resampler(48000);
    const std::vector<float> buffer(4096, 0.1f);
    std::atomic<bool> drained{false};
    std::thread device([&] {
        // Bounded, so that a consumer that never leaves still ends the test.
        for (int i = 0; i < 50000 && !drained; ++i)
            resampler.OnCapture(buffer.data(), buffer.size(), 1);
    });
    while (resampler.DroppedFrames() == 0) std::this_thread::yield();  // the ring is full
    std::vector<int16_t> out;
    // The device thread still feeds at full speed here, as drained is set after Drain returns. A
    // Drain that ran until the ring was empty could collect more than the bound below, 97024 *
    // 23437.5 / 48000 = 47375 samples plus 64.
    resampler.Drain(out);
    drained = true;
    // The thread holds the resampler, buffer and flag by reference, so it has to end before they
    // go out of scope.
    device.join();
    // At most the ring's two seconds and one chunk, resampled.
    EXPECT_LE(out.size(), size_t((48000 * 2 + 1024) * kUnitSampleRate / 48000) + 64);
}

TEST(CaptureResamplerFeed, AConsumerTwoSecondsBehindLosesFramesAndSaysSo) {
    CaptureResampler resampler(48000);
    std::vector<float> buffer(48000 * 3, 0.1f);
    resampler.OnCapture(buffer.data(), buffer.size(), 1);
    // 144000 frames go in at once and the ring holds 96000, so exactly 48000 are lost: a buffer
    // that does not fit is taken in part.
    EXPECT_EQ(resampler.DroppedFrames(), 48000u);
}

}  // namespace

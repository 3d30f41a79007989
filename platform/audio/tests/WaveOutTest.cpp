/*
 * Tests the outputs through OpenWaveOut: file outputs are played in real time and the WAV is then
 * read back and compared, the null output is checked for its timing state, and bad selections for
 * their error text. The file tests keep the output in an inner block, so that it is destroyed and
 * its file closed before reading.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <vector>

#include "platform/audio/WaveOut.h"

namespace audio {
namespace {

using namespace std::chrono_literals;

// What ReadWav takes from a file; a file shorter than a header leaves the zeros and no samples.
struct WavFile {
    uint32_t sampleRate = 0;
    uint16_t channels = 0;
    std::vector<int16_t> samples;
};

// Reads a little-endian number from its top byte down: C0 5D gives 0x5D, then 0x5DC0, which is
// 24000. The cast to uint8_t stops a negative char from filling the upper bits with ones.
uint32_t Le(const std::vector<char>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

WavFile ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    WavFile wav;
    if (bytes.size() < 44) return wav;
    wav.channels = static_cast<uint16_t>(Le(bytes, 22, 2));
    wav.sampleRate = Le(bytes, 24, 4);
    const uint32_t dataBytes = Le(bytes, 40, 4);
    // The header's data size must account for every byte after the 44 of the header.
    EXPECT_EQ(bytes.size(), 44 + dataBytes);
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        wav.samples.push_back(static_cast<int16_t>(Le(bytes, i, 2)));
    return wav;
}

// The process id keeps test processes running at the same time from sharing a file; the name
// separates tests within one process.
std::filesystem::path TempWav(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("orvena_") + name + "_" + std::to_string(getpid()) + ".wav");
}

TEST(WaveOutFile, OneSecondOfUnitSamplesPlaysInAbout0977Seconds) {
    const auto path = TempWav("recording");
    std::vector<int16_t> recording(23437);
    // The values climb from -11000 to 12436, so they fit 16 bits and none repeats: a lost, doubled
    // or swapped block would show in the comparison.
    std::iota(recording.begin(), recording.end(), int16_t{-11000});
    {
        auto out = OpenWaveOut("file:" + path.string(), WaveFormat{});
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(out->Play(recording.data(), recording.size()));
        ASSERT_TRUE(out->WaitUntilDone(10s));
        EXPECT_EQ(out->PlayedFrames(), recording.size());
    }
    const WavFile wav = ReadWav(path);
    EXPECT_EQ(wav.sampleRate, 24000u);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.samples, recording);
    // 23437 samples at 24000 Hz last 0.97654 seconds, within the 0.0005 allowed around 0.977.
    EXPECT_NEAR(static_cast<double>(wav.samples.size()) / wav.sampleRate, 0.977, 0.0005);
    std::filesystem::remove(path);
}

TEST(WaveOutFile, StopEndsThePlaybackAndTheNextOneFollowsInTheFile) {
    const auto path = TempWav("stopped");
    // Twenty seconds of sound, long enough that Stop comes well before the end.
    std::vector<int16_t> long_(24000 * 20, 7);
    const std::vector<int16_t> short_(5, -3);
    {
        auto out = OpenWaveOut("file:" + path.string(), WaveFormat{});
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(out->Play(long_.data(), long_.size()));
        EXPECT_FALSE(out->Play(short_.data(), short_.size()));  // one buffer at a time
        EXPECT_TRUE(out->Stop());
        EXPECT_FALSE(out->IsPlaying());
        // If the pacing thread still read the buffer after Stop, some of these 99s would reach the
        // file.
        std::fill(long_.begin(), long_.end(), 99);  // no longer read
        ASSERT_TRUE(out->Play(short_.data(), short_.size()));
        ASSERT_TRUE(out->WaitUntilDone(5s));
    }
    const WavFile wav = ReadWav(path);
    ASSERT_GE(wav.samples.size(), 5u);
    // Fewer samples than the long buffer holds proves that Stop cut it off, and the five short
    // ones must close the file.
    EXPECT_LT(wav.samples.size(), long_.size());
    EXPECT_EQ(std::count(wav.samples.begin(), wav.samples.end(), 99), 0);
    EXPECT_TRUE(std::equal(short_.begin(), short_.end(), wav.samples.end() - 5));
    std::filesystem::remove(path);
}

TEST(WaveOutNull, AcceptsAndDiscardsInRealTime) {
    auto out = OpenWaveOut("null", WaveFormat{});
    ASSERT_NE(out, nullptr);
    // 240 frames last 10 ms at 24000 Hz, far below the 5 second limit.
    const std::vector<int16_t> samples(240, 1);
    // An empty playback is refused and must not block the real one that follows.
    EXPECT_FALSE(out->Play(samples.data(), 0));
    ASSERT_TRUE(out->Play(samples.data(), samples.size()));
    ASSERT_TRUE(out->WaitUntilDone(5s));
    EXPECT_EQ(out->PlayedFrames(), samples.size());
    EXPECT_TRUE(out->Play(samples.data(), samples.size()));  // free again after the end
}

TEST(WaveOutSelection, UnknownOrUnwritableOutputsFailWithAReason) {
    // The first matches no known selection; the second has the file prefix but names a folder that
    // does not exist, and opening a file does not create one.
    for (const char* selection : {"speaker", "file:/nonexistent-folder/x.wav"}) {
        std::string error;
        EXPECT_EQ(OpenWaveOut(selection, WaveFormat{}, &error), nullptr) << selection;
        EXPECT_FALSE(error.empty()) << selection;
    }
}

// Whatever this machine has, the default device either opens or says why.
TEST(WaveOutSelection, DefaultDeviceOpensOrFailsCleanly) {
    std::string error;
    auto out = OpenWaveOut("portaudio", WaveFormat{}, &error);
    // A missing sound card is no failure here as long as a reason is given; when there is one,
    // Stop must succeed with nothing playing.
    if (!out)
        EXPECT_FALSE(error.empty());
    else
        EXPECT_TRUE(out->Stop());
}

}  // namespace
}  // namespace audio

/*
 * Checks how WAV files are read into a bounded buffer and how 16-bit samples are played. The
 * reading tests build small files byte by byte, with sizes that may disagree with the contents.
 * The playback tests set ORVENA_AUDIO before OpenSound, which picks a null output, a file that
 * cannot be created or a WAV file, and store the answer in the global soundReady themselves. The
 * last test joins the two halves by reading back what was played. Output, flag and environment are
 * shared by the process, so each playback test ends by resetting them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "host/HostState.h"
#include "host/SoundOutput.h"

namespace vox {
namespace {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side apart. Within one process the path is
// always the same, so two of these must not be alive at once: the first to go would delete the
// other's files.
class TempFolder {
public:
    TempFolder() : path_(fs::temp_directory_path() / ("orvena_sound_" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// Appends the low `size` bytes of the value, lowest first, as WAV files store numbers: 22050
// (0x5622) in four bytes becomes 22 56 00 00.
void Put(std::vector<char>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// A canonical header whose data size says claimedSamples, then the samples.
void WriteWav(const fs::path& path, const std::vector<int16_t>& samples, uint32_t claimedSamples) {
    std::vector<char> bytes;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // 36 is what follows this field before the samples: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's head. For the four-gigabyte claim the sum wraps round to 34, while
    // the data size itself is written as 0xFFFFFFFE.
    Put(bytes, 36 + claimedSamples * 2, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);
    Put(bytes, 1, 2);
    Put(bytes, 22050, 4);  // not looked at
    Put(bytes, 44100, 4);
    Put(bytes, 2, 2);
    Put(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    Put(bytes, claimedSamples * 2, 4);
    for (int16_t s : samples) Put(bytes, static_cast<uint16_t>(s), 2);
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(ReadWavFile, CountsTheSamplesWithinFileHeaderAndBuffer) {
    struct Case {
        const char* name;
        size_t present;
        uint32_t claimed;
        size_t capacity;
        int32_t expected;
    };
    // The expected count is the smallest of the three numbers: 3 samples present, 10 claimed and
    // room for 64 give 3.
    const Case cases[] = {
        {"five samples", 5, 5, 64, 5},
        {"header claims more than the buffer holds", 40, 40, 16, 16},
        {"header claims four gigabytes", 8, 0x7FFFFFFF, 8, 8},
        {"file shorter than its header claims", 3, 10, 64, 3},
        {"empty data chunk", 0, 0, 64, 0},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        // Values differ in size and sign (1000, -2000, 3000 and so on), so a skipped or shifted
        // sample shows up.
        std::vector<int16_t> samples(c.present);
        for (size_t i = 0; i < c.present; ++i)
            samples[i] = static_cast<int16_t>(1000 * (i + 1) * (i % 2 ? -1 : 1));
        const fs::path path = folder / "sound.wav";
        WriteWav(path, samples, c.claimed);
        constexpr int16_t kGuard = 0x5A5A;
        // Four extra guard values lie behind the capacity the reader is told of, so a small
        // overrun changes them instead of memory outside the vector.
        std::vector<int16_t> buffer(c.capacity + 4, kGuard);
        int32_t count = -1;
        ASSERT_TRUE(ReadWavFile(path.string(), buffer.data(), c.capacity, count)) << c.name;
        EXPECT_EQ(count, c.expected) << c.name;
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ(buffer[i], samples[i]) << c.name << " sample " << i;
        for (size_t i = c.capacity; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], kGuard) << c.name << ": written past the buffer at " << i;
    }
}

TEST(ReadWavFile, MissingFileLeavesTheCountAlone) {
    TempFolder folder;
    int16_t buffer[4] = {};
    int32_t count = 17;
    EXPECT_FALSE(ReadWavFile((folder / "none.wav").string(), buffer, 4, count));
    EXPECT_EQ(count, 17);
}

TEST(ReadWavFile, WindowsStylePathsAreResolved) {
    TempFolder folder;
    fs::create_directories(folder / "SOUNDS");
    WriteWav(folder / "SOUNDS" / "Bell.wav", {1, 2}, 2);
    // The path under test is relative, so the working folder is moved. The check that follows is
    // an EXPECT, not an ASSERT, so the old folder is restored even when reading fails and before
    // the temporary one is deleted.
    const fs::path previous = fs::current_path();
    fs::current_path(folder / "");
    int16_t buffer[4] = {};
    int32_t count = 0;
    EXPECT_TRUE(ReadWavFile("sounds\\bell.wav", buffer, 4, count));
    fs::current_path(previous);
    EXPECT_EQ(count, 2);
}

class SoundOutputTest : public testing::Test {
protected:
    // Runs after a failed assertion too, so the next test starts with the output closed and does
    // not play into this test's file.
    void TearDown() override {
        CloseSound();
        soundReady = false;
        setenv("ORVENA_AUDIO", "null", 1);
    }
    static void WaitForTheEnd() {
        // Gives up after 2000 waits of 5 ms, about ten seconds, so playback that never ends cannot
        // hang the test.
        for (int i = 0; i < 2000 && IsSoundPlaying(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

TEST_F(SoundOutputTest, PlaysOnlyWhenReadyAndOneBufferAtATime) {
    // One second of sound at 24000 samples a second, long enough to be still playing when the next
    // buffer is offered.
    const std::vector<int16_t> samples(24000, 100);
    soundReady = false;
    EXPECT_FALSE(PlaySamples(samples.data(), 10));  // not opened

    setenv("ORVENA_AUDIO", "null", 1);
    soundReady = OpenSound();
    ASSERT_TRUE(soundReady);
    EXPECT_FALSE(PlaySamples(samples.data(), 0));
    EXPECT_FALSE(IsSoundPlaying());
    ASSERT_TRUE(PlaySamples(samples.data(), static_cast<int32_t>(samples.size())));
    EXPECT_FALSE(PlaySamples(samples.data(), 10));  // still playing
    EXPECT_TRUE(StopSound());
    EXPECT_TRUE(PlaySamples(samples.data(), 10));
    EXPECT_TRUE(CloseSound());
    // A closed output refuses samples, and StopSound then answers false.
    EXPECT_FALSE(PlaySamples(samples.data(), 10));
    EXPECT_FALSE(StopSound());
}

TEST_F(SoundOutputTest, WithoutADeviceOpenFailsAndPlaybackIsRefused) {
    setenv("ORVENA_AUDIO", "file:/nonexistent-folder/out.wav", 1);
    soundReady = OpenSound();
    EXPECT_FALSE(soundReady);
    const int16_t samples[3] = {1, 2, 3};
    EXPECT_FALSE(PlaySamples(samples, 3));
    // Closing succeeds even though opening failed.
    EXPECT_TRUE(CloseSound());
}

TEST_F(SoundOutputTest, UnitRecordingIsWrittenAt24000SamplesPerSecond) {
    TempFolder folder;
    const fs::path out = folder / "played.wav";
    setenv("ORVENA_AUDIO", ("file:" + out.string()).c_str(), 1);
    soundReady = OpenSound();
    ASSERT_TRUE(soundReady);
    std::vector<int16_t> recording(23437);
    for (size_t i = 0; i < recording.size(); ++i)
        recording[i] = static_cast<int16_t>(i % 2000 - 1000);
    ASSERT_TRUE(PlaySamples(recording.data(), static_cast<int32_t>(recording.size())));
    WaitForTheEnd();
    CloseSound();

    // Larger than the recording, so that the count below is set by the file and not by the buffer.
    std::vector<int16_t> played(30000);
    int32_t count = 0;
    ASSERT_TRUE(ReadWavFile(out.string(), played.data(), played.size(), count));
    ASSERT_EQ(count, 23437);
    played.resize(count);
    EXPECT_EQ(played, recording);
    // The header's own words: 24000 samples a second, 48000 bytes a second,
    // and a data part of the recording's length (0.977 s).
    std::ifstream header(out, std::ios::binary);
    // Reads four bytes, lowest first. The offsets used below hold for a header whose data chunk
    // directly follows a 16-byte format chunk: 24 is the sample rate, 28 the bytes per second, 40
    // the size of the data.
    auto word = [&header](int offset) {
        unsigned char bytes[4];
        header.seekg(offset);
        header.read(reinterpret_cast<char*>(bytes), 4);
        return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    };
    const int sampleRate = word(24);
    EXPECT_EQ(sampleRate, kSoundSampleRate);
    EXPECT_EQ(word(28), 2 * kSoundSampleRate);
    // 23437 samples are 46874 bytes; halved and divided by 24000 they give 0.9765 s, just within
    // the tolerance.
    EXPECT_NEAR(word(40) / 2.0 / kSoundSampleRate, 0.977, 0.0005);
}

}  // namespace
}  // namespace vox

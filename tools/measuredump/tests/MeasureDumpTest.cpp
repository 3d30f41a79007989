/*
 * Runs the measuredump program through the shell and judges it by its exit status, its CSV and its
 * error text. One test writes a synthetic tone and counts rows and columns, another compares the
 * output for a kept recording with stored files, and the last feeds it something that is not
 * sound. MEASUREDUMP_PATH and MEASUREDUMP_DATA have to be defined by the build, and temporary
 * files go into a folder that is removed after each test.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace measuredump {
namespace {

namespace fs = std::filesystem;

class MeasureDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("measuredump_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A 16-bit file of a tone with harmonics (f0 Hz), channels identical.
    std::string WriteTone(const std::string& name, int rate, int channels, double seconds,
                          double f0) {
        const std::string path = (dir_ / name).string();
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr);
        const auto frames = static_cast<size_t>(rate * seconds);
        std::vector<float> data(frames * channels);
        for (size_t n = 0; n < frames; ++n) {
            double v = 0;
            for (int h = 1; h <= 4; ++h) {
                // The harmonics fall off as 1/h, so their sum stays below 1 + 1/2 + 1/3 + 1/4 =
                // 2.08; times 0.25 that is about 0.52, well inside full scale.
                v += std::sin(2 * std::numbers::pi * h * f0 * n / rate) / h;
            }
            for (int c = 0; c < channels; ++c) {
                data[n * channels + c] = static_cast<float>(0.25 * v);
            }
        }
        // The count is in frames, not single values; libsndfile takes channels floats for each and
        // converts them to 16 bits.
        sf_writef_float(file, data.data(), frames);
        sf_close(file);
        return path;
    }

    fs::path dir_;
};

TEST_F(MeasureDumpTest, ProgramPrintsOneRowPerBatch) {
    const std::string wav = WriteTone("tone.wav", 44100, 1, 1.0, 220.0);
    const std::string csv = (dir_ / "out.csv").string();
    ASSERT_EQ(
        std::system(
            (std::string(MEASUREDUMP_PATH) + " --spectrum '" + wav + "' > '" + csv + "'").c_str()),
        0);
    std::FILE* file = std::fopen(csv.c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> lines;
    // The buffer has to hold the longest line, since fgets would split a longer one in two and
    // upset the row count.
    char line[4096];
    while (std::fgets(line, sizeof line, file)) {
        lines.emplace_back(line);
    }
    std::fclose(file);
    // One second at 23437.5 samples per second is 18.3 batches of 1280, and the unfinished
    // nineteenth prints no row.
    ASSERT_EQ(lines.size(), 1u + 18u);  // header and 18 whole batches in a second
    EXPECT_EQ(lines[0].rfind("time_s,loudness_db,frequency_hz,f0_hz,bin0_db,", 0), 0u);
    const auto commas = [](const std::string& s) { return std::count(s.begin(), s.end(), ','); };
    // Four fixed columns have three commas and each of the 65 bins adds one. An empty f0_hz field
    // keeps its comma, so the count also holds for rows without F0.
    EXPECT_EQ(commas(lines[1]), 3 + 65);
    EXPECT_EQ(commas(lines[2]), commas(lines[0]));
    // Without a file name the program prints its usage and must not report success.
    EXPECT_NE(std::system((std::string(MEASUREDUMP_PATH) + " > /dev/null 2>&1").c_str()), 0);
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A short recorded voice (22050 Hz, a vowel on one channel, hiss on the
// other) against the program's output as it was before reading in blocks.
TEST_F(MeasureDumpTest, AKeptRecordingPrintsTheSameBytesAsBefore) {
    const std::string data = MEASUREDUMP_DATA;
    const struct {
        const char* options;
        const char* expected;
    } cases[] = {{"", "rule.csv"}, {"--spectrum", "spectrum.csv"}};
    for (const auto& c : cases) {
        const std::string csv = (dir_ / "out.csv").string();
        ASSERT_EQ(std::system((std::string(MEASUREDUMP_PATH) + " " + c.options + " '" + data +
                               "/voice-22050-stereo.wav' > '" + csv + "'")
                                  .c_str()),
                  0);
        const std::string expected = FileText(data + "/" + c.expected);
        // A reference that cannot be opened reads as an empty string, so this stops the test
        // before two empty texts could compare equal.
        ASSERT_FALSE(expected.empty());
        // Comparing inside EXPECT_TRUE keeps two whole CSV files out of the failure message.
        EXPECT_TRUE(FileText(csv) == expected) << c.expected;
    }
}

TEST_F(MeasureDumpTest, UnreadableFileIsAFailureWithAMessage) {
    const std::string text = (dir_ / "notes.wav").string();
    std::FILE* file = std::fopen(text.c_str(), "w");
    std::fputs("not a sound", file);
    std::fclose(file);
    const std::string err = (dir_ / "err.txt").string();
    const int status = std::system(
        (std::string(MEASUREDUMP_PATH) + " '" + text + "' > /dev/null 2> '" + err + "'").c_str());
    // std::system returns a wait status from which the exit code has to be extracted. The value 1
    // is distinct from the 2 of a wrong command line, and the message below tells which failure it
    // was.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::FILE* messages = std::fopen(err.c_str(), "r");
    ASSERT_NE(messages, nullptr);
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, messages), nullptr);
    std::fclose(messages);
    EXPECT_NE(std::string(line).find("Не удалось открыть звуковой файл"), std::string::npos);
}

}  // namespace
}  // namespace measuredump

// The block-wise read and analysis of a recording against the whole-file read
// it replaced: the same samples and the same rows, bit for bit, for files of
// several rates, channel counts, formats and lengths.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <soxr.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "driver/OfflineAnalyser.h"
#include "platform/usblink/AudioFileReader.h"
#include "platform/usblink/UnitStream.h"

namespace measuredump {
namespace {

namespace fs = std::filesystem;

// The earlier reader, kept here as the reference: the whole file at once,
// mixed, resampled in one call.
std::optional<std::vector<int16_t>> WholeFileRead(const std::string& path, double rate) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return std::nullopt;
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t frames = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    // The size comes from the frames really read, which may be fewer than the header promised; a
    // negative count is taken as none.
    std::vector<float> mono(static_cast<size_t>(std::max<sf_count_t>(frames, 0)));
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += interleaved[i * info.channels + c];
        // The channels are averaged rather than summed: 0.3 and 0.15 give 0.225, so adding
        // channels does not push the mix past full scale.
        mono[i] = sum / info.channels;
    }
    if (mono.empty()) return std::nullopt;
    // Room for the rounded-up length and 16 samples more. For example, 80000 frames at 16000 Hz
    // become 117187.5 at 23437.5 Hz, so the buffer holds 117188 + 16 = 117204.
    std::vector<float> resampled(
        static_cast<size_t>(std::ceil(mono.size() * rate / info.samplerate)) + 16);
    // Starts as the capacity; soxr replaces it with the number of samples it really wrote, and
    // only those are converted below.
    size_t produced = resampled.size();
    if (info.samplerate != rate) {
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        // soxr answers a null error on success, so a true condition here means that resampling
        // failed.
        if (soxr_oneshot(info.samplerate, rate, 1, mono.data(), mono.size(), nullptr,
                         resampled.data(), resampled.size(), &produced, &io, &quality, nullptr))
            return std::nullopt;
    } else {
        resampled = mono;
        produced = mono.size();
    }
    std::vector<int16_t> samples(produced);
    // Full scale 1.0 becomes 32768, one more than an int16_t can hold, so a plain cast would not
    // do.
    for (size_t i = 0; i < produced; ++i)
        samples[i] = usblink::ClipToSample(resampled[i] * 32768.0);
    return samples;
}

// Joins the delivered blocks into one vector, copying each inside the callback. The check is an
// EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
std::vector<int16_t> StreamedRead(const std::string& path, double rate) {
    std::vector<int16_t> samples;
    std::string error;
    EXPECT_TRUE(usblink::StreamAudioFile(
        path, rate,
        [&](const int16_t* block, size_t count) {
            samples.insert(samples.end(), block, block + count);
        },
        &error))
        << error;
    return samples;
}

// Every field of a row, as bytes, so that a difference in the last bit shows.
std::vector<unsigned char> RowBytes(const driver::MeasureRow& row) {
    // The fields are laid out as doubles instead of copying the struct, whose padding could differ
    // between equal rows. The size is four fixed fields plus the spectrum, 69 doubles for 65 bins.
    // Comparing bytes also tells 0.0 from -0.0 and lets identical NaNs match.
    std::vector<unsigned char> bytes(sizeof(double) * (4 + row.spectrum.size()));
    const double fields[] = {row.loudness, row.frequency, row.hasF0 ? 1.0 : 0.0, row.f0};
    std::memcpy(bytes.data(), fields, sizeof fields);
    std::memcpy(bytes.data() + sizeof fields, row.spectrum.data(),
                sizeof(double) * row.spectrum.size());
    return bytes;
}

using Rows = std::vector<std::vector<unsigned char>>;

// The rows of samples fed one at a time, as the unit's stream feeds them.
Rows RowsSampleBySample(const std::vector<int16_t>& samples) {
    // One analyser serves the whole recording, because it has to carry an unfinished batch from
    // one call to the next; a row can appear only on the call that completes its batch.
    auto analyser = std::make_unique<driver::OfflineAnalyser>();
    Rows rows;
    for (const int16_t sample : samples) {
        analyser->Feed(&sample, 1,
                       [&](const driver::MeasureRow& row) { rows.push_back(RowBytes(row)); });
    }
    return rows;
}

// The rows of the file read and analysed block by block.
Rows RowsStreamed(const std::string& path) {
    // A new analyser for each file, so nothing left from an earlier recording can reach these
    // rows.
    auto analyser = std::make_unique<driver::OfflineAnalyser>();
    Rows rows;
    std::string error;
    const auto sink = [&](const driver::MeasureRow& row) { rows.push_back(RowBytes(row)); };
    EXPECT_TRUE(usblink::StreamAudioFile(
        path, usblink::kUnitSampleRate,
        [&](const int16_t* block, size_t count) { analyser->Feed(block, count, sink); }, &error))
        << error;
    return rows;
}

// The format is libsndfile's combination of container and sample type; the length in seconds is
// turned into whole frames when the file is written.
struct FileCase {
    int rate;
    int channels;
    double seconds;
    int format;
};

class OfflineReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("offline_read_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A voice-like tone gliding in pitch, noise, a click and a silent stretch;
    // each channel its own level, so that the mixing counts.
    std::string Write(const FileCase& c) {
        // The counter gives each file of a test its own name. The FLAC case ends in .wav too,
        // which does no harm: libsndfile takes the container from info.format when writing and
        // from the content when reading.
        const std::string path = (dir_ / ("case" + std::to_string(count_++) + ".wav")).string();
        SF_INFO info{};
        info.samplerate = c.rate;
        info.channels = c.channels;
        info.format = c.format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        // The fraction is cut off, which sets the block edges: 24000 Hz for 2.7307 s gives 65536
        // frames, exactly one read block, and 22050 Hz for 2.9726 s gives 65545, nine frames into
        // the second.
        const auto frames = static_cast<size_t>(c.rate * c.seconds);
        std::vector<float> data(frames * c.channels);
        // The seed is fixed and the generator starts anew for each file, so a failing case can be
        // repeated with the same samples.
        std::mt19937 noise(7);
        std::normal_distribution<float> hiss(0.0f, 0.01f);
        double phase = 0;
        for (size_t n = 0; n < frames; ++n) {
            const double t = double(n) / c.rate;
            // The phase is added up step by step, so the pitch glides between 60 and 180 Hz
            // without jumps in the wave.
            phase += 2 * std::numbers::pi * (120 + 60 * std::sin(t)) / c.rate;
            double v = 0;
            for (int h = 1; h <= 5; ++h) v += std::sin(h * phase) / h;
            // The last 0.4 s of every two seconds is silent, so files shorter than 1.6 s have no
            // such stretch.
            const bool silent = std::fmod(t, 2.0) > 1.6;
            const double click = n % 9973 == 100 ? 0.5 : 0.0;  // within full scale
            for (int ch = 0; ch < c.channels; ++ch) {
                const double level = 0.3 / (ch + 1);
                // The hiss belongs to the second branch of the conditional, so a silent stretch is
                // exact zeros and draws nothing from the noise generator.
                data[n * c.channels + ch] =
                    silent ? 0.0f : static_cast<float>(level * v + click) + hiss(noise);
            }
        }
        sf_writef_float(file, data.data(), static_cast<sf_count_t>(frames));
        sf_close(file);
        return path;
    }

    fs::path dir_;
    int count_ = 0;
};

constexpr int kPcm16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

// Lengths around and beyond one read block (65536 frames), rates up and down.
const FileCase kCases[] = {
    {44100, 2, 7.3, kPcm16},
    {48000, 1, 0.2, kPcm16},
    {8000, 1, 9.1, kPcm16},
    {22050, 3, 2.9726, kPcm16},
    {24000, 1, 2.7307, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
    {96000, 1, 0.01, kPcm16},
    {16000, 2, 5.0, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
};

TEST_F(OfflineReadTest, BlocksGiveTheSamplesAndRowsOfTheWholeFileRead) {
    for (const FileCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels, " +
                     std::to_string(c.seconds) + " s");
        const std::string path = Write(c);
        const auto whole = WholeFileRead(path, usblink::kUnitSampleRate);
        // Has to be an ASSERT, since the value is dereferenced right after it.
        ASSERT_TRUE(whole) << c.rate;
        // The samples are compared before the rows: if they agree and the rows do not, the
        // difference comes from how Feed handles blocks against single samples.
        EXPECT_TRUE(StreamedRead(path, usblink::kUnitSampleRate) == *whole);
        EXPECT_TRUE(RowsStreamed(path) == RowsSampleBySample(*whole));
    }
}

TEST_F(OfflineReadTest, AFileAtTheRateAskedForIsOnlyMixed) {
    for (const int rate : {24000, 8000}) {
        // The rate asked for is the file's own, so the reference skips soxr and returns just the
        // mean of the two channels; the streamed read must match that exactly.
        const std::string path = Write({rate, 2, 3.1, kPcm16});
        const auto whole = WholeFileRead(path, rate);
        ASSERT_TRUE(whole);
        EXPECT_TRUE(StreamedRead(path, rate) == *whole) << rate;
    }
}

// The inline conversion against the rounding of the library, where they could
// part: every half-way value and its neighbours, the limits, odd values.
TEST(AudioToSample, RoundsAsTheLibraryDoes) {
    // Both zeros, full scale and values beyond it, numbers near or below the smallest normal
    // float, the infinities and NaN.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 -1.0f,
                                 2.0f,
                                 -2.0f,
                                 1e-30f,
                                 -1e-45f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // For k = 2 the value is 2.5 / 32768, which a float holds exactly and which scales back to
    // 2.5, half way between two samples. The neighbours one float step to either side must round
    // apart. The range runs slightly past 32768 both ways to cover the limits.
    for (int k = -32772; k <= 32772; ++k) {
        const float half = static_cast<float>((k + 0.5) / 32768.0);
        values.insert(values.end(),
                      {half, std::nextafter(half, 2.0f), std::nextafter(half, -2.0f)});
    }
    std::mt19937 random(3);
    // The range reaches a fifth past full scale, so some of the random values have to be clipped.
    std::uniform_real_distribution<float> any(-1.2f, 1.2f);
    for (int i = 0; i < 200000; ++i) values.push_back(any(random));
    for (const float v : values) {
        // Multiplying by a power of two in double loses nothing, so the reference rounds the exact
        // scaled value.
        ASSERT_EQ(usblink::AudioToSample(v), usblink::ClipToSample(v * 32768.0)) << v;
    }
}

TEST_F(OfflineReadTest, AnEmptyFileIsAFailureWithAMessage) {
    // Zero seconds still gives a file with a valid header, so it can be opened and the failure has
    // to come from its having no frames.
    const std::string path = Write({24000, 1, 0.0, kPcm16});
    std::string error;
    size_t delivered = 0;
    EXPECT_FALSE(usblink::StreamAudioFile(
        path, usblink::kUnitSampleRate, [&](const int16_t*, size_t count) { delivered += count; },
        &error));
    // The command-line program prints its CSV header with the first block, so samples delivered
    // before a failure would leave a started table in the output.
    EXPECT_EQ(delivered, 0u);
    EXPECT_NE(error.find("нет ни одного отсчёта"), std::string::npos) << error;
}

}  // namespace
}  // namespace measuredump

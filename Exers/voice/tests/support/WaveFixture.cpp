/*
 * Sets up tests of windows that record and play sound: flat backgrounds are written to disk, the
 * recording player is swapped for callbacks that log into static members, and the clock is set to
 * a test value. Feed then stands in for the polling thread, and the pixel helpers read back what
 * was drawn.
 */
#include "support/WaveFixture.h"

#include <QImage>
#include <filesystem>

#include "framework/RecordingPlayer.h"
#include "host/ExerciseCatalogue.h"
#include "platform/system/Clock.h"

std::vector<std::vector<int16_t>> WaveFixture::played;
int WaveFixture::stops = 0;
bool WaveFixture::refuse = false;
int64_t WaveFixture::nextSample = 0;

namespace {
const char* const kBackgrounds[] = {"JPG/Games/Wave/Wave_background.bmp",
                                    "JPG/Games/Wave2/Wave2_background.bmp",
                                    "JPG/Games/Intonograph/Intonograph_background.bmp"};
}  // namespace

void WaveFixture::SetUp() {
    WindowFixture::SetUp();
    for (const char* path : kBackgrounds) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(QColor(200, 180, 120));
        ASSERT_TRUE(image.save(QString::fromLatin1(path), "BMP"));
    }
    // Statics outlive the fixture object, so without this reset a test would start with the
    // previous one's log and ramp position.
    played.clear();
    stops = 0;
    refuse = false;
    nextSample = 0;
    vox::SetRecordingPlayer({[](const int16_t* samples, int32_t count) {
                                 // A refused request leaves no entry in played.
                                 if (refuse) return false;
                                 played.emplace_back(samples, samples + count);
                                 return true;
                             },
                             [] { ++stops; }});
    platform::SetTestClock(46000.5, 1000);
}

void WaveFixture::TearDown() {
    WindowFixture::TearDown();
    vox::SetRecordingPlayer({});
}

void WaveFixture::Run(TGameForm* form, int32_t type) {
    // The type must have a catalogue row, as the result is dereferenced directly.
    const vox::ExerciseEntry& row = *vox::ExerciseOfType(type);
    form->RunExercise(row.buttons, row.keys, std::string(row.helpPage));
}

void WaveFixture::Feed(TGameForm* form, const std::vector<double>& loudness,
                       const std::vector<double>& frequency, const std::vector<double>& pitch,
                       int samplesPerValue) {
    std::vector<int16_t> samples(static_cast<size_t>(samplesPerValue));
    // The longest series sets the number of passes: three loudness values and one pitch give three
    // sample batches, with pitch in the first only.
    const size_t n = std::max({loudness.size(), frequency.size(), pitch.size()});
    for (size_t i = 0; i < n; ++i) {
        // The ramp continues across calls: with 1280 samples per value the second batch starts at
        // 1280. Wrapping at 30000 keeps values within int16_t.
        for (int16_t& s : samples) s = static_cast<int16_t>(nextSample++ % 30000);
        form->AddADCData(samples.data(), static_cast<int32_t>(samples.size()));
        if (i < loudness.size()) form->AddAmplitudeData(&loudness[i], 1);
        if (i < frequency.size()) form->AddFreqData(&frequency[i], 1);
        if (i < pitch.size()) form->AddF0Data(&pitch[i], 1);
    }
}

forms::TColor WaveFixture::Pixel(const forms::TImage* image, int x, int y) {
    return forms::FromQColor(QColor::fromRgb(image->Picture().Image().pixel(x, y)));
}

int WaveFixture::CountInColumn(const forms::TImage* image, int x, int top, int bottom,
                               forms::TColor colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y) n += Pixel(image, x, y) == colour ? 1 : 0;
    return n;
}

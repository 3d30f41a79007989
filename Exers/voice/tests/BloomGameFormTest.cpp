// The garden and the city: the picture opens on a loud, low sound and every
// opening counts one success at the threshold in use.
#include <array>

#include "support/DriverMeasures.h"
#include "support/VoiceProbe.h"
#include "voice/CityGameForm.h"
#include "voice/GardenGameForm.h"

namespace {

struct Pictures {
    const char* closed;
    const char* open;
};

// Makes the window's gameState readable and feeds it whole spectra of 65 bands, as the polling
// thread would.
template <class Form>
struct Bloom : VoiceProbe<Form> {
    using TBloomGameForm::gameState;
    void Spectrum(const std::array<double, 65>& bands) { this->AddSpectre(bands.data(), 65); }
};

// Declared without a body, so a window added to BloomForms without its own pair of pictures fails
// to link.
template <class Form>
Pictures PicturesOf();
template <>
Pictures PicturesOf<TGardenGameForm>() {
    return {"JPG\\Games\\Garden\\Garden_background.bmp", "JPG\\Games\\Garden\\Garden_0.bmp"};
}
template <>
Pictures PicturesOf<TCityGameForm>() {
    return {"JPG\\Games\\City\\City_background.bmp", "JPG\\Games\\City\\City_0.bmp"};
}

// A spectrum with the low bands (1..3) and the high ones (4..11) at heights
// above the floor.
std::array<double, 65> Bands(double low, double high) {
    std::array<double, 65> bands;
    // Bands outside 1 to 11 stay at the floor of -80. Bands(40, 10) puts -40 into the low bands
    // and -70 into the high ones.
    bands.fill(-80.0);
    for (int j = 1; j <= 3; ++j) bands[j] = low - 80.0;
    for (int j = 4; j <= 11; ++j) bands[j] = high - 80.0;
    return bands;
}

template <class Form>
class BloomTest : public VoiceFixture {
protected:
    Bloom<Form>* Shown() {
        const Pictures p = PicturesOf<Form>();
        EnableStatistics();
        MakePictures({p.closed, p.open});
        auto* form = Make<Bloom<Form>>();
        Run(form);
        return form;
    }
    // The made pictures can be told apart by a single pixel, so the middle of the window is enough
    // to name the one shown.
    std::string Drawn(Bloom<Form>* form) { return PictureAt(form->ImagePrimaryTop, 400, 300); }
};

using BloomForms = testing::Types<TGardenGameForm, TCityGameForm>;
TYPED_TEST_SUITE(BloomTest, BloomForms);

TYPED_TEST(BloomTest, OpensWhileLoudAndLowAndCountsEachOpening) {
    auto* form = this->Shown();
    const Pictures p = PicturesOf<TypeParam>();
    form->RaiseThreshold(2);  // threshold 30: -40 dB
    struct Step {
        double level, low, high;
        const char* picture;
    };
    // The rows run on one window and depend on their order, since an opening counts only when the
    // picture was closed before. Rows 1, 4 and 6 open it, which gives the 3 successes below; row 2
    // finds it already open.
    const Step steps[] = {
        {-20, 40, 10, p.open},    // a vowel
        {-20, 40, 10, p.open},    // held: no second success
        {-20, 30, 30, p.closed},  // a hiss at the same loudness
        {-20, 30, 20, p.open},    // low exactly 1.5 times high
        {-41, 30, 10, p.closed},  // too soft
        {-40, 30, 10, p.open},    // on the limit
    };
    for (const Step& s : steps) {
        form->Spectrum(Bands(s.low, s.high));
        form->Loudness(s.level);
        form->GameTimerTimer();
        EXPECT_EQ(this->Drawn(form), s.picture) << s.level << " " << s.low << " " << s.high;
    }
    EXPECT_EQ(form->goodCount[2], 3);
    EXPECT_TRUE(form->thresholdUsed[2]);
    EXPECT_TRUE(form->statStarted);
    // Index 0 belongs to threshold 10, which was left before the first sound, so nothing may be
    // counted there.
    EXPECT_EQ(form->goodCount[0], 0);
    EXPECT_EQ(form->gameState, 2);
    EXPECT_EQ(this->ClosingText(form), "\r\nПорог: 30\r\nУдачных попыток: 3");
}

// A null pointer with a count of 0 must neither be read nor replace the level. The -30 given
// before still opens the picture at the tick.
TYPED_TEST(BloomTest, AnEmptyLoudnessBatchKeepsTheLastLevel) {
    auto* form = this->Shown();
    form->Spectrum(Bands(40, 10));
    form->Loudness(-30);
    form->AddAmplitudeData(nullptr, 0);  // the polling thread's empty batch
    form->GameTimerTimer();
    EXPECT_EQ(this->Drawn(form), PicturesOf<TypeParam>().open);
}

// Vowels and hisses alternate, so each hiss closes the picture and the second vowel counts again:
// two successes at threshold 10. The last hiss, at -10, is louder than the vowel at -50 and still
// must not open it, which shows that loudness alone is not enough.
TYPED_TEST(BloomTest, DriverSpectraOfAVowelOpenAndOfAHissDoNot) {
    auto* form = this->Shown();
    const Pictures p = PicturesOf<TypeParam>();
    struct Case {
        usblink::SignalSegment signal;
        const char* picture;
    };
    const Case cases[] = {
        {voice::testing::Vowel(250, -30, usblink::VowelSound::O), p.open},
        {voice::testing::Hiss(-30), p.closed},
        {voice::testing::Vowel(250, -50), p.open},
        {voice::testing::Hiss(-10), p.closed},
    };
    for (const Case& c : cases) {
        const auto rows = voice::testing::MeasureSignal(c.signal, 0.5);
        for (size_t i = 1; i < rows.size(); ++i) {
            form->AddSpectre(rows[i].spectrum.data(), 65);
            form->Loudness(rows[i].loudness);
            form->GameTimerTimer();
            EXPECT_EQ(this->Drawn(form), c.picture) << c.signal.levelDb;
        }
    }
    EXPECT_EQ(form->goodCount[0], 2);
}

}  // namespace

// The spectre: curves on Space in turning colours, the boxes and their keys,
// the history emptied by each start.
#include <array>

#include "support/DriverMeasures.h"
#include "support/VoiceProbe.h"
#include "voice/SpectreGameForm.h"

namespace {

constexpr const char* kBackground = "JPG\\Games\\Spectre\\Spectre_background.bmp";

struct Spectre : VoiceProbe<TSpectreGameForm> {
    using TGameForm::buttonMask;
    using TGameForm::controlTime;
    // The same spectrum handed `times` times, as the polling thread does.
    void Hand(const std::array<double, 65>& bands, int times) {
        // The history holds 1000 rows, so 1000 calls replace all of it and the average becomes
        // exactly this spectrum, while fewer calls leave older rows mixed in.
        for (int n = 0; n < times; ++n) AddSpectre(bands.data(), 65);
    }
};

// A voice-like spectrum: the bands fall from `peakBand` on both sides.
std::array<double, 65> Peaked(int peakBand) {
    std::array<double, 65> bands;
    // Each band away from the peak loses 1.5 dB: with the peak at 6, band 5 is at -21.5 and band
    // 10 at -26. The slope matters, since a flat spectrum would draw no curve.
    for (int j = 0; j < 65; ++j) bands[j] = -20.0 - 1.5 * std::abs(j - peakBand);
    // The history does not store band 0, so this value has no part in the average.
    bands[0] = -80.0;
    return bands;
}

class SpectreTest : public VoiceFixture {
protected:
    Spectre* Shown(int width = 800, int height = 600) {
        EnableStatistics();
        // The background file is made before the form is built and run, so that it is there when
        // the form shows it.
        MakePictures({kBackground});
        Spectre* form = Make<Spectre>(width, height);
        Run(form);
        return form;
    }
    // Pixels of the box that are neither the black inside nor the white frame.
    static int CurvePixels(const Spectre* form, const forms::TRect& box) {
        // Reads the shown picture itself, so the count covers whatever was drawn last. The loops
        // stay one pixel inside the box to leave out its frame.
        const QImage& image = form->ImagePrimaryTop->Picture().Image();
        int count = 0;
        for (int y = box.Top + 1; y < box.Bottom - 1; ++y)
            for (int x = box.Left + 1; x < box.Right - 1; ++x) {
                // The mask drops the alpha byte, which would otherwise make opaque black differ
                // from 0.
                const QRgb p = image.pixel(x, y) & 0xFFFFFF;
                if (p != 0 && p != 0xFFFFFF) ++count;
            }
        return count;
    }
    // x of the curve's highest pixel in the box, as a share of the box.
    static double PeakShare(const Spectre* form, const forms::TRect& box) {
        // Rows are scanned from the top, so the first pixel that is not black belongs to the peak.
        // An earlier curve left in the box would be found too, so the box must be cleared before
        // each measurement. An empty box gives -1.
        const QImage& image = form->ImagePrimaryTop->Picture().Image();
        for (int y = box.Top + 1; y < box.Bottom - 1; ++y)
            for (int x = box.Left + 1; x < box.Right - 1; ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                    return (x - box.Left) / static_cast<double>(box.Width());
        return -1;
    }
};

TEST_F(SpectreTest, StartsWithEmptyBoxesOnTheBackgroundAndItsOwnWords) {
    Spectre* form = Shown();
    EXPECT_EQ(form->buttonMask, 210);
    EXPECT_EQ(form->controlTime, 5);
    EXPECT_EQ(form->statKind, 6);
    EXPECT_EQ(CurvePixels(form, form->LowerBox()), 0);
    EXPECT_EQ(CurvePixels(form, form->UpperBox()), 0);
    const QImage& image = form->ImagePrimaryTop->Picture().Image();
    EXPECT_EQ(image.pixel(30, 100) & 0xFFFFFF, 0xFFFFFFu);  // the frame
    // A point outside both boxes must still show the background, so drawing the boxes has not
    // painted over the rest.
    EXPECT_EQ(PictureAt(form->ImagePrimaryTop, 10, 270), kBackground);
}

TEST_F(SpectreTest, SpaceBelowTheThresholdDrawsNothingButMarksTheThreshold) {
    Spectre* form = Shown();
    form->Hand(Peaked(5), 1000);
    form->Loudness(-60);
    form->PressKey(forms::kVkSpace);
    // Too quiet a voice leaves the colour where it was, unlike a flat average, which moves it on
    // by one.
    EXPECT_EQ(form->ColorIndex(), 0);
    EXPECT_EQ(CurvePixels(form, form->LowerBox()), 0);
    EXPECT_TRUE(form->thresholdUsed[0]);
    EXPECT_TRUE(form->statStarted);
    // Two steps lead from 10 to 30. The closing text lists only thresholds at which Space was
    // pressed, so 20 is missing from it.
    form->RaiseThreshold(2);
    form->PressKey(forms::kVkSpace);
    EXPECT_EQ(ClosingText(form), "Пороги чувствительности: 10, 30");
}

TEST_F(SpectreTest, AFlatAverageAdvancesTheColourOnceAndDrawsNothing) {
    Spectre* form = Shown();
    std::array<double, 65> flat;
    flat.fill(-40.0);
    form->Hand(flat, 1000);
    // Loud enough to pass the threshold, so only the flat average can stop the curve.
    form->Loudness(-30);
    form->PressKey(forms::kVkSpace);
    EXPECT_EQ(form->ColorIndex(), 1);
    EXPECT_EQ(CurvePixels(form, form->LowerBox()), 0);
}

TEST_F(SpectreTest, CurvesTakeEverySecondColourAndEnterStartsAgain) {
    Spectre* form = Shown();
    form->Hand(Peaked(6), 1000);
    form->Loudness(-30);
    const QImage& image = form->ImagePrimaryTop->Picture().Image();
    // Each Space moves the index on by one, draws, and moves it on again: from 0 it draws with 1
    // and stops at 2. As 11 is odd, steps of two pass through all the colours before 1 returns:
    // after 9 the index is 10, and the next press draws with 0.
    const int drawn[] = {1, 3, 5, 7, 9, 0, 2, 4, 6, 8, 10, 1};
    for (int expected : drawn) {
        form->PressKey(forms::kVkSpace);
        // The curve's peak column shows the colour it was drawn with.
        bool found = false;
        for (int x = 40; x < 760 && !found; ++x)
            for (int y = 320; y < 480 && !found; ++y)
                found = (image.pixel(x, y) & 0xFFFFFF) ==
                        (forms::ToQColor(TSpectreGameForm::curveColors[expected]).rgb() & 0xFFFFFF);
        EXPECT_TRUE(found) << expected;
        EXPECT_EQ(form->ColorIndex(), (expected + 1) % 11);
    }
    form->PressKey(forms::kVkReturn);
    EXPECT_EQ(form->ColorIndex(), 0);
    EXPECT_EQ(CurvePixels(form, form->LowerBox()), 0);
}

TEST_F(SpectreTest, TheBoxKeysKeepCopyAndClear) {
    Spectre* form = Shown();
    form->Hand(Peaked(6), 1000);
    form->Loudness(-30);
    form->PressKey('X', forms::kSsCtrl);  // an empty lower box copies an empty box
    EXPECT_EQ(CurvePixels(form, form->UpperBox()), 0);
    form->PressKey(forms::kVkSpace);
    const int curve = CurvePixels(form, form->LowerBox());
    // Makes sure there is a real curve, since the equalities below would also hold for two empty
    // boxes.
    ASSERT_GT(curve, 500);
    form->PressKey('C', forms::kSsCtrl);
    EXPECT_EQ(CurvePixels(form, form->UpperBox()), curve);
    EXPECT_EQ(CurvePixels(form, form->LowerBox()), curve);
    // Delete empties the upper box alone. The next key relies on the curve still being in the
    // lower one.
    form->PressKey(forms::kVkDelete);
    EXPECT_EQ(CurvePixels(form, form->UpperBox()), 0);
    // Unlike Ctrl+C, this moves the curve: the upper box receives it and the lower one is left
    // empty.
    form->PressKey('X', forms::kSsCtrl);
    EXPECT_EQ(CurvePixels(form, form->UpperBox()), curve);
    EXPECT_EQ(CurvePixels(form, form->LowerBox()), 0);
    form->PressKey(forms::kVkSpace);
    form->SpeedButtonMicPlusClick();  // a threshold change ends the attempt
    EXPECT_EQ(CurvePixels(form, form->LowerBox()), 0);
    EXPECT_EQ(CurvePixels(form, form->UpperBox()), curve);
}

TEST_F(SpectreTest, AVowelsCurvePeaksLeftOfAHissAtEverySize) {
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        Spectre* form = Shown(width, height);
        double peaks[2];
        int n = 0;
        // The order fixes the meaning of the results: the vowel's share goes to peaks[0], the
        // hiss's to peaks[1].
        for (const auto& signal : {voice::testing::Vowel(220, -30), voice::testing::Hiss(-30)}) {
            const auto rows = voice::testing::MeasureSignal(signal, 1.0);
            for (int k = 0; k < 1000; ++k)
                form->AddSpectre(rows[1 + k % (rows.size() - 1)].spectrum.data(), 65);
            form->Loudness(rows.back().loudness);
            // Enter clears the curve of the previous signal, which the peak search would otherwise
            // find. It leaves the history alone, so the Space that follows still has an average to
            // draw.
            form->PressKey(forms::kVkReturn);
            form->PressKey(forms::kVkSpace);
            peaks[n++] = PeakShare(form, form->LowerBox());
        }
        // Also rules out the -1 of an empty box, which would pass the upper limit below.
        EXPECT_GT(peaks[0], 0.0) << width;
        EXPECT_LT(peaks[0], 0.45) << width;
        EXPECT_GT(peaks[1], 0.6) << width;
    }
}

TEST_F(SpectreTest, EachStartEmptiesTheHistory) {
    Spectre* form = Shown();
    form->Hand(Peaked(6), 1000);
    EXPECT_GT(form->AverageSpectrum()[5], -300);
    Run(form);
    // -800 is the floor of -80 dB in tenths. Running the same form again must bring it back, with
    // no new form needed.
    EXPECT_EQ(form->AverageSpectrum()[5], -800);
    form->Hand(Peaked(6), 1);  // the average rises again from the floor
    // Index 5 holds band 6, the peak, because band 0 is not stored. One row of -200 among 999 of
    // -800 gives -799.4.
    EXPECT_NEAR(form->AverageSpectrum()[5], (999 * -800.0 + 10 * -20.0) / 1000, 1e-9);
}

}  // namespace

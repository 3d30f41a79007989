/*
 * Turns the loudness into one of five bands and plays a short picture loop for each, from the
 * quiet volcano to the eruption. GameTimerTimer gets the band from LoudnessBand, counts in
 * repeatCount how long it has lasted and lets FrameOf choose the picture. lastBand carries the
 * band over to the next tick. Only the top band marks the threshold as used.
 */
#include "loudness/VolcanoGameForm.h"

#include "framework/StatisticsText.h"
#include "host/ExerciseRegistration.h"
#include "loudness/LoudnessBandRule.h"
#include "loudness/VolcanoExercise.h"
#include "platform/forms/VirtualKeys.h"

namespace {

// Also the number of limits per threshold, which is what LoudnessBand returns for a level below
// none of them.
constexpr int kTopBand = 4;
constexpr int kEruption = 10;
// Band limits L0..L3 per threshold index.
constexpr double kVolcanoLimits[kThresholdCount][kTopBand] = {
    {-59.5, -50, -45, -40}, {-50, -40, -35, -30}, {-40, -35, -30, -25},
    {-30, -25, -22, -20},   {-20, -10, -5, 0},    {-10, -7, -5, 0},
};
// Pictures of frames 0 (the quiet volcano) to 10 (the eruption).
constexpr const char* kFramePictures[kEruption + 1] = {
    "JPG\\Games\\Volcano\\Volcano_Background.bmp", "JPG\\Games\\Volcano\\Volcano_11.bmp",
    "JPG\\Games\\Volcano\\Volcano_12.bmp",         "JPG\\Games\\Volcano\\Volcano_13.bmp",
    "JPG\\Games\\Volcano\\Volcano_21.bmp",         "JPG\\Games\\Volcano\\Volcano_22.bmp",
    "JPG\\Games\\Volcano\\Volcano_31.bmp",         "JPG\\Games\\Volcano\\Volcano_32.bmp",
    "JPG\\Games\\Volcano\\Volcano_41.bmp",         "JPG\\Games\\Volcano\\Volcano_42.bmp",
    "JPG\\Games\\Volcano\\Volcano_43.bmp",
};

}  // namespace

TVolcanoGameForm::TVolcanoGameForm()
    : TThresholdLineGameForm(QStringLiteral("Извержение вулкана"), vox::kStatThresholdList,
                             "TVolcanoGameForm", "JPG\\Games\\Volcano\\Volcano_background.bmp",
                             100) {}

// Keeps the first tick from judging a loudness left over from before the showing.
void TVolcanoGameForm::PrepareShowing() { ResetLevel(); }

int TVolcanoGameForm::FrameOf(int band, int repeat) {
    // Each band cycles through its own frames while it lasts.
    static constexpr int kSmoke[] = {1, 2, 3, 2};
    // Starts on frame 3, which the smoke shows too, so the loops of neighbouring bands join.
    static constexpr int kGlow[] = {3, 4, 5, 4};
    static constexpr int kFire[] = {6, 7};
    static constexpr int kErupt[] = {8, 9, 10, 9};
    switch (band) {
        case 0:
            return 0;
        case 1:
            return kSmoke[repeat % 4];
        case 2:
            return kGlow[repeat % 4];
        case 3:
            return kFire[repeat % 2];
        default:
            return kErupt[repeat % 4];
    }
}

void TVolcanoGameForm::GameTimerTimer() {
    // At threshold 0 a level of -47 is not below -59.5 or -50 but is below -45, which gives band
    // 2; exactly -40 already gives band 4, the eruption.
    const int band = LoudnessBand(level.load(), kVolcanoLimits[ThresholdIndex()]);
    if (band == kTopBand) {
        thresholdUsed[ThresholdIndex()] = true;
        statStarted = true;
    }
    // A change of band restarts its loop at 0. Three ticks in band 1 after silence give repeats 0,
    // 1, 2 and so frames 1, 2, 3.
    repeatCount = band == lastBand ? repeatCount + 1 : 0;
    const int frame = FrameOf(band, repeatCount);
    // Every frame, the eruption included, covers the picture area and the
    // strip, so nothing of the eruption needs taking back first.
    DrawFrame(kFramePictures[frame]);
    lastFrame = frame;
    lastBand = band;
}

void TVolcanoGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkSpace) {
        ResetLevel();
        // Space shows the quiet volcano at once instead of at the next tick; if the picture cannot
        // be loaded, the screen stays as it is.
        if (LoadFrame("JPG\\Games\\Volcano\\Volcano_background.bmp")) CopyBackgroundToScreen();
    }
    TThresholdLineGameForm::FormKeyDown(key, shift);
}

ORVENA_REGISTER_EXERCISE(VolcanoGameForm, kVolcanoExercise);

/*
 * Shows a closed or an open picture on each tick, judged from the loudness, the chosen threshold
 * and the latest band levels. The polling thread stores the bands and the timer reads them. A
 * success is credited to the threshold in use when the picture opens.
 */
#include "BloomGameForm.h"

#include <span>

#include "SpectrumBandRule.h"
#include "framework/StatisticsText.h"

namespace {
constexpr int kBloomTickMs = 100;
constexpr int kClosed = 1;
constexpr int kOpen = 2;
}  // namespace

TBloomGameForm::TBloomGameForm(const QString& caption, const char* formClass,
                               const char* background, const char* openPicture)
    : TAnimatedGameForm(caption, vox::kStatGoodAttempts, formClass, background, kBloomTickMs),
      closedPicture_(background),
      openPicture_(openPicture) {
    missingPictureStopsTimer = true;  // every tick reads a picture
}

bool TBloomGameForm::OnPollingSpectrumBatch(const double* values, int32_t count) {
    // A batch of fewer than 12 values is skipped, and the earlier bands stay in use.
    if (count >= 12) bandLevels.Put(voice::BandLevelsOf(std::span(values, count)));
    return true;
}

void TBloomGameForm::ResetExerStat() {
    TAnimatedGameForm::ResetExerStat();
    gameState = 0;
}

double TBloomGameForm::ThresholdLevel() const { return voice::kBloomThresholds[ThresholdIndex()]; }

void TBloomGameForm::GameTimerTimer() {
    const int i = ThresholdIndex();
    if (!voice::IsBloomOpen(CurrentLevel(), voice::kBloomThresholds[i], bandLevels.Get())) {
        DrawFrame(closedPicture_);
        gameState = kClosed;
        return;
    }
    DrawFrame(openPicture_);
    // A held sound counts once: closed, open, open, closed, open adds 2.
    if (gameState == kOpen) return;
    statStarted = true;
    ++goodCount[i];
    thresholdUsed[i] = true;
    gameState = kOpen;
}

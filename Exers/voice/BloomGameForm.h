#pragma once
// The garden and the city: a picture that opens (flowers bloom, the city
// lights up) while the sound is loud enough and its energy lies low, a vowel
// rather than a hiss (see SpectrumBandRule). Every change from closed to open
// counts one success at the threshold in use.
//
// Threads: OnPollingSpectrumBatch runs on the polling thread and stores the
// band levels (the base stores the loudness); the game timer reads them.
#include "framework/AnimatedGameForm.h"
#include "framework/LatestValue.h"
#include "voice/SpectrumBandRule.h"

class TBloomGameForm : public TAnimatedGameForm {
public:
    // Polling thread.
    bool OnPollingSpectrumBatch(const double* values, int32_t count) override;
    // Draws the open or the closed picture by the rule, on every tick.
    void GameTimerTimer() override;
    double ThresholdLevel() const override;
    // A new record counts a picture that is open already once more.
    void ResetExerStat() override;

protected:
    // background: the closed picture; openPicture: the open one.
    TBloomGameForm(const QString& caption, const char* formClass, const char* background,
                   const char* openPicture);

    // 0 after a statistics reset, else kClosed or kOpen: what the last tick drew.
    int32_t gameState = 0;
    // Polling thread to UI thread, the two bands of one spectrum together.
    vox::LatestValue<voice::BandLevels> bandLevels;

private:
    const char* closedPicture_;
    const char* openPicture_;
};

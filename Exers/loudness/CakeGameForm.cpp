/*
 * Runs attempts at blowing out eight candles, one per timer tick spent above the loudness limit.
 * Space opens an attempt through SetStart; until then the polling thread's loudness batches are
 * refused and the flames just flicker. Each tick repaints the cake, lets BlowAt judge the level if
 * an attempt is open, and draws the flames still lit. ResetAttempt is the common way out of an
 * attempt, whether by Space, a changed threshold, a control slice change or closing, and it books
 * unfinished ones as bad.
 */
#include "loudness/CakeGameForm.h"

#include <algorithm>

#include "framework/StatisticsText.h"
#include "host/ExerciseRegistration.h"
#include "loudness/CakeExercise.h"
#include "platform/forms/Image.h"
#include "platform/system/Clock.h"

namespace {

constexpr const char* kCake = "JPG\\Games\\Cake\\Cake_background.bmp";
// Design positions of the candle tops; they go out from the last to the first.
constexpr QPoint kCandleTops[TCakeGameForm::kCandles] = {
    {464, 30}, {410, 30}, {352, 30}, {519, 158}, {464, 176}, {397, 182}, {339, 176}, {286, 149},
};

// Hours are not padded, the rest is: 2 seconds and 250 ms read "0:00:02.250".
QString TimeText(double days) {
    const platform::TimeOfDay t = platform::DecodeTime(days);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(t.hour)
        .arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'))
        .arg(t.millisecond, 3, 10, QLatin1Char('0'));
}

}  // namespace

TCakeGameForm::TCakeGameForm()
    : TThresholdLineGameForm(QStringLiteral("Праздничный пирог"), vox::kStatExhaleAttempts,
                             "TCakeGameForm", kCake, 250) {
    ImgFire_0 = MakeFormImage(QStringLiteral("ImgFire_0"));
    ImgFire_1 = MakeFormImage(QStringLiteral("ImgFire_1"));
    ImgFire_2 = MakeFormImage(QStringLiteral("ImgFire_2"));
    ImgFireMask_0 = MakeFormImage(QStringLiteral("ImgFireMask_0"));
    ImgFireMask_1 = MakeFormImage(QStringLiteral("ImgFireMask_1"));
    ImgFireMask_2 = MakeFormImage(QStringLiteral("ImgFireMask_2"));
}

void TCakeGameForm::PrepareFirstShowing() {
    for (int k = 0; k < kCandles; ++k)
        candleTops[k] = ScaledPoint(kCandleTops[k].x(), kCandleTops[k].y());
}

// Sets the fields directly instead of calling ResetAttempt, so opening the window never adds to
// badCount.
void TCakeGameForm::PrepareShowing() {
    blownOut = 0;
    flameStep = 0;
    SetStart(false);
    LockControlSlice(false);
    LogMessage(QStringLiteral("ShowModal: statStarted = false"));
    statStarted = false;
}

// Runs on the polling thread, so it asks startSent, not Start, which belongs to the window's
// thread. While it answers false the base does not keep the loudness.
bool TCakeGameForm::OnPollingLoudnessBatch(const double*, int32_t) { return startSent.Get(); }

// The one place that sets the flag: writing Start alone would leave the polling thread with the
// old answer.
void TCakeGameForm::SetStart(bool on) {
    Start = on;
    startSent.Put(on);
}

void TCakeGameForm::GameTimerTimer() {
    DrawFrame(kCake);
    ++flameStep;
    if (Start) {
        // A threshold changed behind the attempt's back loses it.
        if (threshold != lastThreshold) ResetAttempt();
        BlowAt(ThresholdIndex());
    }
    // Blowing on after the last candle takes the count to 9; this brings it back to 8.
    blownOut = std::min(blownOut, kCandles);
    DrawFlames();
}

void TCakeGameForm::BlowAt(int i) {
    if (level.load() > Limit(kExhaleLimits)) {
        LogMessage(QStringLiteral("statStarted = true"));
        statStarted = true;
        thresholdUsed[i] = true;
        StartExhalation();
        // Counts a success once per attempt: the eighth candle makes exactly 8, while further loud
        // ticks go from the clamped 8 to 9 and do not match.
        if (++blownOut == kCandles) ++goodCount[i];
    } else if (EndExhalation(maxExhale[i])) {
        LogMessage(TimeText(maxExhale[i]));
    }
}

void TCakeGameForm::DrawFlames() {
    // The middle picture appears twice, so the flame swings 0, 1, 2, 1 and back without a jump.
    forms::TImage* const figures[] = {ImgFire_0, ImgFire_1, ImgFire_2, ImgFire_1};
    forms::TImage* const masks[] = {ImgFireMask_0, ImgFireMask_1, ImgFireMask_2, ImgFireMask_1};
    const int look = flameStep % 4;
    // Candles go out from the end of kCandleTops: with 3 blown out, 5 are lit, numbers 0 to 4.
    const int lit = kCandles - blownOut;
    for (int k = 0; k < lit; ++k)
        DrawSprite(figures[look], masks[look], candleTops[k].x(), candleTops[k].y());
}

void TCakeGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkSpace) {
        // Must precede SetStart(true), because it clears Start. Pressing Space in the middle of an
        // attempt therefore books that one as bad and opens a new one.
        ResetAttempt();
        SetStart(true);
        LogMessage(QStringLiteral("Start = true"));
    }
    TThresholdLineGameForm::FormKeyDown(key, shift);
}

void TCakeGameForm::FormClose(forms::TCloseAction& action) {
    // Done before the base closes, so an attempt broken off by closing is already in badCount when
    // the base handles the statistics.
    ResetAttempt();
    TThresholdLineGameForm::FormClose(action);
}

void TCakeGameForm::ResetAttempt() {
    // Only a partial result is bad: 3 of 8 counts, 0 means nothing was blown out, and 8 was
    // already booked in goodCount.
    if (blownOut > 0 && blownOut < kCandles) {
        LogMessage(QStringLiteral("badCount[Index]++;"));
        ++badCount[ThresholdIndex()];
    }
    // Remembered so that the next tick does not take the same threshold for a new change.
    lastThreshold = threshold;
    SetStart(false);
    LockControlSlice(false);
    blownOut = 0;
    ResetLevel();
    flameStep = 0;
}

// Books a partly finished attempt as bad and closes it, so the learner has to press Space again
// afterwards.
bool TCakeGameForm::BeforeChangeControlSlice(bool) {
    SetStart(false);
    ResetAttempt();
    LogMessage(QStringLiteral("BeforeChangeControlSlice: statStarted = false"));
    return true;
}

// BlowAt sets the flag again at the next tick above the limit.
void TCakeGameForm::ChangeControlSlice(bool) { statStarted = false; }

ORVENA_REGISTER_EXERCISE(CakeGameForm, kCakeExercise);

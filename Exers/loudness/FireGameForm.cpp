#include "loudness/FireGameForm.h"

#include <QTimer>
#include <algorithm>

#include "framework/StatisticsText.h"
#include "host/ExerciseRegistration.h"
#include "loudness/FireExercise.h"
#include "loudness/HoldWithPauseRule.h"
#include "platform/forms/Image.h"

namespace {

constexpr int kFireDesignX = 296;
constexpr int kFireDesignY = 117;

// num / den rounded to the nearest integer, a tie to the even one: the full
// fire comes at 8.5 of 9, after about 9.5 ticks per second of control time.
int RoundedRatio(int num, int den) {
    const int quotient = num / den;
    const int twiceRest = 2 * (num % den);
    if (twiceRest > den || (twiceRest == den && quotient % 2 != 0)) return quotient + 1;
    return quotient;
}

}  // namespace

TFireGameForm::TFireGameForm()
    : TAnimatedGameForm(QStringLiteral("Костёр"), vox::kStatTimedAttempts, "TFireGameForm",
                        "JPG\\Games\\Fire\\Fire_background.bmp", kTickMs) {
    EnableAttempts();
    for (int n = 0; n < kImageCount; ++n)
        ImgFire[n] =
            MakeFormImage(QString::fromStdString(vox::NumberedPicture("ImgFire_%1", n)), 233, 354);
}

void TFireGameForm::PrepareFirstShowing() {
    firePlace = ScaledPlace(kFireDesignX, kFireDesignY, ImgFire[0]);
}

void TFireGameForm::PrepareShowing() {
    fireFrame = 0;
    growth = 0;
    ResetLevel();
}

void TFireGameForm::ResetAttempt() {
    fireFrame = 0;
    growth = 0;
    DropExhalation();
    strongBlow = false;
    // The full fire is put out: the next flames are a new attempt, lost when
    // they go out short of full size.
    if (Attempt().Won()) LogMessage(QStringLiteral("0"));
}

int32_t TFireGameForm::FireState() const {
    if (Attempt().Running()) return kBurning;
    return Attempt().Won() ? kFullReached : kIdle;
}

void TFireGameForm::GameTimerTimer() {
    const int i = ThresholdIndex();
    const Limits& limits = kLimits[i];
    const double now = level.load();
    if (now > limits.lower) {
        StartExhalation();
        thresholdUsed[i] = true;
    } else {
        EndExhalation(maxExhale[i]);
    }
    // The fire keeps growing through the pause, then goes out.
    if (HoldWithPause(holdTicks, pause, now, limits.lower, OnTheLimit::kRunsDown)) {
        ++growth;
    } else {
        EndAttempt();
    }
    if (growth > 0) Grow(now, limits);
    DrawFire();
}

void TFireGameForm::Grow(double now, const Limits& limits) {
    if (now > limits.upper) {
        strongBlow = true;
        growth += kStrongBlowFeed;
    }
    fireFrame = RoundedRatio(growth * kFullFire, controlTime * 10);
    if (fireFrame >= kFullFire && Attempt().Win()) {
        LogMessage(QStringLiteral("2"));
        strongBlow = false;
    }
    fireFrame = std::min(fireFrame, kFullFire);
}

void TFireGameForm::DrawFire() {
    forms::TImage* look;
    if (fireFrame == 0) {
        // Embers: the next attempt may start.
        emberStep = (emberStep + 1) % kEmberLooks;
        look = ImgFire[emberStep];
    } else {
        if (FireState() == kIdle) {
            Attempt().Start();
            LogMessage(QStringLiteral("1"));
        }
        look = ImgFire[kEmberLooks - 1 + fireFrame];
    }
    DrawWhole(look, firePlace);
}

ORVENA_REGISTER_EXERCISE(FireGameForm, kFireExercise);

/*
 * Runs a timed attempt with two timers. Space starts the attempt and Timer1; the first tick of
 * Timer1 above the limit starts GameTimer, which advances the picture until Succeed. Timer1 stops
 * both when HoldWithPause reports the sound lost, and only another Space starts the watch again.
 */
#include "loudness/TimedPictureGameForm.h"

#include <QLabel>
#include <QTimer>

#include "framework/StatisticsText.h"
#include "loudness/HoldWithPauseRule.h"
#include "loudness/LoudnessLimits.h"
#include "platform/forms/VirtualKeys.h"

TTimedPictureGameForm::TTimedPictureGameForm(const Scheme& s)
    : TAnimatedGameForm(QString::fromUtf8(s.caption), vox::kStatTimedAttempts, s.formClass,
                        s.startPicture, kWatchIntervalMs),
      scheme(s) {
    Timer1 = MakeTimer("Timer1", kWatchIntervalMs, [this] { Timer1Timer(); });
    EnableAttempts();
}

void TTimedPictureGameForm::PrepareShowing() { stepCount = 0; }

void TTimedPictureGameForm::ResetAttempt() {
    GameTimer->stop();
    Timer1->stop();
    DrawFrame(scheme.startPicture);
    // The interval is worked out anew here, so a changed control time takes effect: 3 seconds over
    // 6 steps give 500 ms.
    GameTimer->setInterval(PictureInterval());
    stepCount = 0;
    ResetLevel();
    elapsedTicks = 0;
    holdTicks = pause;
    LabelTrainingTime->setText(QStringLiteral(" 0.0"));
    LabelTrainingTime->adjustSize();
}

void TTimedPictureGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkSpace) {
        EndAttempt();
        Attempt().Start();
        StartMeasuring();
        Timer1->start();
    }
    TGameForm::FormKeyDown(key, shift);
}

void TTimedPictureGameForm::Timer1Timer() {
    const int i = ThresholdIndex();
    const double limit = kStepLimits[i];
    const double now = level.load();
    // QTimer::start on an active timer begins its wait again. Called every 100 ms, it would keep a
    // 500 ms picture step from ever coming, hence the isActive check.
    if (now > limit) {
        // A running picture timer keeps its pace.
        if (!GameTimer->isActive()) GameTimer->start();
        StartExhalation();
        thresholdUsed[i] = true;
    } else {
        EndExhalation(maxExhale[i]);
    }
    // Until the first sound above the limit neither the pause nor the training time runs, so the
    // learner may take a breath after Space.
    if (!GameTimer->isActive()) return;
    if (!HoldWithPause(holdTicks, pause, now, limit, OnTheLimit::kHolds)) {
        // Lost; the attempt stays running until its end counts it.
        StopMeasuring();
        GameTimer->stop();
        Timer1->stop();
        return;
    }
    ++elapsedTicks;
    ShowTrainingTime(elapsedTicks * 0.1);
}

void TTimedPictureGameForm::GameTimerTimer() {
    ++stepCount;
    if (stepCount < scheme.successStep)
        DrawStep(stepCount);
    else if (stepCount == scheme.successStep)
        Succeed();
    else
        DrawAfterSuccess(stepCount);
}

void TTimedPictureGameForm::Succeed() {
    DrawSuccess();
    StopMeasuring();
    Timer1->stop();
    // The label gets the control time itself, as the count of 100 ms ticks may be slightly off
    // when the picture ends.
    ShowTrainingTime(controlTime);
    if (const int interval = AfterSuccessInterval())
        GameTimer->setInterval(interval);
    else
        GameTimer->stop();
    Attempt().Win();
    // Timer1 is stopped, so no later tick would end this exhalation.
    EndExhalation(maxExhale[ThresholdIndex()]);
}

void TTimedPictureGameForm::ShowTrainingTime(double seconds) {
    LabelTrainingTime->setText(QString::asprintf("%1.1f", seconds));
    LabelTrainingTime->adjustSize();
}

#pragma once
// The timed pictures (Christmas tree, turnip, sprout): after Space the
// learner keeps the loudness above the threshold for the control time while
// the picture advances step by step; the whole picture takes exactly ct
// seconds. Timer1 watches the loudness every 100 ms and lets the picture
// timer run; GameTimer advances the picture. A drop below the limit longer
// than the pause stops the picture; the attempt stays running, so the next
// end of it (Space, a setting, the control slice, closing) counts it lost.
//
// A derived exercise gives its step count, start picture and the drawing of
// its steps. UI thread only, except AddAmplitudeData (base, stores level).
#include "framework/AnimatedGameForm.h"

class QTimer;

class TTimedPictureGameForm : public TAnimatedGameForm {
    Q_OBJECT
public:
    static constexpr int kWatchIntervalMs = 100;

    // Both timers off and the start picture drawn.
    void ResetAttempt() override;
    void FormKeyDown(int& key, forms::TShiftState shift) override;

    // Timer1: the loudness watch.
    void Timer1Timer();
    // GameTimer: one step of the picture.
    void GameTimerTimer() override;

    QTimer* Timer1;

protected:
    struct Scheme {
        const char* caption;
        const char* formClass;
        int successStep;           // the picture's last step, reached after ct seconds
        const char* startPicture;  // drawn when an attempt is reset
    };
    explicit TTimedPictureGameForm(const Scheme& scheme);

    void PrepareShowing() override;
    // Measuring and the watch start with the first attempt (Space).
    void StartShowing() override {}

    // Steps 1 .. successStep - 1.
    virtual void DrawStep(int step) = 0;
    // The finished picture, at successStep.
    virtual void DrawSuccess() = 0;
    // After the success: the picture timer's new interval, 0 to stop it.
    virtual int AfterSuccessInterval() const { return 0; }
    // Steps after the success while the picture timer keeps running.
    virtual void DrawAfterSuccess(int /*step*/) {}
    int PictureInterval() const { return controlTime * 1000 / scheme.successStep; }
    void ShowTrainingTime(double seconds);

    int32_t stepCount = 0;
    int32_t holdTicks = 0;
    int32_t elapsedTicks = 0;

private:
    void Succeed();

    Scheme scheme;
};

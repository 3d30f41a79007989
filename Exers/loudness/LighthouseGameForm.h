#pragma once
// "Маяк": the teacher switches the light with Space (modes 1 and 2 of the
// texts) or the learner's voice does (mode 3): each new sound switches it,
// a sustained sound makes it blink once a second, a second of silence after
// it came on switches it off. UI thread only, except AddAmplitudeData.
#include "framework/AnimatedGameForm.h"

class QTimer;

class TLighthouseGameForm : public TAnimatedGameForm {
    Q_OBJECT
public:
    // The bar it shows whatever word it is given: mode, threshold, text field, help, exit.
    static constexpr int32_t kButtons = 211;
    static constexpr int kTickMs = 100;
    static constexpr int kVoiceMode = 2;
    static constexpr int kModeCount = 3;
    static constexpr int kBlinkTicks = 10;
    static constexpr int kSilenceTicks = 10;

    TLighthouseGameForm();

    void RunExercise(int32_t buttons, int16_t keys, const std::string& page) override;
    void ResetAttempt() override;
    void ResetExerStat() override;
    // Its own text; empty when no mode was used.
    std::optional<QString> OwnStatisticsText() const override;
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void SpeedButtonModeClick() override;

    // Mode 2 only.
    void GameTimerTimer() override;
    void StartTimerTimer();

    QTimer* StartTimer;

protected:
    void PrepareShowing() override;
    // Measuring, the mode's start and StartTimer; the game timer runs in mode 2 only.
    void StartShowing() override;

    bool lightOn = false;
    int32_t silenceTicks = 0;
    bool soundOn = false;  // the current sound has been counted
    int32_t blinkTicks = 0;
    bool modeUsed[kModeCount] = {};
    int32_t spaceCount[2] = {};  // switch-ons by Space in modes 0 and 1

private:
    void ShowLight(bool on);
    void ToggleLight() { ShowLight(!lightOn); }
    void ShowThresholdPanel(bool shown);
};

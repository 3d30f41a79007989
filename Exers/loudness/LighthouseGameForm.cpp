/*
 * Switches the light by Space in modes 0 and 1 and by voice in mode 2. ResetAttempt sets up the
 * current mode: it puts the light out, shows or hides the threshold panel, and starts or stops the
 * game timer, so it has to run after a mode change. In voice mode GameTimerTimer compares the
 * level with the limit of the chosen threshold, and soundOn tells a new sound from a held one.
 * Both ways of switching keep their own counters, which OwnStatisticsText turns into text.
 */
#include "loudness/LighthouseGameForm.h"

#include <QTimer>

#include "framework/GameFormBar.h"
#include "framework/StatisticsText.h"
#include "host/ExerciseRegistration.h"
#include "loudness/LighthouseExercise.h"
#include "loudness/LoudnessLimits.h"
#include "platform/forms/Panel.h"
#include "platform/forms/VirtualKeys.h"

namespace {

struct LightPictures {
    const char* off;
    const char* on;
};
// By mode.
constexpr LightPictures kLight[TLighthouseGameForm::kModeCount] = {
    {"JPG\\Games\\Lighthouse\\Lighthouse_background.bmp",
     "JPG\\Games\\Lighthouse\\Lighthouse_0.bmp"},
    {"JPG\\Games\\Lighthouse\\Lighthouse_0.bmp", "JPG\\Games\\Lighthouse\\Lighthouse_1.bmp"},
    {"JPG\\Games\\Lighthouse\\Lighthouse_background_3.bmp",
     "JPG\\Games\\Lighthouse\\Lighthouse_1.bmp"},
};

}  // namespace

TLighthouseGameForm::TLighthouseGameForm()
    : TAnimatedGameForm(QStringLiteral("Маяк"), vox::kStatOwnText, "TLighthouseGameForm",
                        kLight[0].off, kTickMs) {
    StartTimer = MakeTimer("StartTimer", kTickMs, [this] { StartTimerTimer(); });
}

void TLighthouseGameForm::RunExercise(int32_t, int16_t keys, const std::string& page) {
    // The incoming button word is dropped: the catalogue entry holds 0, which would not describe
    // this bar.
    TAnimatedGameForm::RunExercise(kButtons, keys, page);
}

void TLighthouseGameForm::PrepareShowing() {
    mode = 0;
    soundOn = false;
}

void TLighthouseGameForm::StartShowing() {
    StartMeasuring();
    ResetAttempt();
    StartTimer->start();
}

void TLighthouseGameForm::ShowLight(bool on) {
    // The flag and the picture change together, so ToggleLight can rely on lightOn. The picture
    // depends on mode: Lighthouse_0 is the lit one in mode 0 but the dark one in mode 1.
    lightOn = on;
    DrawFrame(on ? kLight[mode].on : kLight[mode].off);
}

void TLighthouseGameForm::ResetAttempt() {
    if (mode == kVoiceMode) {
        blinkTicks = 0;
        soundOn = false;
        ShowThresholdPanel(true);
        ShowLight(false);
        ResetLevel();
        GameTimer->start();
    } else {
        GameTimer->stop();
        ShowThresholdPanel(false);
        ShowLight(false);
    }
}

void TLighthouseGameForm::ShowThresholdPanel(bool shown) {
    PanelMic->setVisible(shown);
    // The bar is centred on the controls it shows, without the panel's gap.
    vox::LayOutBottomBar(*this);
}

// Acts once per showing: StartShowing starts the timer and its first tick stops it.
void TLighthouseGameForm::StartTimerTimer() {
    // Modes 1 and 2 are the teacher's: no threshold to set. A switch to the
    // voice before the timer came keeps its panel.
    StartTimer->stop();
    if (mode != kVoiceMode) ShowThresholdPanel(false);
}

void TLighthouseGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    TGameForm::FormKeyDown(key, shift);  // F6 steps the mode first
    if (key == forms::kVkF1 + 5) {
        ResetAttempt();
    } else if (key == forms::kVkSpace) {
        modeUsed[mode] = true;
        if (mode == kVoiceMode) return;
        // Counts switch-ons only: on, off, on gives 2. The return above also keeps mode 2 out of
        // spaceCount, which has two entries.
        if (!lightOn) ++spaceCount[mode];
        ToggleLight();
    }
}

void TLighthouseGameForm::SpeedButtonModeClick() {
    TGameForm::SpeedButtonModeClick();
    // Comes after the base call, so that the set-up follows the mode which that call leaves.
    ResetAttempt();
}

void TLighthouseGameForm::GameTimerTimer() {
    const int i = ThresholdIndex();
    // A level exactly on the limit counts as sound.
    if (level.load() < kFloorStepLimits[i]) {
        ++silenceTicks;
        // The light goes out on the eleventh silent tick in a row.
        if (lightOn && silenceTicks > kSilenceTicks) {
            ShowLight(false);
            silenceTicks = 0;
        }
        // One silent tick ends the sound; the next loud one switches the light and counts again.
        soundOn = false;
        return;
    }
    modeUsed[kVoiceMode] = true;
    thresholdUsed[i] = true;
    // Silence is counted from the last sound, so a new light burns its second.
    silenceTicks = 0;
    if (soundOn) {
        // Starting from blinkTicks 0, a held sound switches the light on its ticks 1, 11 and 21.
        if (++blinkTicks == kBlinkTicks) {
            blinkTicks = 0;
            ToggleLight();
        }
        return;
    }
    ToggleLight();
    // One count per sound: later ticks of the same sound return in the branch above.
    ++goodCount[i];
    soundOn = true;
}

void TLighthouseGameForm::ResetExerStat() {
    for (bool& used : modeUsed) used = false;
    spaceCount[0] = spaceCount[1] = 0;
    TGameForm::ResetExerStat();
}

std::optional<QString> TLighthouseGameForm::OwnStatisticsText() const {
    QString text;
    for (int m = 0; m < kModeCount; ++m) {
        if (!modeUsed[m]) continue;
        text += QStringLiteral("Режим работы: %1\r\n  ").arg(m + 1);
        if (m != kVoiceMode) {
            text += QStringLiteral("  Удачных попыток: %1\r\n").arg(spaceCount[m]);
            continue;
        }
        // Thresholds are printed from their index: index 0 as 10, index 2 as 30.
        for (int j = 0; j < kThresholdCount; ++j)
            if (thresholdUsed[j])
                text += QStringLiteral("  Порог: %1\r\n    Удачных попыток: %2\r\n")
                            .arg(j * 10 + 10)
                            .arg(goodCount[j]);
    }
    return text;
}

ORVENA_REGISTER_EXERCISE(LighthouseGameForm, kLighthouseExercise);

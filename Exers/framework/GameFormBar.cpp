/*
 * Turns the two words of a showing into a visible bottom bar, and function keys into calls on the
 * window. ApplyButtonWord decides which controls are hidden; LayOutBottomBar then measures and
 * places only the others, so it has to run second. RunFunctionKey tests the same kBtn bits, so a
 * key works exactly when its control shows, provided the caller passes the same word to both.
 */
#include "framework/GameFormBar.h"

#include "framework/GameForm.h"
#include "platform/forms/Image.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/VirtualKeys.h"

namespace vox {

// The test is on the value, not on the text length, so a negative number gets the space too.
QString PaddedNumber(int value) {
    return value < 10 ? QStringLiteral(" %1").arg(value) : QString::number(value);
}

// The overshoot is dropped, not carried over: with a range of 10 to 60, 60 stepped by 10 gives 70
// and returns 10, and 10 stepped by -10 returns 60. Expects low <= high.
int Wrapped(int value, int delta, int low, int high) {
    value += delta;
    if (value > high) return low;
    if (value < low) return high;
    return value;
}

void ApplyButtonWord(TGameForm& form, int32_t buttons, int16_t keys) {
    // Bit 15 is the sign bit of the 16-bit word, so a negative value means that it is set.
    TGameForm::onScreenInput = keys < 0;
    if (TGameForm::onScreenInput) {
        forms::TImage* keyImages[] = {form.IVkSpace, form.IVkCtrlC,  form.IVkCtrlX,
                                      form.IVkEnter, form.IVkDelete, form.IVkEsc};
        // The array order must follow the bit order: 0x8009 has bits 0 and 3 set and shows Space
        // and Enter.
        for (int bit = 0; bit < 6; ++bit) keyImages[bit]->setVisible((keys >> bit) & 1);
    }

    struct Visibility {
        QWidget* control;
        int32_t bit;
    };
    const Visibility table[] = {
        {form.SpeedButtonMode, kBtnMode},
        {form.PanelMic, kBtnThreshold},
        {form.PanelControlTime, kBtnControlTime},
        {form.PanelTimeDelay, kBtnPause},
        {form.SpeedButtonTextField, kBtnTextField},
        {form.SpeedButtonPlay, kBtnPlay},
        {form.SpeedButtonHelp, kBtnHelp},
        {form.SpeedButtonExit, kBtnExit},
        {form.PanelTime, kBtnRunTime},
        {form.SpeedButtonViewMode, kBtnViewMode},
        {form.SpeedButtonControlSound, kBtnControlSound},
        {form.SpeedButtonVoiceLevel, kBtnVoiceLevel},
        {form.SpeedButtonStatistics, kBtnStatistics},
    };
    for (const Visibility& v : table) v.control->setVisible((buttons & v.bit) != 0);
    // Has no bit in the button word, so it can appear even when buttons is 0.
    form.SbContr->setVisible(TGameForm::IsUseStatistics());
}

void LayOutBottomBar(TGameForm& form) {
    QWidget* const bar[] = {form.PanelMic,
                            form.PanelControlTime,
                            form.PanelTimeDelay,
                            form.SpeedButtonTextField,
                            form.SpeedButtonMode,
                            form.SpeedButtonPlay,
                            form.SpeedButtonViewMode,
                            form.SpeedButtonControlSound,
                            form.SpeedButtonVoiceLevel,
                            form.SpeedButtonStatistics,
                            form.SbContr,
                            form.SpeedButtonHelp,
                            form.SpeedButtonExit};
    int sum = 0;
    // isHidden, unlike isVisible, is right before the window itself is on screen, when no child
    // counts as visible yet.
    for (QWidget* control : bar)
        if (!control->isHidden()) sum += control->width();
    // Widths are already in screen pixels, so the design numbers are scaled to match. At scale 1
    // with every control shown, sum is 3 * 136 + 10 * 32 = 728, and x = 15.5 + 20, cut to 35.
    int x = static_cast<int>((759 * form.ScaleX() - sum) * 0.5 + 20 * form.ScaleX());
    for (QWidget* control : bar) {
        if (control->isHidden()) continue;
        control->move(x, control->y());
        control->raise();  // above the pictures an exercise adds
        x += control->width();
    }
    QWidget* const overlays[] = {form.PanelTime, form.IVkSpace,  form.IVkCtrlC,
                                 form.IVkCtrlX,  form.IVkEnter,  form.IVkDelete,
                                 form.IVkEsc,    form.PanelText, form.MLog};
    // Must follow the loop above, whose raise() would otherwise put the bar over them. The last
    // one raised, MLog, ends on top.
    for (QWidget* control : overlays) control->raise();
}

void RunFunctionKey(TGameForm& form, int key, int32_t buttonMask) {
    struct FunctionKey {
        int key;
        int32_t bit;
        void (*handler)(TGameForm&);
    };
    // The base handlers, not an exercise's own, in key order F1..F10.
    static const FunctionKey keys[] = {
        {forms::kVkF1 + 0, kBtnHelp, [](TGameForm& f) { f.TGameForm::SpeedButtonHelpClick(); }},
        {forms::kVkF1 + 1, kBtnThreshold,
         [](TGameForm& f) { f.TGameForm::SpeedButtonMicPlusClick(); }},
        {forms::kVkF1 + 2, kBtnControlTime,
         [](TGameForm& f) { f.TGameForm::SpeedButtonControlTimePlusClick(); }},
        {forms::kVkF1 + 3, kBtnPause,
         [](TGameForm& f) { f.TGameForm::SpeedButtonTimeDelayPlusClick(); }},
        {forms::kVkF1 + 4, kBtnTextField,
         [](TGameForm& f) { f.TGameForm::SpeedButtonTextFieldClick(); }},
        {forms::kVkF1 + 5, kBtnMode, [](TGameForm& f) { f.TGameForm::SpeedButtonModeClick(); }},
        {forms::kVkF1 + 6, kBtnStatistics,
         [](TGameForm& f) { f.TGameForm::SpeedButtonStatisticsClick(); }},
        {forms::kVkF1 + 7, kBtnPlay, [](TGameForm& f) { f.TGameForm::SpeedButtonPlayClick(); }},
        {forms::kVkF1 + 8, kBtnViewMode,
         [](TGameForm& f) { f.TGameForm::SpeedButtonViewModeClick(); }},
        {forms::kVkF1 + 9, kBtnExit, [](TGameForm& f) { f.Close(); }},
    };
    // The qualified calls in the table bypass virtual dispatch. F2, F3 and F4 only step upwards;
    // F10 closes the window directly instead of going through SpeedButtonExitClick.
    for (const FunctionKey& k : keys)
        if (key == k.key && (buttonMask & k.bit)) k.handler(form);
    // The two tuning dialogs' keys, as their buttons' hints promise. The
    // window's own click handler runs, so an exercise that takes the new
    // range or tone after the dialog does so for the key as well.
    if (key == forms::kVkF11 && (buttonMask & kBtnControlSound))
        form.SpeedButtonControlSoundClick();
    if (key == forms::kVkF12 && (buttonMask & kBtnVoiceLevel)) form.SpeedButtonVoiceLevelClick();
}

}  // namespace vox

/*
 * Runs an exercise window from creation to closing. FormCreate scales the controls once;
 * RunExercise sets the defaults, starts measuring and enters ShowExercise, which prepares the bar
 * and labels and, outside a preview, stays in a modal loop until the window closes. HandleClose
 * then ends the attempt, lets FormClose stop measuring and write the statistics, and gives the
 * drawing memory back. The setting buttons share StepSetting, which ends the attempt before it
 * changes a value. The dialog openers, the help viewer, on-screen input and the wish for the
 * signal strip are static, so all windows share them.
 */
#include "framework/GameForm.h"

#include <QLabel>
#include <QTimer>
#include <cmath>
#include <optional>

#include "framework/GameFormBar.h"
#include "framework/GameFormControls.h"
#include "framework/GameFormPictures.h"
#include "framework/SignalOverlay.h"
#include "framework/VirtKbdForm.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/Clock.h"
#include "platform/system/Memory.h"
#include "platform/system/Paths.h"
#include "platform/system/Process.h"
#include "platform/system/SystemInfo.h"

#ifndef ORVENA_DEBUG_NAME_PREFIX
// Computers whose name starts with this show the debug log.
#define ORVENA_DEBUG_NAME_PREFIX "ORVDEBUG"
#endif

bool TGameForm::onScreenInput = false;
TGameForm::DialogOpener TGameForm::controlSoundDialog;
TGameForm::DialogOpener TGameForm::voiceLevelDialog;
TGameForm::HelpViewer TGameForm::helpViewer = platform::ShowHelp;

namespace {

constexpr size_t kHelpPageMax = 254;  // the page name's field holds 255 bytes with its NUL

}  // namespace

TGameForm::TGameForm(QWidget* owner) : forms::TForm(owner) {
    setObjectName(QStringLiteral("GameForm"));
    SetCaption(QStringLiteral("GameForm"));
    resize(kDesignWidth, kDesignHeight);
    forms::TForm::SetColor(forms::kClBlack);
    SetKeyPreview(true);
    // The control pointers have no initial values in the class, so code that uses a control has to
    // come after this call.
    CreateGameFormControls(*this);
    computerName = QString::fromStdString(platform::ComputerName());
    debugMode = IsDebugComputerName(computerName);
    LockControlSlice(false);
    controlSlice = false;
}

TGameForm::~TGameForm() = default;

bool TGameForm::IsDebugComputerName(const QString& name) {
    const QString prefix = QStringLiteral(ORVENA_DEBUG_NAME_PREFIX);
    // The name must be longer than the prefix and case does not matter: with the default prefix
    // "orvdebug1" matches, "ORVDEBUG" alone does not.
    return name.size() > prefix.size() && name.startsWith(prefix, Qt::CaseInsensitive);
}

void TGameForm::SetControlSoundDialog(DialogOpener opener) {
    controlSoundDialog = std::move(opener);
}
void TGameForm::SetVoiceLevelDialog(DialogOpener opener) { voiceLevelDialog = std::move(opener); }
void TGameForm::SetHelpViewer(HelpViewer viewer) {
    // An empty viewer puts the default back, so ShowHelpPage can call helpViewer without a test.
    // The two dialog openers may stay empty; their click handlers test for that.
    helpViewer = viewer ? std::move(viewer) : HelpViewer(platform::ShowHelp);
}

// ---------------------------------------------------------------------------
// Scaling

void TGameForm::FormCreate() {
    // Set so that ShowExercise does not run this again: a second pass would scale controls that
    // are scaled already.
    formCreated = true;
    move(0, 0);
    centerLeft = 0;
    const int screenWidth = forms::ScreenWidth();
    const int screenHeight = forms::ScreenHeight();
    scaleY = screenHeight / double(kDesignHeight);
    // 0.00125 is 1 / 800, the design width. A 1600x900 screen gives scaleX = 2 and scaleY = 1.5.
    scaleX = screenWidth * 0.00125;

    const int designHeight = height();
    // Scales the whole form by the vertical factor, 900 / 600 in that example. It has to precede
    // ChildrenOf, which divides this factor out of the lefts and widths again.
    ScaleBy(static_cast<int>(designHeight * scaleY), designHeight);

    for (forms::TSpeedButton* b :
         {SpeedButtonMicMinus, SpeedButtonMicPlus, SpeedButtonControlTimeMinus,
          SpeedButtonControlTimePlus, SpeedButtonTimeDelayMinus, SpeedButtonTimeDelayPlus,
          SpeedButtonTextField, SpeedButtonMode, SpeedButtonPlay, SpeedButtonViewMode,
          SpeedButtonControlSound, SpeedButtonVoiceLevel, SpeedButtonStatistics, SbContr,
          SpeedButtonHelp, SpeedButtonExit})
        ScaleButtonGlyph(b);
    ScaleImagePicture(IInfinity);

    // Must be read before the panel is widened to the screen. A panel 1200 wide on a 1600 screen
    // gives 800 - 600 = 200; after the next statement the result would be 0.
    centerLeft = screenWidth / 2 - PanelMain->width() / 2;
    PanelMain->setGeometry(0, PanelMain->y(), screenWidth, PanelMain->height());
    Scaling().ChildrenOf(PanelMain, kTagKeepPlace);
    resize(screenWidth, screenHeight);
    forms::TForm::SetColor(forms::kClBlack);

    // The drawing surfaces take the scaled sizes of their controls.
}

void TGameForm::ScaleControl(QWidget* control, bool withWidth) const {
    Scaling().Control(control, withWidth);
}
void TGameForm::ScaleImagePicture(forms::TImage* image) const { Scaling().ImagePicture(image); }
void TGameForm::ScaleButtonGlyph(forms::TSpeedButton* button) const {
    Scaling().ButtonGlyph(button);
}
void TGameForm::ScaleRect(forms::TRect& rect) const { Scaling().Rect(rect); }

void TGameForm::PlaceVirtualKeys() {
    // Lefts are design positions 200, 300 and so on to 600, multiplied afresh at each call, so
    // calling this again moves nothing further. IVkEsc is not placed here.
    int x = 200;
    for (forms::TImage* key : {IVkSpace, IVkCtrlC, IVkCtrlX, IVkEnter, IVkDelete}) {
        key->move(static_cast<int>(x * scaleX), static_cast<int>(22 * scaleY));
        x += 100;
    }
}

// ---------------------------------------------------------------------------
// Pictures (see GameFormPictures)

bool TGameForm::LoadBackground(const std::string& path) {
    return vox::LoadStretched(*this, ImageBackGround->Picture(), path);
}

bool TGameForm::DrawPicture(const std::string& path) { return vox::DrawStretched(*this, path); }

bool TGameForm::LoadImageScaled(forms::TImage* image, const std::string& path) {
    // A failed load returns before the scaling, so a bitmap that is still there from an earlier
    // load is not stretched a second time.
    if (!image->Picture().LoadFromFileOrReport(path)) return false;
    ScaleImagePicture(image);
    return true;
}

bool TGameForm::SetButtonGlyph(forms::TSpeedButton* button, const std::string& path) {
    return vox::SetStretchedGlyph(button, path);
}

void TGameForm::CopyBackgroundToScreen() { vox::CopyBackgroundToScreen(*this); }

// ---------------------------------------------------------------------------
// Showing

void TGameForm::SetShowingDefaults() {
    // Only these three settings start afresh; mode and viewMode are left as they are.
    threshold = 10;
    controlTime = 6;
    pause = 0;
}

bool TGameForm::FirstShowing() {
    // Asking also marks the window as shown, so a second call in the same showing returns false. A
    // caller that needs the answer twice has to keep it.
    const bool first = !shownBefore;
    shownBefore = true;
    return first;
}

void TGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& page) {
    // The defaults come first because ShowExercise copies them into the labels.
    SetShowingDefaults();
    StartMeasuring();
    ResetLevel();
    ShowExercise(buttons, keys, page);
}

int TGameForm::ShowExercise(int32_t buttons, int16_t keys, const std::string& page) {
    // Catches a window that was made without Create<T>() and is therefore still unscaled.
    if (!formCreated) FormCreate();
    startTime = platform::Now();
    statWritten = false;
    // An attempt left running is counted as lost here, ahead of ResetExerStat below, so with
    // statistics in use that loss does not enter the new showing's counters.
    attempt.Reset();

    SetLabelText(LabelMicVolume, QString::number(threshold));
    SetLabelText(LabelControlTime, QString::number(controlTime));
    SetLabelText(LabelDelayTime, QString::number(pause));
    SetLabelText(LabelTrainingTime, QStringLiteral("0.0"));
    PanelText->hide();

    recording = false;
    // Kept for FormKeyDown, which hands it to RunFunctionKey with each key.
    buttonMask = buttons;
    helpPage = page.substr(0, kHelpPageMax);

    vox::ApplyButtonWord(*this, buttons, keys);
    vox::LayOutBottomBar(*this);
    forms::SetColor(MemoText, kMemoColor);
    CopyBackgroundToScreen();
    if (IsUseStatistics()) ResetExerStat();
    if (debugMode) MLog->show();
    // The teacher turned the strip on in an earlier window of the lesson.
    if (signalOverlayOn != SignalOverlayShown()) ToggleSignalOverlay();

    // A preview returns at once with the window left open; otherwise ShowModal below returns only
    // after the window has closed.
    if (previewShowing) {
        ShowFullScreen();
        return forms::kMrNone;
    }
    PlaceFullScreen();
    return ShowModal();
}

void TGameForm::HandleShow() { FormShow(); }
void TGameForm::FormShow() {}

void TGameForm::HandleClose(forms::TCloseAction& action) {
    // Ends the attempt before FormClose, so that a running one is counted as lost in time for the
    // statistics written there. This happens even when FormClose then refuses the close.
    if (attemptsEnabled) EndAttempt();
    FormClose(action);
    // A refused close leaves the window in use, so its surfaces must stay.
    if (action == forms::TCloseAction::None) return;
    // Every showing redraws them from its background; a hidden window keeps none.
    vox::ReleaseSurfaces(*this);
    // Nor its native window with the screen-sized backing store: the next
    // show makes them again. Once the close has run to its end and hidden it;
    // then what the showing gave up goes back to the system.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The call is queued, so the window may have been shown again by the time it runs;
            // only a hidden window that still has a native one is destroyed. With this as its
            // context, the call is dropped if the window is deleted first.
            if (isHidden() && testAttribute(Qt::WA_WState_Created)) destroy();
            platform::ReturnFreedMemory();
        },
        Qt::QueuedConnection);
}

void TGameForm::FormClose(forms::TCloseAction&) {
    StopMeasuring();
    if (IsUseStatistics()) {
        LogMessage(QStringLiteral("IsUseStatistics"));
        // False asks for the report program as well, not just the stored record.
        WriteStatistics(false);
        ResetControlSlice();
    } else {
        LogMessage(QStringLiteral("Not UseStatistics"));
    }
}

// ---------------------------------------------------------------------------
// Keys and buttons

void TGameForm::HandleKeyDown(int& key, forms::TShiftState shift) {
    // No exercise uses Ctrl+I; the strip is the teacher's, whatever the window.
    if (key == 'I' && (shift & forms::kSsCtrl)) {
        // The static flag takes the state the strip is about to have, and ShowExercise of the next
        // window compares its own strip with it. Setting key to 0 marks the key as used, and
        // FormKeyDown does not see it.
        signalOverlayOn = !SignalOverlayShown();
        ToggleSignalOverlay();
        key = 0;
        return;
    }
    FormKeyDown(key, shift);
}

bool TGameForm::signalOverlayOn = false;

// NaN compares unequal even to itself, so a caller has to test for it with std::isnan.
double TGameForm::ThresholdLevel() const { return std::nan(""); }

bool TGameForm::SignalOverlayShown() const {
    return signalOverlay != nullptr && signalOverlay->isVisible();
}

void TGameForm::ToggleSignalOverlay() {
    if (signalOverlay == nullptr) signalOverlay = new SignalOverlay(*this);
    signalOverlay->Toggle();
}

void TGameForm::FormKeyDown(int& key, forms::TShiftState) {
    vox::RunFunctionKey(*this, key, buttonMask);
    if (key == forms::kVkSpace) LabelTrainingTime->setText(QStringLiteral("0.0"));
}

void TGameForm::SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    if (label != LabelControlTime) label->adjustSize();
}

// Each first ends the attempt in progress (the control time only changes
// when no recording runs).
void TGameForm::SpeedButtonMicPlusClick() { StepSetting(threshold, 10, 10, 60, LabelMicVolume); }
void TGameForm::SpeedButtonMicMinusClick() { StepSetting(threshold, -10, 10, 60, LabelMicVolume); }
void TGameForm::SpeedButtonControlTimePlusClick() {
    StepSetting(controlTime, 1, 1, 60, LabelControlTime, recording);
}
void TGameForm::SpeedButtonControlTimeMinusClick() {
    StepSetting(controlTime, -1, 1, 60, LabelControlTime, recording);
}
void TGameForm::SpeedButtonTimeDelayPlusClick() { StepSetting(pause, 2, 0, 20, LabelDelayTime); }
void TGameForm::SpeedButtonTimeDelayMinusClick() { StepSetting(pause, -2, 0, 20, LabelDelayTime); }

void TGameForm::StepSetting(int32_t& value, int delta, int low, int high, QLabel* label,
                            bool frozen) {
    // Comes before the value changes, so a lost attempt is counted under the threshold and control
    // time it was made with. It also runs when frozen is set: pressing a control time button
    // during a recording ends the attempt but leaves the time alone. The caller's recording flag
    // was copied into frozen beforehand, so ending the attempt cannot alter that decision.
    EndAttempt();
    if (frozen) return;
    value = vox::Wrapped(value, delta, low, high);
    // The threshold shows its number as it is; the others keep two characters.
    SetLabelText(label,
                 label == LabelMicVolume ? QString::number(value) : vox::PaddedNumber(value));
}

void TGameForm::SpeedButtonExitClick() { Close(); }
void TGameForm::SpeedButtonModeClick() { mode = vox::Wrapped(mode, 1, 0, 2); }
void TGameForm::SpeedButtonPlayClick() {}
void TGameForm::SpeedButtonStatisticsClick() {}

void TGameForm::SpeedButtonViewModeClick() {
    // Only the flag and the button's picture change here; drawing by the new view is up to the
    // exercise.
    viewMode = !viewMode;
    SetButtonGlyph(SpeedButtonViewMode,
                   viewMode ? "jpg\\buttons\\ViewModeDown.bmp" : "jpg\\buttons\\ViewModeUp.bmp");
}

void TGameForm::SpeedButtonControlSoundClick() {
    if (controlSoundDialog) controlSoundDialog(*this);
}

void TGameForm::SpeedButtonVoiceLevelClick() {
    if (voiceLevelDialog) voiceLevelDialog(*this);
}

void TGameForm::SpeedButtonHelpClick() { ShowHelpPage(helpPage); }

void TGameForm::ShowHelpPage(const std::string& page) {
    for (const char* book : {"Orvena-7 v1.4.chm", "sound_help.chm"}) {
        if (platform::PathExists(book)) {
            // The first book found settles it: the viewer's result is not looked at, and the
            // second book is not tried after a failure.
            helpViewer(book, page);
            return;
        }
    }
}

void TGameForm::ImagePrimaryTopMouseDown(Qt::MouseButton, forms::TShiftState, int, int) {
    mouseDown = true;
}
void TGameForm::ImagePrimaryTopMouseUp(Qt::MouseButton, forms::TShiftState, int, int) {
    mouseDown = false;
}
void TGameForm::ImagePrimaryTopMouseMove(forms::TShiftState, int, int) {}

void TGameForm::SendKey(int virtualKey, bool withCtrl) {
    // The on-screen key images end up here, so a tap reaches the focused window as a key press and
    // needs no handling of its own in the exercise.
    forms::SendVirtualKey(virtualKey, withCtrl);
}
void TGameForm::IVkSpaceClick() { SendKey(forms::kVkSpace, false); }
void TGameForm::IVkCtrlCClick() { SendKey('C', true); }
void TGameForm::IVkCtrlXClick() { SendKey('X', true); }
void TGameForm::IVkEnterClick() { SendKey(forms::kVkReturn, false); }
void TGameForm::IVkDeleteClick() { SendKey(forms::kVkDelete, false); }
void TGameForm::IVkEscClick() { SendKey(forms::kVkEscape, false); }

// ---------------------------------------------------------------------------
// Text field

void TGameForm::SpeedButtonTextFieldClick() {
    // The text is cleared on every press, when the panel closes as well as when it opens.
    MemoText->clear();
    // isHidden tells whether the panel itself was hidden, whatever its parents' state, so this
    // line flips it.
    PanelText->setVisible(PanelText->isHidden());
    if (PanelText->isHidden()) return;
    MemoText->setFocus();
    if (onScreenInput) OpenVirtualKeyboard();
}

void TGameForm::MemoTextChange() {
    // The field keeps one line, whatever was typed or pasted.
    while (MemoText->LineCount() > 1) MemoText->DeleteLine(1);
}

void TGameForm::MemoTextClick() {
    if (onScreenInput) OpenVirtualKeyboard();
}

void TGameForm::MemoTextEnter() {}
void TGameForm::MemoTextExit() {}

void TGameForm::MemoTextKeyDown(int& key, forms::TShiftState) {
    // While the field has the focus, Escape returns it to the window, F5 (F1 + 4) hides the panel
    // and F10 (F1 + 9) closes the window. The button word is not consulted here.
    if (key == forms::kVkEscape) {
        MemoText->clearFocus();
        setFocus();
    } else if (key == forms::kVkF1 + 4) {
        PanelText->hide();
    } else if (key == forms::kVkF1 + 9) {
        Close();
    }
}

void TGameForm::OpenVirtualKeyboard() {
    TVirtKbdForm keyboard(this, TVirtKbdForm::kLayoutFull, MemoText->Text(), QString());
    // The ratio is scaleY; the window's width only serves as a large divisor that loses little in
    // the truncation. With width 1600 and scaleY 1.5 it is 2400 / 1600.
    keyboard.ScaleBy(static_cast<int>(width() * scaleY), width());
    // Uses the keyboard's height after scaling, so that its lower edge meets the window's; it has
    // to follow ScaleBy.
    keyboard.move(centerLeft, height() - keyboard.height());
    keyboard.ShowModal();
    MemoText->clearFocus();
    // The edited text is taken over however the keyboard was closed, since the modal result is not
    // examined. An empty text then hides the panel.
    MemoText->SetText(keyboard.EditedText());
    setFocus();
    if (MemoText->Text().isEmpty()) PanelText->hide();
}

QTimer* TGameForm::MakeTimer(const char* name, int intervalMs, std::function<void()> onTimer) {
    // The window owns the timer and deletes it with itself, so callers keep a plain pointer.
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    // With this as the context object the connection ends with the window, so onTimer may capture
    // it. The timer is returned unstarted.
    connect(timer, &QTimer::timeout, this, std::move(onTimer));
    return timer;
}

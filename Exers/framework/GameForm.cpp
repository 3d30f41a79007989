#include "framework/GameForm.h"

#include <QLabel>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/ControlSliceDialog.h"
#include "framework/GameFormBar.h"
#include "framework/GameFormControls.h"
#include "framework/GameFormPictures.h"
#include "framework/LessonServices.h"
#include "framework/SignalOverlay.h"
#include "framework/StatisticsText.h"
#include "framework/StatisticsValues.h"
#include "framework/VirtKbdForm.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/Clock.h"
#include "platform/system/Memory.h"
#include "platform/system/MessageService.h"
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
TGameForm::PreviewWords TGameForm::previewWords;

namespace {

constexpr size_t kHelpPageMax = 254;  // the page name's field holds 255 bytes with its NUL
std::optional<bool>& ReportProgramFound() {
    static std::optional<bool> found;
    return found;
}

}  // namespace

TGameForm::TGameForm(QWidget* owner) : forms::TForm(owner) {
    setObjectName(QStringLiteral("GameForm"));
    SetCaption(QStringLiteral("GameForm"));
    resize(kDesignWidth, kDesignHeight);
    forms::TForm::SetColor(forms::kClBlack);
    SetKeyPreview(true);
    CreateGameFormControls(*this);
    computerName = QString::fromStdString(platform::ComputerName());
    debugMode = IsDebugComputerName(computerName);
    LockControlSlice(false);
    controlSlice = false;
}

TGameForm::~TGameForm() = default;

bool TGameForm::IsDebugComputerName(const QString& name) {
    const QString prefix = QStringLiteral(ORVENA_DEBUG_NAME_PREFIX);
    return name.size() > prefix.size() && name.startsWith(prefix, Qt::CaseInsensitive);
}

void TGameForm::SetControlSoundDialog(DialogOpener opener) {
    controlSoundDialog = std::move(opener);
}
void TGameForm::SetVoiceLevelDialog(DialogOpener opener) { voiceLevelDialog = std::move(opener); }
void TGameForm::SetHelpViewer(HelpViewer viewer) {
    helpViewer = viewer ? std::move(viewer) : HelpViewer(platform::ShowHelp);
}

// ---------------------------------------------------------------------------
// Scaling

void TGameForm::FormCreate() {
    formCreated = true;
    move(0, 0);
    centerLeft = 0;
    const int screenWidth = forms::ScreenWidth();
    const int screenHeight = forms::ScreenHeight();
    scaleY = screenHeight / double(kDesignHeight);
    scaleX = screenWidth * 0.00125;

    const int designHeight = height();
    ScaleBy(static_cast<int>(designHeight * scaleY), designHeight);

    for (forms::TSpeedButton* b :
         {SpeedButtonMicMinus, SpeedButtonMicPlus, SpeedButtonControlTimeMinus,
          SpeedButtonControlTimePlus, SpeedButtonTimeDelayMinus, SpeedButtonTimeDelayPlus,
          SpeedButtonTextField, SpeedButtonMode, SpeedButtonPlay, SpeedButtonViewMode,
          SpeedButtonControlSound, SpeedButtonVoiceLevel, SpeedButtonStatistics, SbContr,
          SpeedButtonHelp, SpeedButtonExit})
        ScaleButtonGlyph(b);
    ScaleImagePicture(IInfinity);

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
    threshold = 10;
    controlTime = 6;
    pause = 0;
}

bool TGameForm::FirstShowing() {
    const bool first = !shownBefore;
    shownBefore = true;
    return first;
}

void TGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& page) {
    SetShowingDefaults();
    StartMeasuring();
    ResetLevel();
    ShowExercise(buttons, keys, page);
}

int TGameForm::ShowExercise(int32_t buttons, int16_t keys, const std::string& page) {
    if (!formCreated) FormCreate();
    startTime = platform::Now();
    statWritten = false;
    attempt.Reset();

    SetLabelText(LabelMicVolume, QString::number(threshold));
    SetLabelText(LabelControlTime, QString::number(controlTime));
    SetLabelText(LabelDelayTime, QString::number(pause));
    SetLabelText(LabelTrainingTime, QStringLiteral("0.0"));
    PanelText->hide();

    recording = false;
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
    if (attemptsEnabled) EndAttempt();
    FormClose(action);
    if (action == forms::TCloseAction::None) return;
    // Every showing redraws them from its background; a hidden window keeps none.
    vox::ReleaseSurfaces(*this);
    // Nor its native window with the screen-sized backing store: the next
    // show makes them again. Once the close has run to its end and hidden it;
    // then what the showing gave up goes back to the system.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isHidden() && testAttribute(Qt::WA_WState_Created)) destroy();
            platform::ReturnFreedMemory();
        },
        Qt::QueuedConnection);
}

void TGameForm::FormClose(forms::TCloseAction&) {
    StopMeasuring();
    if (IsUseStatistics()) {
        LogMessage(QStringLiteral("IsUseStatistics"));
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
        signalOverlayOn = !SignalOverlayShown();
        ToggleSignalOverlay();
        key = 0;
        return;
    }
    FormKeyDown(key, shift);
}

bool TGameForm::signalOverlayOn = false;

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
    MemoText->clear();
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
    keyboard.ScaleBy(static_cast<int>(width() * scaleY), width());
    keyboard.move(centerLeft, height() - keyboard.height());
    keyboard.ShowModal();
    MemoText->clearFocus();
    MemoText->SetText(keyboard.EditedText());
    setFocus();
    if (MemoText->Text().isEmpty()) PanelText->hide();
}

// ---------------------------------------------------------------------------
// Measuring and the log

void TGameForm::StartMeasuring() {
    mailbox.Forget();
    Lesson().StartScan();
}

void TGameForm::StopMeasuring() { Lesson().StopScan(); }

void TGameForm::AddAmplitudeData(const double* values, int32_t count) {
    double largest = kLevelFloor;
    for (int32_t i = 0; i < count; ++i) largest = std::max(largest, values[i]);
    level.store(largest);
    if (count < 1) return;
    pollingCurrentLevel = static_cast<int>(values[0]);
    currentLevel.Put(pollingCurrentLevel);
}

void TGameForm::AddFreqData(const double* values, int32_t count) { mailbox.PutFreq(values, count); }

void TGameForm::AddF0Data(const double* values, int32_t count) { mailbox.PutF0(values, count); }

void TGameForm::AddSpectre(const double* values, int32_t count) {
    mailbox.PutSpectrum(values, count);
}

void TGameForm::AddADCData(const int16_t* values, int32_t count) {
    mailbox.PutSamples(values, count);
}

void TGameForm::LogMessage(const QString& text) {
    if (!debugMode) return;
    if (QThread::currentThread() == thread()) {
        ShowLogLine(text);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, text] { ShowLogLine(text); }, Qt::QueuedConnection);
}

void TGameForm::ShowLogLine(const QString& text) { MLog->AddLine(text); }

QTimer* TGameForm::MakeTimer(const char* name, int intervalMs, std::function<void()> onTimer) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, std::move(onTimer));
    return timer;
}

// ---------------------------------------------------------------------------
// Statistics

QString TGameForm::GetExerciseTitle() { return Caption(); }

bool TGameForm::IsUseStatistics() {
    if (!Lesson().StatisticsOn()) return false;
    std::optional<bool>& found = ReportProgramFound();
    if (!found) found = platform::PathExists("sessreport\\sessreport.exe");
    return *found;
}

void TGameForm::ForgetReportProgramCheck() { ReportProgramFound().reset(); }

void TGameForm::LockControlSlice(bool locked) {
    controlSliceLocked = locked;
    SbContr->setEnabled(!locked);
}

void TGameForm::ResetControlSlice() {
    LogMessage(QStringLiteral("ResetControlSlice"));
    SpeedButtonMode->setEnabled(true);
    SbContr->setEnabled(true);
    SbContr->SetDown(false);
    controlSlice = false;
    LockControlSlice(false);
}

bool TGameForm::BeforeChangeControlSlice(bool) { return true; }
void TGameForm::ChangeControlSlice(bool) {}
void TGameForm::ResetAttempt() {}

void TGameForm::EndAttempt() {
    ResetAttempt();
    attempt.Reset();
}

void TGameForm::CountAttempt(bool won) {
    LogMessage(won ? QStringLiteral("good") : QStringLiteral("bad"));
    if (statKind == vox::kStatTimedAttempts) {
        CountTimedAttempt(won);
    } else if (statKind == vox::kStatGoodAttempts && won) {
        const int i = ThresholdIndex();
        statStarted = true;
        ++goodCount[i];
        thresholdUsed[i] = true;
    }
}

void TGameForm::SbContrClick() {
    if (controlSliceLocked) {
        LogMessage(QStringLiteral("LockControlSlice locked"));
        SbContr->SetDown(controlSlice);
        return;
    }
    if (!BeforeChangeControlSlice(!controlSlice)) {
        SbContr->SetDown(false);
        return;
    }
    // What was tried so far belongs to the slice it was tried in.
    if (attemptsEnabled) EndAttempt();
    if (IsUseStatistics()) {
        LogMessage(QStringLiteral("IsUseStatistics on change control slice mode"));
        WriteStatistics(true);
        ResetExerStat();
    }
    controlSlice = !controlSlice;
    SpeedButtonMode->setEnabled(!controlSlice);
    ChangeControlSlice(controlSlice);
    TControlSliceDialog dialog(controlSlice, this);
    dialog.exec();
}

void TGameForm::ResetExerStat() {
    LogMessage(QStringLiteral("ResetExerStat"));
    static_cast<ExerStatFields&>(*this) = ExerStatFields{};
    exhaleStart = 0;
    waveStat.Clear();
}

void TGameForm::WriteStatistics(bool noReport) {
    LogMessage(QStringLiteral("WriteStatistics"));
    if (const std::optional<QString> own = OwnStatisticsText()) {
        // An own text is stored only while statistics are in use, and is no
        // reason to remind of the report when the lesson closes.
        if (!IsUseStatistics()) return;
        if (!own->isEmpty()) {
            statWritten = true;
            SaveStatistics(*own);
        }
    } else if (const std::optional<QString> text = StatKindText()) {
        statWritten = true;
        if (statKind == vox::kStatExhaleAttempts) LogMessage(*text);
        SaveStatistics(*text);
        Lesson().MarkReportDue();
    }
    if (statWritten && !noReport) Lesson().StartReportProgram();
}

std::optional<QString> TGameForm::StatKindText() {
    std::optional<QString> text;
    if (statKind == vox::kStatVoiceRanges || statKind == vox::kStatVoiceRangeGraphs) {
        text = waveStat.Read([this](const WaveStatList& list) {
            LogMessage(QStringLiteral("waveStat.Length = %1").arg(list.size()));
            return vox::StatisticsText(statKind, *this, list);
        });
    } else {
        text = vox::StatisticsText(statKind, *this, {});
    }
    if (statKind == vox::kStatExhaleAttempts && !statStarted)
        LogMessage(QStringLiteral("statStarted false"));
    return text;
}

void TGameForm::SaveStatistics(const QString& fullText) {
    const QString title = GetExerciseTitle();
    if (title == QStringLiteral("0")) {
        platform::ShowMessage("Надо задать название упражнения!");
        return;
    }
    std::optional<std::string> values = OwnStatisticsValues();
    if (!values) {
        values = waveStat.Read([this](const WaveStatList& list) {
            return vox::StatisticsValues(statKind, *this, list);
        });
    }
    Lesson().SaveRecord({title.toStdString(), DurationMinutes().toStdString(),
                         fullText.toStdString(), controlSlice, std::move(*values)});
}

void TGameForm::StartExhalation() {
    if (exhaleStart == 0) exhaleStart = platform::Now();
}

bool TGameForm::EndExhalation(double& longest) {
    if (exhaleStart == 0) return false;
    const double duration = platform::Now() - exhaleStart;
    exhaleStart = 0;
    if (duration <= longest) return false;
    longest = duration;
    return true;
}

void TGameForm::MarkThresholdAndPauseUsed() {
    const int i = ThresholdIndex();
    thresholdUsed[i] = true;
    pauseUsed[i][pause / 2] = true;
    statStarted = true;
}

AttemptCell& TGameForm::CurrentAttemptCell() {
    return attemptStat[ThresholdIndex()][controlTime - 1];
}

void TGameForm::CountTimedAttempt(bool success) {
    AttemptCell& cell = CurrentAttemptCell();
    cell.used = true;
    cell.pauseUsed[pause / 2] = true;
    ++(success ? cell.good : cell.bad);
}

QString TGameForm::FormatPauses(int i) const { return vox::FormatPauses(*this, i); }
QString TGameForm::FormatPausesAt(int i, int c) const { return vox::FormatPausesAt(*this, i, c); }

QString TGameForm::DurationMinutes() const {
    return vox::DurationMinutesText(platform::Now() - startTime);
}

// ---------------------------------------------------------------------------
// Registration: the base window itself, and hooks for every exercise window.

ORVENA_REGISTER_GAME_FORM(TGameForm);

void TGameForm::SetPreviewWords(PreviewWords lookup) { previewWords = std::move(lookup); }

bool TGameForm::PrepareForPreview(QWidget* form, const std::string& className) {
    auto* game = dynamic_cast<TGameForm*>(form);
    if (!game) return false;
    // Everything in the bar when the catalogue does not know the class.
    int32_t buttons = 0x1FFF;
    int16_t keys = 0;
    std::string page;
    if (previewWords && !previewWords(className, buttons, keys, page)) {
        buttons = 0x1FFF;
        keys = 0;
        page.clear();
    }
    game->SetPreviewShowing(true);
    game->RunExercise(buttons, keys, page);
    return true;
}

namespace {

const bool kFamilyHooks = [] {
    forms::FormRegistry& registry = forms::FormRegistry::Instance();
    registry.AddLevelFeeder([](QWidget* form, double dB) {
        auto* game = dynamic_cast<TGameForm*>(form);
        if (!game) return false;
        game->AddAmplitudeData(&dB, 1);
        return true;
    });
    // Exercise windows registered some other way.
    registry.AddPreparer([](QWidget* form) { return TGameForm::PrepareForPreview(form, {}); });
    return true;
}();

}  // namespace

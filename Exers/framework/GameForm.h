#pragma once
// The base exercise window. It owns what every exercise shares: the 800x600
// picture area scaled to the screen, the bottom button bar and its function
// keys, the per-run settings (threshold, control time, pause, mode), the text
// field, the on-screen key images, help, the debug log, measuring and the
// statistics counters with their texts.
//
// An exercise derives from it, sets Caption and statKind in its constructor,
// creates its own controls as children of PanelMain (QTimer members named as
// the designer named them, see MakeTimer), overrides RunExercise, the six
// virtual operations, the handlers and the polling-thread hooks it needs
// (OnPolling...Batch, instead of the batch entry points), and registers with
// ORVENA_REGISTER_GAME_FORM so the host and the tools can create it by name.
// Windows are created through Create<T>(), which runs FormCreate once the
// derived constructor has made its controls.
//
// Threads: every method says its thread, by itself or by its group. The
// batch entry points (AddAmplitudeData ... AddADCData) and the OnPolling...
// hooks they run are the polling thread's; they only store values (level,
// LatestValue, the measure mailbox) that the timers read. LogMessage, the
// level and the voice-range records take any thread; the rest is UI only.
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "framework/ExerStat.h"
#include "framework/ExerciseAttempt.h"
#include "framework/FormScaling.h"
#include "framework/LatestValue.h"
#include "framework/MeasureMailbox.h"
#include "framework/PictureFileCache.h"
#include "framework/WaveStatRecords.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Rect.h"

class QLabel;
class QTimer;
class SignalOverlay;

namespace forms {
class TImage;
class TMemo;
class TPanel;
class TSpeedButton;
}  // namespace forms

// Bits of the button word: which bottom-bar controls show and which keys work.
enum GameButton : int32_t {
    kBtnMode = 1 << 0,         // F6
    kBtnThreshold = 1 << 1,    // F2
    kBtnControlTime = 1 << 2,  // F3
    kBtnPause = 1 << 3,        // F4
    kBtnTextField = 1 << 4,    // F5
    kBtnPlay = 1 << 5,         // F8
    kBtnHelp = 1 << 6,         // F1
    kBtnExit = 1 << 7,         // F10
    kBtnRunTime = 1 << 8,
    kBtnViewMode = 1 << 9,  // F9
    kBtnControlSound = 1 << 10,
    kBtnVoiceLevel = 1 << 11,
    kBtnStatistics = 1 << 12,  // F7
};

// Bits of the keys word: bit 15 turns on-screen input on; bits 0..5 then
// show the key images Space, Ctrl+C, Ctrl+X, Enter, Delete, Esc.
constexpr int16_t kKeysOnScreen = static_cast<int16_t>(0x8000);

class TGameForm : public forms::TForm, protected ExerStatFields {
    Q_OBJECT
public:
    // Design size of every exercise picture.
    static constexpr int kDesignWidth = 800;
    static constexpr int kDesignHeight = 600;
    // Controls with this Tag keep their 4:3 place when the form is scaled.
    static constexpr int kTagKeepPlace = 666;
    static constexpr double kLevelFloor = -60.0;

    // UI thread, as everything up to the batch entry points.
    explicit TGameForm(QWidget* owner = nullptr);
    ~TGameForm() override;

    // A window of class T with FormCreate run after T's constructor.
    template <class T>
    static T* Create() {
        T* form = new T();
        form->FormCreate();
        return form;
    }

    // --- Published controls (form designer names; UI thread) ---
    forms::TPanel* PanelMain;
    forms::TImage* ImageBackGround;
    forms::TImage* ImagePrimaryTop;
    forms::TImage* ImagePrimaryBottom;
    forms::TSpeedButton* SpeedButtonPlay;
    forms::TSpeedButton* SpeedButtonTextField;
    forms::TSpeedButton* SpeedButtonExit;
    forms::TSpeedButton* SpeedButtonHelp;
    forms::TSpeedButton* SpeedButtonMode;
    forms::TSpeedButton* SpeedButtonControlSound;
    forms::TSpeedButton* SpeedButtonVoiceLevel;
    forms::TSpeedButton* SpeedButtonViewMode;
    forms::TSpeedButton* SpeedButtonStatistics;
    forms::TSpeedButton* SbContr;
    forms::TImage* IVkSpace;
    forms::TImage* IVkCtrlC;
    forms::TImage* IVkCtrlX;
    forms::TImage* IVkEnter;
    forms::TImage* IVkDelete;
    forms::TImage* IVkEsc;
    forms::TPanel* PanelMic;
    forms::TImage* Image2;
    forms::TSpeedButton* SpeedButtonMicMinus;
    QLabel* LabelMicVolume;
    forms::TSpeedButton* SpeedButtonMicPlus;
    forms::TPanel* PanelControlTime;
    forms::TImage* Image3;
    forms::TSpeedButton* SpeedButtonControlTimeMinus;
    QLabel* LabelControlTime;
    forms::TSpeedButton* SpeedButtonControlTimePlus;
    forms::TImage* IInfinity;
    forms::TPanel* PanelTimeDelay;
    forms::TImage* Image4;
    forms::TSpeedButton* SpeedButtonTimeDelayMinus;
    QLabel* LabelDelayTime;
    forms::TSpeedButton* SpeedButtonTimeDelayPlus;
    forms::TPanel* PanelTime;
    forms::TImage* Image5;
    QLabel* LabelTrainingTime;
    forms::TPanel* PanelText;
    forms::TImage* Image6;
    forms::TMemo* MemoText;
    forms::TMemo* MLog;

    // --- Virtual operations, in slot order (UI thread) ---
    // The window Caption; the exercise name of the statistics record.
    virtual QString GetExerciseTitle();
    // Saves the window's own statistics text (OwnStatisticsText) or else
    // the text of statKind; starts the report program unless noReport.
    virtual void WriteStatistics(bool noReport);
    // Clears every statistics counter.
    virtual void ResetExerStat();
    // Asked before the control slice switches; false refuses.
    virtual bool BeforeChangeControlSlice(bool newState);
    // Told after the control slice switched.
    virtual void ChangeControlSlice(bool state);
    // Puts the picture back to its start; the base ends the kit attempt
    // itself (see EndAttempt), so a window keeps no bookkeeping here.
    virtual void ResetAttempt();

    // Windows that compose their own record (teacup, lighthouse, ...) return
    // its text: stored only while statistics are in use, nothing when empty.
    // The base returns none: WriteStatistics builds the text of statKind.
    virtual std::optional<QString> OwnStatisticsText() const { return std::nullopt; }
    // The numbers behind an own text as JSON; none: those of statKind.
    virtual std::optional<std::string> OwnStatisticsValues() const { return std::nullopt; }

    // --- Entry of the host (UI thread) ---
    // Sets the defaults, starts measuring and ends with ShowExercise; returns
    // when the window has closed. Exercises override it with their own
    // preparation (background, one-time scaling, timers).
    virtual void RunExercise(int32_t buttons, int16_t keys, const std::string& helpPage);
    // Prepares the bar, labels and pictures and shows the window modally.
    int ShowExercise(int32_t buttons, int16_t keys, const std::string& helpPage);

    // --- Batch entry points: polling thread; the measure router calls them ---
    // Not virtual: each stores what the base keeps, around the window's own
    // polling-thread hook (OnPolling...Batch), so no window code runs there
    // unnamed. Loudness: the largest of -60 and the values as level, the
    // first one as the current level.
    void AddAmplitudeData(const double* values, int32_t count);
    // The others put their batch into the mailbox, where the timers read it.
    void AddFreqData(const double* values, int32_t count);
    void AddF0Data(const double* values, int32_t count);
    void AddSpectre(const double* values, int32_t count);
    void AddADCData(const int16_t* values, int32_t count);
    // Any thread: the level falls back to the floor until the next batch.
    void ResetLevel() { level.store(kLevelFloor); }

    // UI thread: driver StartScan / StopScan; the polling thread reads only
    // meanwhile. StartMeasuring first empties the mailbox.
    void StartMeasuring();
    void StopMeasuring();

    // In debug mode appends a line to the hidden log. Any thread (lines from
    // other threads reach the log through the UI thread).
    void LogMessage(const QString& text);

    // --- Statistics (UI thread) ---
    // Statistics setting on and the report program installed (the file is
    // looked for once per process).
    static bool IsUseStatistics();
    // Looks for the report program again at the next question (tests).
    static void ForgetReportProgramCheck();
    void LockControlSlice(bool locked);
    void ResetControlSlice();
    // The control slice is on (its button down).
    bool InControlSlice() const { return controlSlice; }
    // A record was stored during this showing (the report is then due).
    bool StatisticsWritten() const { return statWritten; }
    // Stores one record of the lesson with the title, duration and slice flag.
    void SaveStatistics(const QString& fullText);
    QString FormatPauses(int i) const;
    QString FormatPausesAt(int i, int c) const;
    // Minutes since the last ShowExercise, a started minute counting as one.
    QString DurationMinutes() const;

    // --- Voice-range records (any thread; see WaveStatRecords) ---
    void AppendWaveStat(std::unique_ptr<WaveStatData> record) {
        waveStat.Append(std::move(record));
    }
    // Runs change(record, isNew) on the current record, first appending one
    // with the range when none is current or the current one has another.
    template <class Change>
    void ChangeCurrentWaveStat(int32_t rangeLow, int32_t rangeHigh, Change&& change) {
        waveStat.ChangeCurrent(rangeLow, rangeHigh, std::forward<Change>(change));
    }
    // The next change starts a new record.
    void DropCurrentWaveStat() { waveStat.DropCurrent(); }
    int WaveStatCount() const { return waveStat.Count(); }

    // --- Picture operations (UI thread; paths relative to the working folder) ---
    bool LoadBackground(const std::string& path);
    bool DrawPicture(const std::string& path);
    bool LoadImageScaled(forms::TImage* image, const std::string& path);
    bool SetButtonGlyph(forms::TSpeedButton* button, const std::string& path);
    void ScaleControl(QWidget* control, bool withWidth) const;
    void ScaleImagePicture(forms::TImage* image) const;
    void ScaleButtonGlyph(forms::TSpeedButton* button) const;
    void ScaleRect(forms::TRect& rect) const;
    void PlaceVirtualKeys();
    // Key press and release to the focused window, Ctrl around it if asked.
    void SendKey(int virtualKey, bool withCtrl);

    // A child timer named as the designer named it, disabled until started.
    QTimer* MakeTimer(const char* name, int intervalMs, std::function<void()> onTimer);

    // --- Handlers (form designer names; UI thread) ---
    // Scales the window to the screen; run once by Create<T>().
    void FormCreate();
    virtual void FormShow();
    virtual void FormClose(forms::TCloseAction& action);
    virtual void FormKeyDown(int& key, forms::TShiftState shift);
    virtual void SpeedButtonMicPlusClick();
    virtual void SpeedButtonMicMinusClick();
    virtual void SpeedButtonControlTimePlusClick();
    virtual void SpeedButtonControlTimeMinusClick();
    virtual void SpeedButtonTimeDelayPlusClick();
    virtual void SpeedButtonTimeDelayMinusClick();
    virtual void SpeedButtonExitClick();
    virtual void SpeedButtonModeClick();
    virtual void SpeedButtonPlayClick();
    virtual void SpeedButtonStatisticsClick();
    virtual void SpeedButtonViewModeClick();
    virtual void SpeedButtonControlSoundClick();
    virtual void SpeedButtonVoiceLevelClick();
    virtual void SpeedButtonHelpClick();
    virtual void SpeedButtonTextFieldClick();
    virtual void SbContrClick();
    virtual void ImagePrimaryTopMouseDown(Qt::MouseButton button, forms::TShiftState shift, int x,
                                          int y);
    virtual void ImagePrimaryTopMouseUp(Qt::MouseButton button, forms::TShiftState shift, int x,
                                        int y);
    virtual void ImagePrimaryTopMouseMove(forms::TShiftState shift, int x, int y);
    void IVkSpaceClick();
    void IVkCtrlCClick();
    void IVkCtrlXClick();
    void IVkEnterClick();
    void IVkDeleteClick();
    void IVkEscClick();
    void MemoTextChange();
    void MemoTextClick();
    void MemoTextEnter();
    void MemoTextExit();
    void MemoTextKeyDown(int& key, forms::TShiftState shift);

    // --- Process-wide (UI thread) ---
    // Set from bit 15 of the keys word at every showing; the text field and
    // the dialogs open the on-screen keyboard while it is set.
    static bool onScreenInput;
    // Shows a dialog of the bottom bar (voice range, control sound) for the
    // calling window; the dialogs' unit installs them.
    using DialogOpener = std::function<void(TGameForm& caller)>;
    // Where the caller's dialogs and keyboard go: its scale factors and the
    // left edge of its centred 4:3 area.
    double ScaleX() const { return scaleX; }
    double ScaleY() const { return scaleY; }
    int32_t CenterLeft() const { return centerLeft; }
    static void SetControlSoundDialog(DialogOpener opener);
    static void SetVoiceLevelDialog(DialogOpener opener);
    // Opens a page of a help book; platform::ShowHelp unless replaced (tests).
    using HelpViewer = std::function<bool(const std::string& helpFile, const std::string& page)>;
    static void SetHelpViewer(HelpViewer viewer);
    // Opens a page of the first help book present; nothing without one.
    static void ShowHelpPage(const std::string& page);
    // A computer name that turns the debug log on.
    static bool IsDebugComputerName(const QString& name);

    // For tools: the next showings prepare and show the window without a
    // modal loop, so it can be drawn and its timers fired.
    void SetPreviewShowing(bool on) { previewShowing = on; }
    // The words a tool shows a class with; the host's catalogue installs it.
    // Without one (or for an unknown class) every bar control is shown.
    using PreviewWords = std::function<bool(const std::string& className, int32_t& buttons,
                                            int16_t& keys, std::string& helpPage)>;
    static void SetPreviewWords(PreviewWords lookup);
    // Runs the window's RunExercise as a preview showing. False when form is
    // no exercise window.
    static bool PrepareForPreview(QWidget* form, const std::string& className);

    // UI thread: the loudness (dB) the current threshold asks for, drawn as
    // the line of the teacher's strip; NaN when the window compares with none.
    virtual double ThresholdLevel() const;
    // UI thread. Ctrl+I: the teacher's strip of the live signal over the window, for
    // the rest of the lesson in every window, until Ctrl+I again.
    void ToggleSignalOverlay();
    bool SignalOverlayShown() const;

    // Latest loudness (dB). Any thread: written by the polling thread and by
    // ResetLevel, read by the timers and the teacher's strip.
    std::atomic<double> level{kLevelFloor};
    // The first value of the newest loudness batch, truncated (dB): what the
    // voice windows compare with their thresholds. UI thread only.
    int CurrentLevel() const { return currentLevel.Get(); }
    // The same for code of the polling thread (a batch handler that runs
    // after the loudness of the same pass). Polling thread only.
    int CurrentLevelOnPollingThread() const { return pollingCurrentLevel; }
    // Frequency, pitch, spectrum and raw samples from the polling thread to
    // the timers; emptied at every StartMeasuring. Its Put side belongs to
    // the batch entry points; windows read it on the UI thread.
    MeasureMailbox& Mailbox() { return mailbox; }
    // UI thread: pictures of the files drawn during this showing.
    vox::PictureFileCache& PictureFiles() { return pictureFiles; }

protected:
    // Settings of the current showing. UI thread only, as everything up to
    // the polling-thread hooks: a hook reads what the UI handed across.
    int32_t buttonMask = 0;
    bool debugMode = false;
    std::string helpPage;
    int8_t statKind = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    int32_t centerLeft = 0;
    int32_t controlTime = 6;
    int32_t pause = 0;
    int32_t threshold = 10;
    int32_t mode = 0;
    bool mouseDown = false;
    bool recording = false;
    bool viewMode = false;

    // Threshold index 0..5 of the current threshold.
    int ThresholdIndex() const { return threshold / 10 - 1; }
    // Threshold 10, control time 6, pause 0: where every showing starts.
    void SetShowingDefaults();
    // True once per window. Form pictures are loaded then, so that a window
    // of the lesson that is never shown costs no picture memory.
    bool FirstShowing();

    // --- Counting rules shared by the exercise families (UI thread) ---
    // The sound went above the limit: an exhalation starts unless one runs.
    void StartExhalation();
    // An exhalation runs.
    bool Exhaling() const { return exhaleStart != 0; }
    // The exhalation in progress is dropped, its duration not counted.
    void DropExhalation() { exhaleStart = 0; }
    // The exhalation in progress ends; its duration replaces longest when it
    // is longer (true then). Nothing happens when none runs.
    bool EndExhalation(double& longest);
    // Free blowing: the current threshold was in use with the current pause.
    void MarkThresholdAndPauseUsed();
    // Timed exercises: the cell of the current threshold and control time.
    AttemptCell& CurrentAttemptCell();
    // One finished attempt in that cell, with the pause it was made with.
    void CountTimedAttempt(bool success);

    // --- The attempt (UI thread) ---
    // A window with attempts calls this in its constructor. The base then
    // ends the attempt (EndAttempt) at every setting button, before the
    // control slice switches and at closing, so none is left half-finished.
    // Each result is counted by statKind: timed attempts into the cell of
    // the threshold and control time, good attempts per threshold.
    void EnableAttempts() { attemptsEnabled = true; }
    vox::ExerciseAttempt& Attempt() { return attempt; }
    const vox::ExerciseAttempt& Attempt() const { return attempt; }
    // ResetAttempt puts the picture back, then a running attempt is lost
    // and counted and the attempt is idle.
    void EndAttempt();

    // ImageBackGround onto the picture area and the strip under it, as every
    // showing starts; for pictures that cover the button bar's strip too.
    void CopyBackgroundToScreen();

    // --- Polling-thread hooks: the batch entry points run them, polling thread ---
    // A hook sees the batch first; returning false keeps the base from taking
    // it (the level, the current level or the mailbox keep what they had).
    // It may read CurrentLevelOnPollingThread() and what the UI handed
    // across (LatestValue); it touches no control. Defaults take every batch.
    virtual bool OnPollingLoudnessBatch(const double* values, int32_t count);
    virtual bool OnPollingFrequencyBatch(const double* values, int32_t count);
    virtual bool OnPollingPitchBatch(const double* values, int32_t count);
    virtual bool OnPollingSpectrumBatch(const double* values, int32_t count);
    virtual bool OnPollingSamplesBatch(const int16_t* values, int32_t count);

    // forms::TForm hooks (UI thread).
    void HandleKeyDown(int& key, forms::TShiftState shift) override;
    void HandleClose(forms::TCloseAction& action) override;
    void HandleShow() override;

private:
    FormScaling Scaling() const { return FormScaling(scaleX, scaleY); }
    // ResetAttempt, then value stepped and wrapped and shown, unless frozen.
    void StepSetting(int32_t& value, int delta, int low, int high, QLabel* label,
                     bool frozen = false);
    void SetLabelText(QLabel* label, const QString& text);
    void OpenVirtualKeyboard();
    std::optional<QString> StatKindText();
    void ShowLogLine(const QString& text);
    void CountAttempt(bool won);

    QString computerName;
    bool formCreated = false;
    bool controlSliceLocked = false;
    bool controlSlice = false;
    double startTime = 0;    // days, of the last ShowExercise
    double exhaleStart = 0;  // days; 0 when no exhalation runs
    bool statWritten = false;

    vox::ExerciseAttempt attempt{[this](bool won) { CountAttempt(won); }};
    bool attemptsEnabled = false;
    MeasureMailbox mailbox;
    static constexpr int kStartLevel = -60;
    vox::LatestValue<int> currentLevel{kStartLevel};  // polling thread to UI
    int pollingCurrentLevel = kStartLevel;            // polling thread only
    vox::PictureFileCache pictureFiles;
    WaveStatRecords waveStat;
    bool previewShowing = false;
    bool shownBefore = false;
    SignalOverlay* signalOverlay = nullptr;  // made at the first Ctrl+I
    static bool signalOverlayOn;

    static DialogOpener controlSoundDialog;
    static DialogOpener voiceLevelDialog;
    static HelpViewer helpViewer;
    static PreviewWords previewWords;
};

// Registers an exercise class under its own name, created with Create<T>()
// and shown by the tools with the words of its catalogue row.
#define ORVENA_REGISTER_GAME_FORM(Class)                                          \
    static const forms::FormRegistration Class##Registration(                     \
        #Class, [] { return static_cast<QWidget*>(TGameForm::Create<Class>()); }, \
        [](QWidget* form) { return TGameForm::PrepareForPreview(form, #Class); })

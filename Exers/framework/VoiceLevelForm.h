#pragma once
// "Диапазон голоса": the teacher sets the lower and upper frequency of the
// learner's comfortable voice, typed, stepped along the white keys C3 ... F5,
// or taken from the live pitch with one press while the learner sings. The
// pitch exercises place the pitch inside the accepted range.
//
// The host creates one per lesson; it installs itself as the voice-range
// dialog of every exercise window (F12 and the bottom-bar button) and is
// reached through Instance() / AcceptedRange().
//
// Threads: AddFreqData and PassWhileShown run on the polling thread and
// store only (LatestValue); everything else is UI thread only.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "framework/DialogInput.h"
#include "framework/LatestValue.h"
#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class TSpeedButton;
}

// A voice range in Hz, lower below upper.
struct VoiceRange {
    int32_t low = 220;
    int32_t high = 600;
    bool operator==(const VoiceRange&) const = default;
};

class TVoiceLevelForm : public forms::TForm {
public:
    static constexpr int32_t kDefaultLow = 220;
    static constexpr int32_t kDefaultHigh = 600;
    // The steps of + and -: the white keys C3 ... F5 (Hz).
    static constexpr std::array<int32_t, 18> noteFreqs = {
        131, 147, 165, 175, 196, 220, 247, 262, 294, 330, 349, 392, 440, 494, 523, 587, 659, 698};

    TVoiceLevelForm();
    ~TVoiceLevelForm() override;

    // The lesson's dialog, or null when none was created (tools, tests).
    static TVoiceLevelForm* Instance();
    // The range the exercises use: the dialog's accepted one, else the defaults.
    static VoiceRange AcceptedRange();
    // The range the teacher last accepted with "Принять" in this lesson's
    // dialog; nothing before that (the lesson archive keeps it per learner).
    static std::optional<VoiceRange> TeacherAcceptedRange();
    // Polling thread: while the dialog is shown, the pitch exercises hand it
    // their batch instead of using it. True when it took the batch.
    static bool PassWhileShown(const double* values, int32_t count);

    // Takes the caller's placement values, starts editing from the accepted
    // range and shows the dialog modally.
    void ShowVoiceRange(double scaleX, double scaleY, int32_t centerLeft);
    // The same preparation without the modal loop (tools).
    void PrepareShowing(double scaleX, double scaleY, int32_t centerLeft);
    // Polling thread: a frequency batch (Hz); a first value of 0 changes nothing.
    void AddFreqData(const double* values, int32_t count);

    // The first note above v (698 when none), the last note below v (131 when none).
    static int32_t NoteAbove(int32_t v);
    static int32_t NoteBelow(int32_t v);

    // Published controls (designer names).
    forms::TSpeedButton* SpeedButton1;
    forms::TSpeedButton* SpeedButton2;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    // What the lesson archive remembers of the learner, and "Взять".
    vox::RememberedOffer remembered;

    // Handlers (designer names).
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Edit1Enter();
    void Edit2Enter();
    // "Взять": the remembered range into the edits, not yet accepted.
    void TakeRememberedClick();

    // UI thread: the newest frequency the polling thread handed over (Hz).
    double LiveFrequency() const { return liveFreq.Get(); }
    int32_t workLow = kDefaultLow;
    int32_t workHigh = kDefaultHigh;
    bool debugMode = false;
    // The accepted range, read by the exercises.
    int32_t rangeLow = kDefaultLow;
    int32_t rangeHigh = kDefaultHigh;
    std::optional<VoiceRange> teacherRange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc cancels, as the dialog's own cancel button does.
    void HandleKeyDown(int& key, forms::TShiftState shift) override;

private:
    void CreateControls();
    void ShowLiveFrequency();
    void ShowRemembered();
    void StepEdit(QLineEdit* edit, int32_t& work, int32_t whenNotNumber, bool up);

    double dialogScale = 1.0;  // as vox::ScaleDialog left it
    double callerScaleX = 1.0;
    double callerScaleY = 1.0;
    int32_t callerCenterLeft = 0;
    vox::LatestValue<double> liveFreq{0.0};  // polling thread to UI
    std::optional<VoiceRange> rememberedRange;
};

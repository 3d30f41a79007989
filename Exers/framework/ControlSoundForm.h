#pragma once
// "Установка контрольного звука": the teacher picks the reference note on a
// picture of a piano keyboard (the white keys C3 ... F5), hears it, and sets
// how far the learner's pitch may stray from it (0 ... 3 tones in half-tone
// steps). The boat exercise sails on the accepted note and its band.
//
// The host creates one per lesson; it installs itself as the control-sound
// dialog of every exercise window (F11 and the bottom-bar button) and is
// reached through Instance() / AcceptedTone(). UI thread only.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "framework/DialogInput.h"
#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class TImage;
}

// A reference note with its band: the note's frequency and the notes
// `deviation` semitones below and above it (Hz).
struct ControlTone {
    int32_t note = 0;       // key 0 ... 17
    int32_t deviation = 3;  // semitones 0 ... 6
    int32_t freq = 131;
    int32_t lowFreq = 110;
    int32_t highFreq = 156;
    bool operator==(const ControlTone&) const = default;
};

class TControlSoundForm : public forms::TForm {
public:
    static constexpr int kKeyCount = 18;
    static constexpr int kMaxDeviation = 6;
    // Centre of each key on the keyboard picture (picture pixels).
    static constexpr std::array<int, kKeyCount> keyX = {
        49, 78, 107, 136, 165, 195, 224, 295, 324, 353, 383, 412, 441, 470, 499, 528, 557, 587};
    // Each key's note in semitones above C3.
    static constexpr std::array<int, kKeyCount> keyStep = {0,  2,  4,  5,  7,  9,  11, 12, 14,
                                                           16, 17, 19, 21, 23, 24, 26, 28, 29};
    // The semitones F#2 ... B5 (Hz); key i's row starts at keyStep[i], its
    // own note six places on.
    static constexpr std::array<int32_t, 42> semitoneFreqs = {
        92,  98,  104, 110, 116, 123, 131, 139, 147, 156, 165, 175, 185, 196,
        208, 220, 233, 247, 262, 277, 294, 311, 330, 349, 370, 392, 415, 440,
        466, 494, 523, 554, 587, 622, 659, 698, 740, 784, 831, 880, 932, 988};
    // A played key locks the keyboard this long (ms).
    static constexpr uint32_t kPlayLockMs = 1500;

    TControlSoundForm();
    ~TControlSoundForm() override;

    // The lesson's dialog, or null when none was created (tools, tests).
    static TControlSoundForm* Instance();
    // The tone the exercises use: the dialog's accepted one, else key 0 with
    // deviation 3.
    static ControlTone AcceptedTone();
    // The tone the teacher last accepted with "Принять" in this lesson's
    // dialog; nothing before that (an exercise's SetControlSound is not one).
    static std::optional<ControlTone> TeacherAcceptedTone();
    // Key i with a deviation of d semitones.
    static ControlTone ToneOf(int32_t note, int32_t deviation);
    // A deviation in semitones as the tones it is shown as: "1", "1,5" (the
    // system's decimal separator).
    static QString DeviationText(int32_t semitones);
    // The key whose area holds picture x, or -1 between keys.
    static int KeyAt(int x);

    // Marks the accepted key and shows the dialog modally; the working
    // choice is kept from the last showing.
    void ShowControlSound(double scaleX, double scaleY, int32_t centerLeft);
    // The same preparation without the modal loop (tools).
    void PrepareShowing(double scaleX, double scaleY, int32_t centerLeft);
    // Sets the working and the accepted values.
    void SetControlSound(int32_t note, int32_t deviation);

    // Published controls (designer names).
    forms::TImage* Image1;
    QWidget* SPos1;
    QLineEdit* Edit1;
    QLineEdit* EFreq;
    QPushButton* Button3;
    QPushButton* Button4;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    // What the lesson archive remembers of the learner, and "Взять".
    vox::RememberedOffer remembered;

    // Handlers (designer names); x in picture pixels.
    void Image1MouseDown(int x);
    void SPos1MouseDown();
    void Button3Click();
    void Button4Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Edit1Enter();
    void EFreqEnter();
    // "Взять": the remembered key and deviation become the working choice
    // (the key is marked and played), not yet accepted.
    void TakeRememberedClick();

    int32_t workNote = 0;
    int32_t workDeviation = 3;
    int32_t soundNote = 0;
    int32_t soundFreq = 131;
    int32_t lowFreq = 110;
    int32_t highFreq = 156;
    int32_t soundDeviation = 3;
    std::optional<ControlTone> teacherTone;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc cancels, as the dialog's own cancel button does.
    void HandleKeyDown(int& key, forms::TShiftState shift) override;

private:
    void CreateControls();
    void MarkKey(int32_t note);
    void ShowDeviation();
    void ShowRemembered();
    void PlayKey(int32_t note);
    bool Locked() const;

    double dialogScale = 1.0;  // as vox::ScaleDialog left it
    double callerScaleX = 1.0;
    double callerScaleY = 1.0;
    int32_t callerCenterLeft = 0;
    uint32_t lockUntil = 0;
    bool lockSet = false;
    std::optional<ControlTone> rememberedTone;
};

#pragma once
// "Лодка на реке": the learner holds the control sound of the control-sound
// dialog. After Space and 0.7 s the boat waits for the voice; from its
// onset it sails to the dock over the control time, its height in the
// channel following the pitch inside the tolerated band. Leaving the band
// runs it onto the bank and spoils the attempt; a break in the voice longer
// than the pause ends the attempt uncounted; arriving in tune lights the dock.
// The window keeps its own statistics tree and text.
//
// Threads: the loudness and pitch hooks run on the polling thread. They
// keep the attempt's rule state (voice::BoatVoice) there, read the UI's
// setup of the attempt (voice::BoatSetup) and hand the state back whole, so
// the UI never reads a mix of two moments; at the voice's onset they ask the
// UI thread to start the game timer. Everything else, the tree included, is
// UI thread only.
#include <array>
#include <cstdint>

#include "framework/AnimatedGameForm.h"
#include "framework/ControlSoundForm.h"
#include "framework/LatestValue.h"
#include "voice/BoatRules.h"
#include "voice/BoatStatistics.h"

class QTimer;

class TBoatGameForm : public TAnimatedGameForm {
    Q_OBJECT
public:
    // Threshold, control time and pause panels, text field, Play, help, exit,
    // run time and the control-sound button, whatever word it is given.
    static constexpr int32_t kButtons = 1534;
    // Loudness (dB) the voice must exceed under threshold 10 * k, k = 1..6.
    static constexpr std::array<double, 7> boatThresholds = {0, -59.5, -50, -40, -30, -20, -10};
    // The tone the window starts with: note 7 (C4) with a deviation of 3
    // semitones, the band as the dialog computes it.
    static constexpr int32_t kStartNote = 7;
    static constexpr int32_t kStartDeviation = 3;

    TBoatGameForm();

    void RunExercise(int32_t buttons, int16_t keys, const std::string& page) override;
    void ResetAttempt() override;
    void ChangeControlSlice(bool state) override;
    void ResetExerStat() override;
    // The tree's text; empty when no attempt was counted.
    std::optional<QString> OwnStatisticsText() const override;
    std::optional<std::string> OwnStatisticsValues() const override;
    double ThresholdLevel() const override;
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void FormClose(forms::TCloseAction& action) override;
    // Ends the attempt, shows the dialog, sails on its choice.
    void SpeedButtonControlSoundClick() override;
    // The sung model of the control note.
    void SpeedButtonPlayClick() override;

    // Polling thread: the voice's onset, its breaks.
    bool OnPollingLoudnessBatch(const double* values, int32_t count) override;
    // Polling thread: the boat's place in the channel.
    bool OnPollingPitchBatch(const double* values, int32_t count) override;

    void GameTimerTimer() override;
    // One-shot, 0.7 s after Space: measuring starts.
    void Timer1Timer();
    // One-shot, right after the showing: the scene and the boat at the start.
    void InitTimerTimer();

    QTimer* Timer1;
    QTimer* InitTimer;
    forms::TImage* ImgTopCoastDark;
    forms::TImage* ImgTopCoastLight;
    forms::TImage* ImgBottomCoastDark;
    forms::TImage* ImgBottomCoastLight;
    forms::TImage* ImgBoat;
    forms::TImage* ImgBoatError;
    forms::TImage* ImgBoatMask;
    forms::TImage* ImgDockDark;
    forms::TImage* ImgDockDarkMask;
    forms::TImage* ImgDockLight;
    forms::TImage* ImgDockLightMask;

    // What the picture and the teacher see (UI thread).
    ControlTone Tone() const { return tone; }
    bool Running() const { return running; }
    bool VoiceOn() const { return running && Heard().voiceOn; }
    bool OffTune() const { return Heard().offTune; }
    bool DockLit() const { return dockLit; }
    int BoatX() const { return boatX; }
    int BoatOffset() const { return Heard().boatOffset; }
    const BoatStatistics& Statistics() const { return noteStats; }

protected:
    void PrepareFirstShowing() override;
    void PrepareShowing() override;
    // The scene is drawn and InitTimer started; measuring waits for Space.
    void StartShowing() override;

private:
    // UI thread, asked by the polling thread at the voice's onset.
    Q_INVOKABLE void StartSailing();
    void StartAttempt();
    // The attempt stops here: the boat where last heard, the dock lit on success.
    void StopAttempt(bool success, const voice::BoatVoice& last);
    // UI thread: a new attempt number, nothing heard yet, the setup sent.
    void NewAttemptNumber();
    void SendSetup();
    // UI thread: what the polling thread heard in this attempt; once it
    // ended, what it heard last.
    const voice::BoatVoice& Heard() const;
    // Polling thread: the rule state follows the UI's setup; true while the
    // attempt runs and is not spoilt.
    bool FollowSetup(const voice::BoatSetup& setup);
    // Takes the tone of the dialog (or keeps its own without one).
    void SetTone(const ControlTone& newTone);
    // Background with the coasts cut for the deviation, onto the screen.
    void DrawScene();
    // The scene's copy on the screen with the boat at the start, dock dark.
    void ShowStart();
    void DrawBoat(const voice::BoatVoice& heard);
    void EraseBoat();
    void DrawDock(bool lit);
    void ShowElapsedText(const QString& text);
    forms::TRect BoatRect(int x, int offset) const;

    ControlTone tone;
    // UI thread. A timer start asked for by the polling thread belongs to
    // one attempt; one that arrives after that attempt ended is dropped.
    uint32_t attempt = 0;
    bool running = false;
    mutable voice::BoatVoice shown;
    // UI thread to polling thread: the settings taken at Space (the
    // settings' buttons end the attempt) and the tone.
    vox::LatestValue<voice::BoatSetup> setupSent;
    // Polling thread to UI thread.
    vox::LatestValue<voice::BoatVoice> heardSent;
    // Polling thread only.
    voice::BoatVoice hearing;

    int boatX = 0;
    int prevX = 0;
    int prevOffset = 0;
    bool dockLit = false;
    // Scaled once at the first showing.
    double travel = 490;

    BoatStatistics noteStats;
};

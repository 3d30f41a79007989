#pragma once
// "Словесное ударение": the learner says a word after Space; the loudness of
// each moment stands as a green bar in the live box, so the stressed
// syllable is the tallest group. A recording lasts the control time (5 or 10
// s); it can be kept in the upper box for comparison and played back.
#include <string>

#include "MeasureTrace.h"
#include "RecordBuffer.h"
#include "WaveBoxesGameForm.h"

class TWaveGameForm : public TWaveBoxesGameForm {
public:
    TWaveGameForm();

    void RunExercise(int32_t buttons, int16_t keys, const std::string& page) override;
    // Polling thread: queued while a recording runs.
    bool OnPollingLoudnessBatch(const double* values, int32_t count) override;

    void ResetAttempt() override;
    void ChangeControlSlice(bool state) override;
    void FormClose(forms::TCloseAction& action) override;
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void SpeedButtonPlayClick() override;
    void SpeedButtonControlTimePlusClick() override;
    void SpeedButtonControlTimeMinusClick() override;
    void GameTimerTimer();

protected:
    TWaveGameForm(const QString& caption, int playTimerMs, std::string backgroundPath);

    // Space: a new recording of the control time.
    void StartRecording();
    // What Space does to the previous recording before the new one starts.
    virtual void PrepareRecording();
    // Takes the queued values into the traces.
    virtual void DrainMeasures();
    virtual void DrawTraces();
    // The recording has its values: the loudness count reached the limit.
    virtual bool RecordingComplete() const;
    // The control time goes to the other of 5 and 10 s; plus tells which button.
    virtual void ChangeControlTime(bool plus);
    void StopRecording();
    void ApplyControlTime();
    double CursorX(uint32_t elapsedMs) const override;
    // The recording with its loudness bars.
    KeptRecordingDraft LiveRecordingDraft() override;

    RecordBuffer recordBuffer;
    MeasureTrace ampValues{200};
    platform::SpscRing<double> ampQueue{2048};

private:
    void DrawLoudnessBars();

    std::string backgroundPath;
};

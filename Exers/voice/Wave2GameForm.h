#pragma once
// "Звуковой след": the word stress window with the frequency of the voice
// drawn as a white curve over the loudness bars.
#include "WaveGameForm.h"

class TWave2GameForm : public TWaveGameForm {
public:
    TWave2GameForm();

    // Polling thread: queued while a recording runs.
    bool OnPollingFrequencyBatch(const double* values, int32_t count) override;

    void ResetAttempt() override;
    bool BeforeChangeControlSlice(bool newState) override;
    void ChangeControlSlice(bool state) override;
    void SpeedButtonControlTimePlusClick() override;

protected:
    void PrepareRecording() override;
    void DrainMeasures() override;
    void DrawTraces() override;
    bool RecordingComplete() const override;
    void ChangeControlTime(bool plus) override;
    // The word stress window's recording with the frequency curve as its pitch.
    KeptRecordingDraft LiveRecordingDraft() override;

    MeasureTrace freqValues{200};
    platform::SpscRing<double> freqQueue{2048};
    // Pen position of the frequency curve (pixels).
    double freqX = 0;
    double freqY = 0;

private:
    void DrawFrequencyCurve();
};

#pragma once
// What the two waveform exercises and the intonograph share: the kept box
// above and the live box below, each with its time ruler, drawn on the
// background; clearing and copying the boxes; the loudness bars; playback of
// the live recording with a cursor moving across the live box; keeping the
// live box's recording with the lesson ("В архив", Ctrl+S, offered only when
// the lesson keeps recordings); and the hand-over of the polling thread's
// batches to the UI thread.
//
// Threads: the windows' batch hooks (OnPolling...Batch) run on the polling
// thread and only queue the values while a recording takes them; the raw
// samples come through the base window's measure mailbox. The windows'
// timers take both off their queues on the UI thread, which also decides
// when a recording stops.
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "WaveLayout.h"
#include "framework/GameForm.h"
#include "framework/LatestValue.h"
#include "framework/LessonServices.h"
#include "platform/forms/Color.h"
#include "platform/system/SpscRing.h"

class QTimer;
class MeasureTrace;
class RecordBuffer;
namespace forms {
class TSpeedButton;
}

class TWaveBoxesGameForm : public TGameForm {
public:
    QTimer* GameTimer = nullptr;
    QTimer* PlayTimer = nullptr;
    // "В архив": right of the bar's last button while the lesson keeps recordings.
    forms::TSpeedButton* SpeedButtonKeep = nullptr;

    void FormShow() override;
    // Asks for a label and keeps the live box's recording with the lesson;
    // nothing while recording, without a recording, or when the lesson does
    // not keep recordings.
    void SpeedButtonKeepClick();

protected:
    TWaveBoxesGameForm(const QString& caption, int8_t kind, int playTimerMs);
    ~TWaveBoxesGameForm() override;

    // --- Layout (UI thread) ---
    // Scales the rectangles at the first start only.
    void ScaleLayoutOnce();
    // Both boxes and both rulers onto the background picture; the labels
    // grow with the screen's height, as every other text of the window.
    void DrawBoxesOnBackground(bool labelled);
    // The on-screen keys in their row, lifted above the upper box.
    void PlaceVirtualKeysAboveBoxes();
    // A box of the picture drawn empty.
    void ClearBox(const forms::TRect& box);
    // The live box's picture into the kept box.
    void CopyLiveToKept();
    // A loudness bar of the live box from its base line up to top.
    void DrawBar(double x, double top, forms::TColor colour, int width);

    // --- Recording (UI thread) ---
    // These value queues emptied, then the polling thread's values are taken
    // (StartMeasuring empties the mailbox's samples).
    void OpenQueues(std::initializer_list<platform::SpscRing<double>*> valueQueues);
    // No more values are taken.
    void CloseQueues();
    // Samples queued so far into recording; values into trace.
    void DrainSamples(RecordBuffer& recording);
    void DrainValues(platform::SpscRing<double>& queue, MeasureTrace& trace, int copies = 1);
    // Polling thread: queues values while they are taken.
    void QueueValues(platform::SpscRing<double>& queue, const double* values, int32_t count);
    bool TakingValues() const { return takingValues.Get(); }  // polling thread

    // F3 (control time plus) and F8 (Play) run this window's own handlers,
    // not the base's, and Ctrl+S keeps the recording; true when key was one of them.
    bool HandleBarKey(int key, forms::TShiftState shift);
    // "В архив" shown when the lesson keeps recordings, after the bar's
    // last visible control (again after the window moved its buttons).
    void PlaceKeepButton();
    // The live box's samples and what the window drew of them.
    virtual KeptRecordingDraft LiveRecordingDraft() = 0;
    // The samples of a recording with the window's title and threshold.
    KeptRecordingDraft DraftOf(const RecordBuffer& recording) const;

    // --- Playback (UI thread) ---
    // Starts the cursor when the sound output takes the recording.
    bool StartPlayback(const RecordBuffer& recording);
    // Playback and cursor end at once (the recording is about to change).
    void StopPlayback();
    bool Playing() const;
    void PlayTimerTimer();
    // Where the cursor stands elapsedMs after the playback started.
    virtual double CursorX(uint32_t elapsedMs) const = 0;

    wave::Layout layout;
    double xStep = 0;
    double cursorX = 0;
    uint32_t playStart = 0;

private:
    void RestoreCursorStrip();

    bool layoutScaled = false;
    vox::LatestValue<bool> takingValues{false};  // UI thread to the polling thread
};

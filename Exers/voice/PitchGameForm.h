#pragma once
// Common ground of the pitch exercises (helicopter, submarine, elevator,
// bells, swing): the learner's pitch, placed inside the voice range of the
// voice-range dialog, moves a picture. Owns what they share: the voiced-value
// gate (loudness against the threshold), the smoothing ring, the voice-range
// statistics record, the hand-over of pitch batches to the dialog while it is
// open, and the range taken at each start and after the dialog. The
// exercises count no attempts; the picture is the feedback.
//
// Threads: OnPollingPitchBatch and PlacePitch run on the polling thread
// (after the base's AddAmplitudeData of the same pass). They read the threshold and the
// range the UI thread sends as one value and store whole values and the ring
// that the game timer reads. Everything else is UI thread only.
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "framework/AnimatedGameForm.h"
#include "framework/ForgetRequest.h"
#include "framework/LatestValue.h"
#include "framework/VoiceLevelForm.h"
#include "voice/PitchRing.h"

namespace forms {
class TBitmap;
}

class TPitchGameForm : public TAnimatedGameForm {
public:
    // Loudness (dB) that threshold 10 * k needs, k = 1..6.
    static constexpr std::array<int, 7> levelThresholds = {0, -55, -45, -35, -25, -15, -5};

    // Polling thread: the first value of the batch moves the picture, or the
    // batch goes to the voice-range dialog while it is open.
    bool OnPollingPitchBatch(const double* values, int32_t count) override;
    void ChangeControlSlice(bool state) override;
    // The dialog, then its range is the window's.
    void SpeedButtonVoiceLevelClick() override;
    // One animation step: the threshold for the polling thread, then the picture.
    void GameTimerTimer() override;
    // The loudness a pitch value needs to count, for the teacher's strip.
    double ThresholdLevel() const override;

    // The range in use (Hz). UI thread.
    VoiceRange Range() const { return range; }

protected:
    // What the debug log shows of the statistics record.
    enum class RecordLog { None, Plain, WithRange, WithRangeAndThreshold };
    struct Member {
        QString caption;
        const char* formClass;  // forms\<formClass>\ holds the form's pictures
        const char* background;
        int timerMs;
        bool silenceWritesZero;  // else a quiet batch leaves the picture alone
        RecordLog log;
    };
    // ring: the class's smoothing ring, or null for the raw pitch.
    TPitchGameForm(const Member& config, voice::PitchRing* ring);

    // Every start: the threshold, the range of the dialog, no current record,
    // then the exercise's start position.
    void PrepareShowing() override;

    // Polling thread: the pitch (smoothed where the exercise smooths) moves
    // the picture's state. Stores only.
    virtual void PlacePitch(double pitch) = 0;
    // The exercise's start position (what the start resets).
    virtual void PutAtStart() {}
    // The picture from the stored state.
    virtual void DrawPitchPicture() = 0;

    // A picture copied (SRCCOPY) to (x, y) at its own size; nothing when unread.
    void CopyPicture(const forms::TImage* picture, int x, int y);
    void CopyPicture(const forms::TBitmap& picture, int x, int y);
    // The background back over the rectangle (screen pixels).
    void RestoreBackground(const forms::TRect& rect);
    // The background back over a column from (x, top) to the bottom of the picture area.
    void RestoreColumn(int x, int top, int width);

    // UI thread: the polling thread empties the pitch ring before it adds
    // its next value (it is the ring's one writer).
    void ForgetPitchHistory() { historyForget.Ask(); }

    // The range in use as the polling thread sees it. Polling thread only.
    VoiceRange PollingRange() const { return setupSent.Get().range; }

    voice::PitchRing* pitchHistory;

private:
    // Polling thread: the batch's first value against the threshold and range.
    void FollowPitch(double pitch);
    // Polling thread: marks the threshold in the record of the range.
    void MarkVoicedValue(int k, const VoiceRange& r);
    void TakeRange();
    // UI thread: the threshold and the range to the polling thread.
    void SendSetup();

    // What the polling thread compares with, sent whole by the UI thread.
    struct PitchSetup {
        int thresholdStep = 1;  // k = threshold / 10
        VoiceRange range;
    };
    VoiceRange range;  // UI thread only
    vox::LatestValue<PitchSetup> setupSent;
    vox::ForgetRequest historyForget;  // UI thread to the polling thread

    Member member;
};

#pragma once
// Common ground of the pitch exercises (helicopter, submarine, elevator,
// bells, swing): the learner's pitch, placed inside the voice range of the
// voice-range dialog, moves a picture. Owns what they share: the voiced-value
// gate (loudness against the threshold), the smoothing ring, the voice-range
// statistics record, the hand-over of pitch batches to the dialog while it is
// open, the game timer, the showing sequence and the sprite drawing.
// The exercises count no attempts; the picture is the feedback.
//
// Threads: AddF0Data and AddAmplitudeData run on the polling thread; they and
// PlacePitch only store whole values that the game timer reads. Everything
// else is UI thread only.
#include <QString>
#include <array>
#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "framework/VoiceLevelForm.h"
#include "loudness/ExerciseSprites.h"
#include "voice/PitchRing.h"

class QTimer;

namespace forms {
class TBitmap;
class TImage;
}  // namespace forms

class TPitchGameForm : public TGameForm {
public:
    // Loudness (dB) that threshold 10 * k needs, k = 1..6.
    static constexpr std::array<int, 7> levelThresholds = {0, -55, -45, -35, -25, -15, -5};

    // The animation timer of the form (designer name).
    QTimer* GameTimer;

    // Defaults (threshold 10, control time 6, pause 0), the background, the
    // exercise's start, the range of the dialog, measuring and the timers,
    // then the modal showing.
    void RunExercise(int32_t buttons, int16_t keys, const std::string& helpPage) override;
    // Polling thread: the first value of the batch, or the batch to the
    // voice-range dialog while it is open.
    void AddF0Data(const double* values, int32_t count) override;
    // Polling thread: currentLevel := the first value, truncated.
    void AddAmplitudeData(const double* values, int32_t count) override;
    void ChangeControlSlice(bool state) override;
    // The dialog, then its range is the window's.
    void SpeedButtonVoiceLevelClick() override;
    void FormClose(forms::TCloseAction& action) override;
    // One animation step.
    void GameTimerTimer();

    // The range in use (Hz).
    VoiceRange Range() const { return range.load(); }

    std::atomic<int> currentLevel{-60};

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
    TPitchGameForm(const Member& member, voice::PitchRing* ring);

    // Polling thread: the pitch (smoothed where the exercise smooths) moves
    // the picture's state. Stores only.
    virtual void PlacePitch(double pitch) = 0;
    // The exercise's part of RunExercise: first-showing pictures, start position.
    virtual void PrepareShowing() = 0;
    // The picture from the stored state.
    virtual void DrawPitchPicture() = 0;
    // The range changed (a start, the dialog closed).
    virtual void RangeChanged() {}

    // Design coordinates to screen pixels, truncated toward zero.
    int ScaledX(double x) const { return static_cast<int>(x * scaleX); }
    int ScaledY(double y) const { return static_cast<int>(y * scaleY); }

    forms::TImage* MakeFormImage(const QString& name, int width, int height);
    // Loads forms\<formClass>\<image name>.bmp into each, scaled to the screen.
    void LoadFormImages(std::initializer_list<forms::TImage*> images);
    // Sprite at (x, y) of the picture area: mask with SRCPAINT, figure with SRCAND.
    void DrawSprite(const forms::TImage* figure, const forms::TImage* mask, int x, int y);
    // A whole picture copied (SRCCOPY) to (x, y) at its own size.
    void CopyPicture(const forms::TImage* picture, int x, int y);
    // The background back over the rectangle (screen pixels).
    void RestoreBackground(const forms::TRect& rect);
    // The background back over a column from (x, top) to the bottom of the picture area.
    void RestoreColumn(int x, int top, int width);
    // The pictures pattern % first ... first + count - 1, each stretched to the
    // scaled design size. Stops at the first that cannot be read (its message
    // shown once); the rest stay empty and are not drawn.
    std::vector<forms::TBitmap> LoadPictureSet(const char* pattern, int first, int count,
                                               int designWidth, int designHeight) const;
    void CopyPicture(const forms::TBitmap& picture, int x, int y);

    // Index k = threshold / 10 of the threshold in use, as the polling thread sees it.
    std::atomic<int> thresholdStep{1};
    std::atomic<VoiceRange> range{VoiceRange{}};
    voice::PitchRing* pitchHistory;

private:
    // Polling thread: marks the threshold in the record of the range.
    void MarkVoicedValue(int k);
    void TakeRange();

    Member member_;
    loudness::PictureGuard pictures_;
};

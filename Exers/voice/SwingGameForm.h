#pragma once
// "Качели": a child on a swing leans out further the higher the learner
// sings (the mean of the last four values), falls back to rest when the
// voice stops, and swings to the other side at the next note.
#include "framework/LatestValue.h"
#include "voice/PitchGameForm.h"

class TSwingGameForm : public TPitchGameForm {
public:
    static constexpr int kFrames = 47;  // Swing_1 .. Swing_47; Swing_24 at rest
    static constexpr int kMaxLean = 23;

    TSwingGameForm();

    forms::TImage* ImgSwing;

    // UI thread.
    int SwingLevel() const { return swingLevel.Get(); }
    int SwingPos() const { return swingPos; }

protected:
    void PutAtStart() override;
    void PlacePitch(double pitch) override;
    void DrawPitchPicture() override;

    vox::LatestValue<int> swingLevel{0};  // 0 .. 23, polling thread to UI
    int swingPos = 0;                     // -23 .. 23
    int swingDir = 1;                     // +1 or -1

private:
    vox::StretchedPictureSet& swingFrames;
};

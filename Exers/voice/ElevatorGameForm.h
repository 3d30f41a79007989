#pragma once
// "Лифт": the elevator car rides up its shaft with the pitch (the mean of the
// last two values; silence lets it sink); the teacher lights a window of the
// house beside the shaft as the floor to reach.
#include <optional>

#include "framework/LatestValue.h"
#include "voice/PitchGameForm.h"

class TElevatorGameForm : public TPitchGameForm {
public:
    static constexpr int kWindows = 6;

    TElevatorGameForm();

    void ResetAttempt() override;
    void FormShow() override;
    // A click on a window lights it, or darkens it when it was lit.
    void ImagePrimaryTopMouseDown(Qt::MouseButton button, forms::TShiftState shift, int x,
                                  int y) override;

    forms::TImage* ImgWindow;
    forms::TImage* ImgElevator;
    forms::TImage* ImgElevatorMask;

    // UI thread: where the last pitch put the car, at the bottom after a reset.
    int ElevatorY() const;
    int LitWindow() const { return litWindow; }

protected:
    void PutAtStart() override;
    void PlacePitch(double pitch) override;
    void DrawPitchPicture() override;

    // Polling thread to UI; none since the last reset.
    vox::LatestValue<std::optional<int>> elevatorY;
    int litWindow = 0;  // 0 = none, 1 (top) .. 6

private:
    void ShowWindows(int lit);
    // The window under a point of the picture area, or 0.
    int WindowAt(int x, int y) const;

    vox::StretchedPictureSet& windowPictures;  // Windows_0 .. Windows_6
};

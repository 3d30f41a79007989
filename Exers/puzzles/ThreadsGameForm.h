#pragma once
// "Цветные ниточки": five coloured thread pieces go onto a picture against a
// clock. The control time is both the limit and how many pieces are loose;
// a task finished in time is rewarded (a drum roll, or the picture blinks).
#include "PuzzleGameForm.h"

class TThreadsGameForm : public TPuzzleGameForm {
public:
    TThreadsGameForm();

    // The clock, in tenths of a second, and the reward's blinking.
    QTimer* Timer1;
    QTimer* Timer2;

    void ResetAttempt() override;
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void FormClose(forms::TCloseAction& action) override;
    void SpeedButtonModeClick() override;
    void SpeedButtonControlTimePlusClick() override;
    void SpeedButtonControlTimeMinusClick() override;
    void Timer1Timer();
    void Timer2Timer();

protected:
    // Every showing starts with the mushroom, one loose piece and a
    // three-second limit.
    void PrepareShowing() override;
    void StartShowing() override;
    void PieceGrabbed(int index) override;
    void PieceDropped(int index) override;
    PuzzleBoard::PaintAt BakePosition() const override { return PuzzleBoard::PaintAt::Start; }

    // SetupTask for the control time: the clock back to zero, and the pieces
    // beyond what the time allows already in their places.
    void SetupThreads();
    void LayOutAgain();

    int elapsedTicks = 0;
    int blinkStep = 0;
};

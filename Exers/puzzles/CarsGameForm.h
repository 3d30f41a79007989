#pragma once
// "Машины": the child drags the parts of a vehicle from around the field onto
// their places. Five vehicles of three to seven parts; the mode button moves
// to the next, Space lifts the last moved part back home, the play button
// plays the vehicle's reward sound.
#include "PuzzleGameForm.h"

class TCarsGameForm : public TPuzzleGameForm {
public:
    TCarsGameForm();

    void ResetAttempt() override;
    // The reward sound stops when the record is written.
    void WriteStatistics(bool noReport) override;
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void SpeedButtonModeClick() override;
    void SpeedButtonPlayClick() override;

protected:
    // Every showing starts with the aeroplane in the next start layout.
    void PrepareShowing() override;
    void PieceGrabbed(int index) override;
    void PieceDropped(int index) override;
    PuzzleBoard::PaintAt BakePosition() const override { return PuzzleBoard::PaintAt::Current; }

    int lastGrabbed = -1;  // the piece grabbed most recently, -1 for none
};

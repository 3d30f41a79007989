#pragma once
// "Колокольчики": five bells from the largest (lowest fifth of the voice
// range) to the smallest (highest fifth); the bell of the sung pitch swings
// and rings while the learner holds it.
#include <array>
#include <atomic>

#include "voice/PitchGameForm.h"
#include "voice/PitchPlacement.h"

class TBellsGameForm : public TPitchGameForm {
public:
    static constexpr int kBells = 5;

    TBellsGameForm();

    void ResetAttempt() override;

    std::array<forms::TImage*, kBells> ImgBellRest;   // ImgBell11, ImgBell21 .. ImgBell51
    std::array<forms::TImage*, kBells> ImgBellSwung;  // ImgBell12, ImgBell22 .. ImgBell52

    int RingingBell() const { return ringingBell.load(); }
    voice::BellBounds BellBounds() const { return voice::MakeBellBounds(Range()); }

protected:
    void PlacePitch(double pitch) override;
    void DrawPitchPicture() override;

    std::atomic<int> ringingBell{voice::kNoBell};
    std::atomic<bool> bellPhase{false};
};

#pragma once
// "Колокольчики": five bells from the largest (lowest fifth of the voice
// range) to the smallest (highest fifth); the bell of the sung pitch swings
// and rings while the learner holds it.
#include <array>
#include <cstdint>

#include "framework/LatestValue.h"
#include "voice/PitchGameForm.h"
#include "voice/PitchPlacement.h"

class TBellsGameForm : public TPitchGameForm {
public:
    static constexpr int kBells = 5;

    TBellsGameForm();

    void ResetAttempt() override;

    std::array<forms::TImage*, kBells> ImgBellRest;   // ImgBell11, ImgBell21 .. ImgBell51
    std::array<forms::TImage*, kBells> ImgBellSwung;  // ImgBell12, ImgBell22 .. ImgBell52

    // UI thread.
    int RingingBell() const { return ringing.Get().bell; }
    // UI thread.
    voice::BellBounds BellBounds() const { return voice::MakeBellBounds(Range()); }

protected:
    void PlacePitch(double pitch) override;
    void DrawPitchPicture() override;

    // The bell of the last pitch, and how often none rang so far: a pause
    // between two draws starts the next ring swung too.
    struct Ringing {
        int bell = voice::kNoBell;
        uint32_t silences = 0;
    };
    Ringing heard;                      // polling thread only
    vox::LatestValue<Ringing> ringing;  // polling thread to UI
    uint32_t silencesDrawn = 0;         // UI thread only
    bool bellPhase = false;             // UI thread only
};

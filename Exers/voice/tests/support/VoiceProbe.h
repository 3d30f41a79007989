#pragma once
// Voice exercise windows in tests, through the exercise windows' fixture of
// the loudness family (working folder, pictures by colour, screen size,
// statistics store).
#include "support/LoudnessFixture.h"

// An exercise window with the base window's state in reach.
template <class Form>
class VoiceProbe : public LoudnessProbe<Form> {
public:
    // Threshold 10 + 10 * steps, as the threshold button gives it.
    void RaiseThreshold(int steps) {
        for (int n = 0; n < steps; ++n) this->SpeedButtonMicPlusClick();
    }
    void Loudness(double dB) { this->AddAmplitudeData(&dB, 1); }
};

// The loudness windows' fixture with the pieces the voice windows add.
class VoiceFixture : public LoudnessFixture {
protected:
    // A sprite: its figure a colour of its own, its mask all white.
    void MakeSprite(const std::string& figure, const std::string& mask, QSize size) {
        MakePictures({figure}, size);
        MakePicture(mask, size.width(), size.height(), forms::kClWhite);
    }
    // The statistics text the window stores when it closes now.
    std::string ClosingText(TGameForm* form) {
        const size_t before = StoredTexts().size();
        form->WriteStatistics(true);
        const auto texts = StoredTexts();
        return texts.size() == before ? "(nothing stored)" : texts.back();
    }
};

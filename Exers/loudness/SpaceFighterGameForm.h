#pragma once
// "Космический стрелок": a ship flies up and down on the right; each new
// burst of sound above the threshold fires one shot from the left, and a
// shot that meets the ship blows it up (one success). Each shot is an
// attempt; a miss counts nothing. The mode sets the ship's speed.
// UI thread only, except AddAmplitudeData (base, stores level).
#include <array>

#include "framework/AnimatedGameForm.h"

class TSpaceFighterGameForm : public TAnimatedGameForm {
    Q_OBJECT
public:
    static constexpr int kTickMs = 20;
    static constexpr int kBoomTickMs = 50;
    static constexpr int kBoomFrames = 4;

    TSpaceFighterGameForm();

    // The on-screen counters from zero; the statistics keep theirs.
    void ResetAttempt() override;
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void SpeedButtonModeClick() override;
    void FormShow() override;

    void GameTimerTimer() override;

    forms::TImage* ImgShip;
    forms::TImage* ImgShipMask;
    forms::TImage* ImgShot;
    forms::TImage* ImgShotMask;
    forms::TImage* ImgCounters;
    std::array<forms::TImage*, kBoomFrames> ImgBoom;  // ImgBoom0 .. ImgBoom3
    forms::TImage* ImgText;

protected:
    void PrepareShowing() override;

    // Screen pixels unless said otherwise.
    int32_t shipY = 30;
    int32_t shipSpeed = 5;  // per tick at mode 0
    int32_t shipDir = 1;    // +1 down, -1 up
    bool shotFlying = false;
    int32_t shotX = 290;
    int32_t shotSpeed = 30;
    bool exploding = false;
    int32_t boomStep = 0;
    int32_t hits = 0;
    int32_t shots = 0;

    void DrawCounters();

private:
    void MoveShip();
    void EraseMovingParts();
    void ShowExplosion();
    void FlyShot();
    void WriteCounter(int value, int designX);
};

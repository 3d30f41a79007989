#pragma once
// "Матрёшки": a sequence of up to thirteen articulation exercises. The apron
// of the newest doll shows the exercise due; Space confirms it and a smaller
// doll comes out of the previous one; after the last a reward sound plays.
// The teacher sets the sequence in "Задание" (the mode button, F6).
// No voice measures. UI thread only.
#include <QString>
#include <array>
#include <optional>

#include "framework/AnimatedGameForm.h"
#include "platform/forms/Bitmap.h"

class TMatroskaConfigForm;
struct MatroskaPlan;

// One doll on the screen.
struct Doll {
    double x = 0;      // left edge, design pixels
    double y = 0;      // bottom edge, screen pixels
    double scale = 0;  // size factor of the part pictures
    int lift = 0;      // how far the top half is raised, picture pixels
    int exercise = 0;  // shown on its apron
    int fade = 8;      // 8 drawn normally, 1..7 faded, 0 not drawn
};

class TMatroskaGameForm : public TAnimatedGameForm {
public:
    static constexpr int kExercises = 13;

    TMatroskaGameForm();

    // The doll animation (50 ms).
    QTimer* Timer1;
    forms::TImage* ImgTop;
    forms::TImage* ImgTopMask;
    forms::TImage* ImgBot;
    forms::TImage* ImgBotMask;
    forms::TImage* ImgApronMask;
    std::array<forms::TImage*, kExercises> ImgA;

    // Once, 100 ms after the showing: the first doll.
    void GameTimerTimer() override;
    void Timer1Timer();
    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void FormClose(forms::TCloseAction& action) override;
    void SpeedButtonModeClick() override;

    // Each exercise confirmed at least once, in table order.
    std::optional<QString> OwnStatisticsText() const override;
    void WriteStatistics(bool noReport) override;
    void ResetExerStat() override;
    bool BeforeChangeControlSlice(bool newState) override;
    void ChangeControlSlice(bool state) override;
    void ResetAttempt() override;

    // The configuration dialog; accepted: the new sequence is taken.
    bool OpenMatroskaConfig();

    // The names the statistics text uses.
    static QString ExerciseName(int exercise);

protected:
    void PrepareFirstShowing() override;
    void PrepareShowing() override;
    void StartShowing() override;

    void StartFirstDoll();
    void DrawDolls();
    void DrawDoll(int slot);
    // Space: confirms the exercise shown and brings the next doll.
    void ConfirmExercise();
    int NextEnabled(int from) const;

    std::array<int, kExercises> exerciseOrder{};
    std::array<bool, kExercises> exerciseEnabled{};
    bool keepPrevious = true;
    int enabledCount = kExercises;
    int position = 0;
    bool finished = false;
    std::array<int, kExercises> doneCount{};
    int dollCount = 0;
    int animPhase = 0;
    int animTick = 0;
    std::array<Doll, kExercises> dolls{};

private:
    void ResetSequence();
    // The plan the teacher asked to remember, when there is a sound one.
    void UseStoredPlan();
    void UsePlan(const MatroskaPlan& plan);
    void AnimateOpening(Doll& previous);
    void AnimateClimb(Doll& doll, bool seventh);
    void AnimateSettle(Doll& doll, Doll& previous, bool seventh);
    void PaintPart(const forms::TImage* picture, const forms::TImage* mask,
                   const forms::TRect& rect, int fade);
    TMatroskaConfigForm& Config();
    double TopWidth() const;

    bool toldUnreadablePlan_ = false;  // a broken stored plan is told once

    double floorY_ = 480;  // screen pixels once scaled
    double upperY_ = 270;
    double growthStep_ = 0;
    double slideStep_ = 0;
    double climbStartX_ = 0;
    double climbStartY_ = 0;
    forms::TBitmap scratchMask_;
    forms::TBitmap scratchPicture_;
    forms::TBitmap scratchGrey_;
};

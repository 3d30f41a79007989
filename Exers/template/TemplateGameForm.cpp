/*
 * Moves a balloon one fixed step per timer tick, up or down by the stored sound level, and redraws
 * it over the background. PrepareShowing sets the starting height and resets the level that the
 * ticks compare. The macro at the end ties the class to its catalogue entry.
 */
#include "template/TemplateGameForm.h"

#include <algorithm>

#include "framework/StatisticsText.h"
#include "host/ExerciseRegistration.h"
#include "template/TemplateExercise.h"

namespace {

constexpr const char* kSky = "JPG\\Games\\Template\\Template_background.bmp";
constexpr int kBalloonX = 370;

}  // namespace

TTemplateGameForm::TTemplateGameForm()
    : TAnimatedGameForm(QStringLiteral("Шаблон"), vox::kStatThresholdList, "TTemplateGameForm",
                        kSky, kTickMs) {
    ImgBalloon = MakeFormImage(QStringLiteral("ImgBalloon"), 60, 80);
    ImgBalloonMask = MakeFormImage(QStringLiteral("ImgBalloonMask"), 60, 80);
}

void TTemplateGameForm::PrepareShowing() {
    balloonY = kRestY;
    ResetLevel();
}

void TTemplateGameForm::GameTimerTimer() {
    const int i = ThresholdIndex();
    // The comparison is strict: with a limit of -40, a level of -40 lowers the balloon and -39
    // lifts it.
    if (level.load() > kLimits[i]) {
        balloonY = std::max(kTopY, balloonY - kRisePerTick);
        thresholdUsed[i] = true;
        statStarted = true;
    } else {
        balloonY = std::min(kRestY, balloonY + kRisePerTick);
    }
    // The background under the balloon, then the balloon over it.
    if (!DrawFrame(kSky)) return;
    DrawSprite(ImgBalloon, ImgBalloonMask, ScaledX(kBalloonX), ScaledY(balloonY));
}

ORVENA_REGISTER_EXERCISE(TemplateGameForm, kTemplateExercise);

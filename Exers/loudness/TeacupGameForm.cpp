/*
 * Animates steam over a cup for as long as the loudness is above the limit and times each
 * exhalation. Every tick either ends the exhalation and restores the plain cup, or keeps it going
 * and draws the next look of the steam. The results, teaMaxExhale and thresholdUsed, feed
 * OwnStatisticsText and are cleared by ResetExerStat.
 */
#include "loudness/TeacupGameForm.h"

#include <algorithm>
#include <iterator>

#include "framework/StatisticsText.h"
#include "host/ExerciseRegistration.h"
#include "loudness/TeacupExercise.h"
#include "platform/forms/Image.h"

namespace {

constexpr const char* kCup = "JPG\\Games\\Teacup\\Teacup_background.bmp";
constexpr int kSteamX = 344;
constexpr int kSteamY = 93;

}  // namespace

TTeacupGameForm::TTeacupGameForm()
    : TThresholdLineGameForm(QStringLiteral("Чашка чая"), vox::kStatNone, "TTeacupGameForm", kCup,
                             100) {
    ImgTea_0 = MakeFormImage(QStringLiteral("ImgTea_0"));
    ImgTea_1 = MakeFormImage(QStringLiteral("ImgTea_1"));
    ImgTea_2 = MakeFormImage(QStringLiteral("ImgTea_2"));
    ImgTea_3 = MakeFormImage(QStringLiteral("ImgTea_3"));
}

// The place must be known before the first loud tick, which draws into steamRect.
void TTeacupGameForm::PrepareFirstShowing() { steamRect = ScaledPlace(kSteamX, kSteamY, ImgTea_0); }

void TTeacupGameForm::GameTimerTimer() {
    // Written as a negation so that a level on the limit, or one that is not a number, counts as
    // silence.
    if (!(level.load() > Limit(kExhaleLimits))) {
        EndExhalation(teaMaxExhale);
        DrawFrame(kCup);
        steamStep = 0;
        return;
    }
    StartExhalation();
    thresholdUsed[ThresholdIndex()] = true;
    ++steamStep;
    forms::TImage* const looks[] = {ImgTea_1, ImgTea_2, ImgTea_3, ImgTea_2};
    // steamStep is already 1 on the first loud tick, so the looks run 2, 3, 2, 1 and then repeat.
    DrawWhole(looks[steamStep % 4], steamRect);
}

void TTeacupGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkSpace) steamStep = 0;
    TThresholdLineGameForm::FormKeyDown(key, shift);
}

void TTeacupGameForm::ResetExerStat() {
    DropExhalation();
    teaMaxExhale = 0;
    std::fill(std::begin(thresholdUsed), std::end(thresholdUsed), false);
}

std::optional<QString> TTeacupGameForm::OwnStatisticsText() const {
    // An empty string still counts as the exercise's own text, unlike an empty optional.
    if (teaMaxExhale == 0) return QString();
    // This text alone parts its lines with a bare line feed.
    return QStringLiteral("Максимальный выдох (секунды): ") + vox::ExhaleTimeText(teaMaxExhale) +
           QStringLiteral("\nПороги чувствительности: ") + vox::ThresholdList(thresholdUsed);
}

ORVENA_REGISTER_EXERCISE(TeacupGameForm, kTeacupExercise);

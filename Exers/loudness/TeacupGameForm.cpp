#include "TeacupGameForm.h"

#include <algorithm>
#include <iterator>

#include "ExerciseSprites.h"
#include "framework/StatisticsText.h"
#include "host/StatisticsStore.h"
#include "platform/forms/Image.h"

namespace {

constexpr int kSteamX = 344;
constexpr int kSteamY = 93;

}  // namespace

TTeacupGameForm::TTeacupGameForm()
    : TBreathGameForm(QStringLiteral("Чашка чая"), vox::kStatNone, "TTeacupGameForm", 100) {
    ImgTea_0 = MakeFormImage(QStringLiteral("ImgTea_0"));
    ImgTea_1 = MakeFormImage(QStringLiteral("ImgTea_1"));
    ImgTea_2 = MakeFormImage(QStringLiteral("ImgTea_2"));
    ImgTea_3 = MakeFormImage(QStringLiteral("ImgTea_3"));
}

void TTeacupGameForm::PrepareShowing() {
    LoadFrame("JPG\\Games\\Teacup\\Teacup_background.bmp");
    if (FirstShowing()) {
        LoadFormImages({ImgTea_0, ImgTea_1, ImgTea_2, ImgTea_3});
        steamRect_ = forms::Bounds(ScaledX(kSteamX), ScaledY(kSteamY), ImgTea_0->Picture().Width(),
                                   ImgTea_0->Picture().Height());
    }
}

void TTeacupGameForm::GameTimerTimer() {
    if (!(level.load() > Limit(kExhaleLimits))) {
        EndExhalation(teaMaxExhale);
        DrawFrame("JPG\\Games\\Teacup\\Teacup_background.bmp");
        steamStep = 0;
        return;
    }
    StartExhalation();
    thresholdUsed[ThresholdIndex()] = true;
    ++steamStep;
    forms::TImage* const looks[] = {ImgTea_1, ImgTea_2, ImgTea_3, ImgTea_2};
    const forms::TBitmap& steam = looks[steamStep % 4]->Picture();
    if (steam.Empty()) return;  // its picture could not be read
    loudness::DrawWhole(ImagePrimaryTop->Canvas(), steamRect_, steam);
    ImagePrimaryTop->update();
}

void TTeacupGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkSpace) steamStep = 0;
    TBreathGameForm::FormKeyDown(key, shift);
}

void TTeacupGameForm::ResetExerStat() {
    exhaleStart = 0;
    teaMaxExhale = 0;
    std::fill(std::begin(thresholdUsed), std::end(thresholdUsed), false);
}

void TTeacupGameForm::WriteStatistics(bool noReport) {
    if (!IsUseStatistics()) return;
    if (teaMaxExhale != 0) {
        // This text alone parts its lines with a bare line feed.
        const QString text =
            QStringLiteral("Максимальный выдох (секунды): ") + vox::ExhaleTimeText(teaMaxExhale) +
            QStringLiteral("\nПороги чувствительности: ") + vox::ThresholdList(thresholdUsed);
        statWritten = true;
        SaveStatistics(text);
    }
    if (statWritten && !noReport) vox::StartReportProgram();
}

ORVENA_REGISTER_GAME_FORM(TTeacupGameForm);

/*
 * Runs a shooting game from one timer. Each tick compares the loudness with the limit, rearms or
 * fires, moves the ship, wipes the moving parts and then draws either the explosion or the ship
 * and its shot. FlyShot detects a hit and hands over to ShowExplosion through exploding and
 * boomStep; ShowExplosion wins the attempt and sends the ship back to the top. Positions are kept
 * in screen pixels, so the design-grid constants are scaled wherever they are compared or drawn.
 */
#include "loudness/SpaceFighterGameForm.h"

#include <QFontMetrics>
#include <QTimer>
#include <algorithm>

#include "framework/StatisticsText.h"
#include "host/ExerciseRegistration.h"
#include "loudness/LoudnessLimits.h"
#include "loudness/SpaceFighterExercise.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Panel.h"
#include "platform/forms/VirtualKeys.h"

namespace {

// Design grid: x values times scaleX, y values times scaleY.
constexpr int kShotStartX = 290;
constexpr int kRearmX = 700;
constexpr int kShotEndX = 720;
constexpr int kHitFromX = 580;
constexpr int kShotLaneY = 265;
constexpr int kHitBandTop = 215;
constexpr int kShipX = 600;
constexpr int kShipColumnTop = 20;
constexpr int kShipTopTurn = 30;
constexpr int kShipBottomTurn = 450;
constexpr int kBoomLeft = 362;
constexpr int kBoomHeight = 473;
constexpr int kBoomShotStep = 50;
constexpr int kCountersX = 40;
constexpr int kCountersY = 420;
constexpr int kDigitsY = 430;
constexpr int kShotsDigitsX = 60;
constexpr int kHitsDigitsX = 220;
constexpr int kDigitsHeight = 40;
// A font whose lines (ascent plus descent) are cellHeight pixels high, as
// the designer's font heights are meant, not its em size.
QFont FontOfCellHeight(const QString& family, int cellHeight) {
    QFont font = forms::MakeFont(family, std::max(1, cellHeight));
    // A font's line is often higher than its pixel size, so the size is reduced in proportion. If
    // 40 is wanted and the line measures 46, the new size is 40 * 40 / 46 = 34. The lower bound of
    // 1 is needed because Qt accepts only pixel sizes above zero.
    const int lineHeight = QFontMetrics(font).height();
    if (lineHeight > cellHeight)
        font.setPixelSize(std::max(1, cellHeight * cellHeight / lineHeight));
    return font;
}

// The explosion's pictures by boomStep.
constexpr int kBoomOrder[TSpaceFighterGameForm::kBoomFrames] = {1, 2, 3, 0};

}  // namespace

TSpaceFighterGameForm::TSpaceFighterGameForm()
    : TAnimatedGameForm(QStringLiteral("Космический стрелок"), vox::kStatGoodAttempts,
                        "TSpaceFighterGameForm",
                        "JPG\\Games\\SpaceFighter\\SpaceFighter_background.bmp", kTickMs) {
    ImgShip = MakeFormImage(QStringLiteral("ImgShip"), 129, 51);
    ImgShipMask = MakeFormImage(QStringLiteral("ImgShipMask"), 129, 51);
    ImgShot = MakeFormImage(QStringLiteral("ImgShot"), 64, 18);
    ImgShotMask = MakeFormImage(QStringLiteral("ImgShotMask"), 64, 18);
    ImgCounters = MakeFormImage(QStringLiteral("ImgCounters"), 280, 59);
    for (int n = 0; n < kBoomFrames; ++n)
        ImgBoom[n] =
            MakeFormImage(QString::fromStdString(vox::NumberedPicture("ImgBoom%1", n)), 438, 473);
    // Scratch picture for the digits, no form picture: it takes the form's
    // scaled size when drawn.
    ImgText = vox::MakeFormImage(PanelMain, QStringLiteral("ImgText"), 60, 40);
    EnableAttempts();
}

// Nothing is drawn here; FormShow draws the zeroed counters once the background is there. The ship
// keeps its place and direction from the previous showing.
void TSpaceFighterGameForm::PrepareShowing() {
    shots = 0;
    hits = 0;
    shotFlying = false;
    exploding = false;
}

void TSpaceFighterGameForm::FormShow() {
    // The screen has its background now; the counters go on top.
    DrawCounters();
}

void TSpaceFighterGameForm::ResetAttempt() {
    hits = 0;
    shots = 0;
    DrawCounters();
}

// A new speed starts a new count on screen.
void TSpaceFighterGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    TGameForm::FormKeyDown(key, shift);
    // This is F6, the keyboard's way to the mode button, and it counts only when the form has that
    // button.
    if (key == forms::kVkF1 + 5 && (buttonMask & kBtnMode)) ResetAttempt();
}

void TSpaceFighterGameForm::SpeedButtonModeClick() {
    TGameForm::SpeedButtonModeClick();
    ResetAttempt();
}

void TSpaceFighterGameForm::GameTimerTimer() {
    const double limit = kStepLimits[ThresholdIndex()];
    const double now = level.load();
    // Rearming needs both a level below the limit and a shot past the rearm line, so one long
    // sound fires a single shot. A level exactly on the limit neither rearms nor fires.
    if (now < limit && shotX >= kRearmX * scaleX) shotFlying = false;
    if (now > limit && !shotFlying) {
        shotX = ScaledX(kShotStartX);
        shotFlying = true;
        Attempt().Start();
        ++shots;
        DrawCounters();
    }
    MoveShip();
    EraseMovingParts();
    if (exploding) {
        ShowExplosion();
        return;
    }
    DrawSprite(ImgShip, ImgShipMask, ScaledX(kShipX), shipY);
    if (shotFlying) FlyShot();
}

void TSpaceFighterGameForm::MoveShip() {
    // The division is done in whole numbers: with shipSpeed 5, modes 0, 1 and 2 give 5, 5 + 2 = 7
    // and 5 + 5 = 10 pixels per tick.
    shipY += (mode * shipSpeed / 2 + shipSpeed) * shipDir;
    // The turn comes after the step, so the ship may pass the line by up to one step. At scale 1
    // and mode 2 it can reach 20, which is just where the wiped column begins.
    if (kShipTopTurn * scaleY > shipY) shipDir = 1;
    if (shipY > kShipBottomTurn * scaleY) shipDir = -1;
}

void TSpaceFighterGameForm::EraseMovingParts() {
    forms::TCanvas& top = ImagePrimaryTop->Canvas();
    const forms::TCanvas& background = ImageBackGround->Canvas();
    top.SetCopyMode(forms::TCopyMode::SrcCopy);
    const int shipLeft = ScaledX(kShipX);
    // The column is wiped down to the bottom of the screen, so the ship's former position need not
    // be remembered even though MoveShip has already changed shipY.
    const forms::TRect column =
        forms::Rect(shipLeft, ScaledY(kShipColumnTop), shipLeft + ImgShip->Picture().Width(),
                    ImagePrimaryTop->height());
    top.CopyRect(column, background, column);
    const int laneTop = ScaledY(kShotLaneY);
    const forms::TRect lane = forms::Rect(ScaledX(kShotStartX), laneTop, ImagePrimaryTop->width(),
                                          laneTop + ImgShot->Picture().Height());
    top.CopyRect(lane, background, lane);
}

void TSpaceFighterGameForm::ShowExplosion() {
    // The shot moves on unseen during the explosion. At scale 1 a hit at 590 ends at 590 + 4 * 50
    // = 790, past the rearm line at 700, so the next shot waits only for silence.
    shotX += ScaledX(kBoomShotStep);
    GameTimer->setInterval(kBoomTickMs);
    const forms::TRect place =
        forms::Rect(ScaledX(kBoomLeft), 0, ScaledX(kDesignWidth), ScaledY(kBoomHeight));
    DrawWhole(ImgBoom[kBoomOrder[boomStep]], place);
    // Steps 0 to 2 return here and step 3 goes on to the end of the explosion. boomStep is left at
    // 4 until FlyShot sets it to 0 for the next hit.
    if (boomStep++ != kBoomFrames - 1) return;
    GameTimer->setInterval(kTickMs);
    exploding = false;
    shipY = ScaledY(kShipTopTurn);
    shipDir = 1;
    ++hits;
    Attempt().Win();
    DrawCounters();
    ResetLevel();
}

void TSpaceFighterGameForm::FlyShot() {
    shotX += shotSpeed;
    // Beyond this line the shot is not drawn and cannot hit, but shotFlying stays set until the
    // level drops below the limit.
    if (shotX >= kShotEndX * scaleX) return;
    DrawSprite(ImgShot, ImgShotMask, shotX, ScaledY(kShotLaneY));
    // At scale 1 the shot starts at 290 and gains 30 per tick, so it can hit at 590, 620, 650, 680
    // and 710, if the ship's top is then between 215 and 265.
    if (shotX > kHitFromX * scaleX && kHitBandTop * scaleY < shipY && shipY < kShotLaneY * scaleY) {
        boomStep = 0;
        exploding = true;
    }
}

void TSpaceFighterGameForm::DrawCounters() {
    forms::TCanvas& top = ImagePrimaryTop->Canvas();
    top.SetCopyMode(forms::TCopyMode::SrcCopy);
    top.Draw(ScaledX(kCountersX), ScaledY(kCountersY), ImgCounters->Picture());
    WriteCounter(shots, kShotsDigitsX);
    WriteCounter(hits, kHitsDigitsX);
}

void TSpaceFighterGameForm::WriteCounter(int value, int designX) {
    forms::TCanvas& text = ImgText->Canvas();
    text.SetFont(FontOfCellHeight(QStringLiteral("Arial"), ScaledY(kDigitsHeight)));
    text.SetFontColor(forms::kClWhite);
    text.SetBrushColor(forms::kClBlack);
    text.SetPenColor(forms::kClBlack);
    const forms::TBitmap& picture = ImgText->Picture();
    // The whole scratch picture is blackened first, or digits of a longer former number would
    // remain.
    text.FillRect(forms::Bounds(0, 0, picture.Width(), picture.Height()));
    text.TextOut(0, 0, QString::number(value));
    forms::TCanvas& top = ImagePrimaryTop->Canvas();
    // SrcPaint combines the pixels with OR: the black ground leaves the counter panel as it is and
    // only the white digits appear. The copy mode is set back afterwards for the drawing that
    // follows.
    top.SetCopyMode(forms::TCopyMode::SrcPaint);
    top.Draw(ScaledX(designX), ScaledY(kDigitsY), picture);
    top.SetCopyMode(forms::TCopyMode::SrcCopy);
}

ORVENA_REGISTER_EXERCISE(SpaceFighterGameForm, kSpaceFighterExercise);

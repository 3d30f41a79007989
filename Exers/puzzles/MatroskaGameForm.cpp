/*
 * Walks through the enabled exercises of a plan, adding one nesting doll for each. PrepareShowing
 * sets the plan, one tick of GameTimer puts up the first doll, and Space confirms the current
 * exercise. ConfirmExercise then either ends the sequence or places the next doll inside the last
 * one and starts Timer1, whose ticks drive the phases 1, 4, 10 and, when dolls do not stay, 11.
 * The variable position indexes the plan's rows, while the values in exerciseOrder select names,
 * apron pictures and counters. A doll's x and scale are in unscaled units and multiplied by scaleX
 * when drawn, but its y is already in screen pixels.
 */
#include "MatroskaGameForm.h"

#include <QCheckBox>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "MatroskaConfigForm.h"
#include "MatroskaPlan.h"
#include "framework/ExerciseSprites.h"
#include "framework/LessonServices.h"
#include "framework/SampleFilePlayer.h"
#include "host/ExerciseRegistration.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/MessageService.h"
#include "puzzles/MatroskaExercise.h"

namespace {

constexpr const char* kFormClass = "TMatroskaGameForm";
constexpr double kLeftStart = 25;
constexpr double kRowPitch = 164;
constexpr double kStep = 0.068;      // each new doll is this much smaller...
constexpr double kLateStep = 0.025;  // ...from the ninth on this much
constexpr int kPhaseTicks = 20;
// Grey levels of the fading doll, by its fade value 1..7.
constexpr int kFadeGrey[8] = {0, 1, 3, 7, 15, 31, 63, 127};

// Left edge that centres something of this width on a field 800 units wide.
double CentreX(double width) { return 400 - 0.5 * width; }

}  // namespace

// The index must be 0 to 12; it is not checked.
QString TMatroskaGameForm::ExerciseName(int exercise) {
    static const char* const names[kExercises] = {
        "Лопаточка", "Иголочка", "Грибочек", "Чашечка",  "Бублик", "Дудочка",        "Часики",
        "Барабан",   "Горка",    "Лошадка",  "Заборчик", "Качели", "Вкусное варенье"};
    return QString::fromUtf8(names[exercise]);
}

TMatroskaGameForm::TMatroskaGameForm()
    : TAnimatedGameForm(QStringLiteral("Матрёшки"), 0, kFormClass,
                        "JPG\\Games\\Matroska\\Matroska_background.bmp", 100) {
    Timer1 = MakeTimer("Timer1", 50, [this] { Timer1Timer(); });
    auto image = [this](const char* name) {
        return vox::MakeFormImage(this, QString::fromLatin1(name), 0, 0);
    };
    ImgTop = image("ImgTop");
    ImgTopMask = image("ImgTopMask");
    ImgBot = image("ImgBot");
    ImgBotMask = image("ImgBotMask");
    ImgApronMask = image("ImgApronMask");
    for (int i = 0; i < kExercises; ++i)
        ImgA[i] = vox::MakeFormImage(this, QStringLiteral("ImgA%1").arg(i), 0, 0);
    // Gives a complete plan before the first showing, so the index and count are usable at once.
    ResetSequence();
    // Seeds the choice of the closing sound in ConfirmExercise.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void TMatroskaGameForm::UseStoredPlan() {
    const MatroskaPlanStore store;
    // Expects ResetSequence to have run: on each path without a readable plan the default order
    // simply stays.
    if (!store.Remembered()) return;
    if (const std::optional<MatroskaPlan> plan = store.Read()) {
        UsePlan(*plan);
    } else if (store.HasPlan() && !toldUnreadablePlan_) {
        toldUnreadablePlan_ = true;  // once a lesson: the window is shown again and again
        platform::ShowMessage(
            "Запомненное задание для «Матрёшек» не читается (orvena.ini, раздел [matroska]). "
            "Упражнения идут в обычном порядке; задайте их снова кнопкой «Задание» (F6).");
    }
}

void TMatroskaGameForm::UsePlan(const MatroskaPlan& plan) {
    exerciseOrder = plan.order;
    exerciseEnabled = plan.enabled;
    keepPrevious = plan.keepPrevious;
    // The layout of the rows depends on this count, so it must be renewed whenever the flags
    // change.
    enabledCount =
        static_cast<int>(std::count(exerciseEnabled.begin(), exerciseEnabled.end(), true));
}

void TMatroskaGameForm::ResetSequence() {
    for (int i = 0; i < kExercises; ++i) {
        exerciseOrder[i] = i;
        exerciseEnabled[i] = true;
    }
    keepPrevious = true;
    enabledCount = kExercises;
}

TMatroskaConfigForm& TMatroskaGameForm::Config() {
    // The lesson makes one; a window shown on its own makes its own.
    if (TMatroskaConfigForm* lesson = TMatroskaConfigForm::Current()) return *lesson;
    auto* own = new TMatroskaConfigForm();
    // The parent deletes the dialog with this form, and the Dialog flag keeps it a window of its
    // own. Its constructor made it Current(), so the next call finds it again.
    own->setParent(this, Qt::Dialog);
    return *own;
}

double TMatroskaGameForm::TopWidth() const {
    // Before the pictures are loaded, or without them, a fixed width keeps the layout working.
    return ImgTop->Picture().Empty() ? 155 : ImgTop->Picture().Width();
}

// --- Showing ---

void TMatroskaGameForm::PrepareFirstShowing() {
    // The doll pictures are drawn stretched from their full size: not scaled.
    for (forms::TImage* picture : {ImgTop, ImgTopMask, ImgBot, ImgBotMask, ImgApronMask})
        vox::LoadFormImage(picture, kFormClass);
    for (forms::TImage* apron : ImgA) vox::LoadFormImage(apron, kFormClass);
    // Vertical positions are stored already scaled, unlike x; code that changes y multiplies by
    // scaleY itself.
    floorY_ = 480 * scaleY;
    upperY_ = 270 * scaleY;
    // Room for one doll part while it fades. PaintPart draws from the top left corner, so a part
    // larger than this would be cut off.
    const int side = static_cast<int>(300 * scaleX);
    const int high = static_cast<int>(300 * scaleY);
    scratchMask_.SetSize(side, high);
    scratchPicture_.SetSize(side, high);
    scratchGrey_.SetSize(side, high);
}

void TMatroskaGameForm::PrepareShowing() {
    finished = false;
    position = 0;
    // With no doll up, Space does nothing until GameTimer has fired.
    dollCount = 0;
    Timer1->stop();
    animPhase = 0;
    // The default comes first, because UseStoredPlan may leave it unchanged.
    ResetSequence();
    UseStoredPlan();
    forms::SetHint(SpeedButtonMode, QStringLiteral("Задание (F6)"));
    CopyBackgroundToScreen();
}

void TMatroskaGameForm::StartShowing() { GameTimer->start(); }

void TMatroskaGameForm::GameTimerTimer() {
    // One tick only: it separates showing the empty background from the first doll.
    GameTimer->stop();
    StartFirstDoll();
}

void TMatroskaGameForm::FormClose(forms::TCloseAction& action) {
    Timer1->stop();
    TAnimatedGameForm::FormClose(action);
}

// --- The sequence ---

int TMatroskaGameForm::NextEnabled(int from) const {
    for (int p = from; p < kExercises; ++p)
        if (exerciseEnabled[p]) return p;
    return -1;
}

void TMatroskaGameForm::StartFirstDoll() {
    // An animation of the sequence before must not go on with this one.
    Timer1->stop();
    animPhase = 0;
    position = NextEnabled(0);
    // Keeps the index into exerciseOrder valid if no row is enabled.
    if (position < 0) position = 0;
    dollCount = 1;
    Doll& first = dolls[0];
    first = Doll{};
    first.y = floorY_;
    if (keepPrevious) {
        // Up to five dolls are centred by an estimate of the row's width. For n = 3 that is (2.7 -
        // 6 * 0.068) * 173 = 396.5, so x = 201.7. From six on the first row is full and starts at
        // the left edge.
        const int n = enabledCount;
        first.scale = 0.9;
        first.x =
            n >= 6 ? kLeftStart : CentreX((n * 0.9 - ((n + 1) * n / 2) * kStep) * (kRowPitch + 9));
    } else {
        // Dolls that do not stay are shown one at a time in the middle, at scale 0.85.
        first.scale = 0.85;
        first.x = CentreX(TopWidth() * 0.85);
    }
    first.exercise = exerciseOrder[position];
    DrawDolls();
}

void TMatroskaGameForm::ResetAttempt() { StartFirstDoll(); }

void TMatroskaGameForm::ResetExerStat() { doneCount.fill(0); }

void TMatroskaGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    // Before the first doll is up there is nothing to confirm.
    if (key == forms::kVkSpace && !Timer1->isActive() && !finished && dollCount > 0) {
        // After the last exercise the position is -1, which ConfirmExercise would use as an index,
        // so the sequence starts again instead.
        if (position < 0) {
            StartFirstDoll();
            return;
        }
        ConfirmExercise();
        if (finished) return;
    }
    if (key == forms::kVkF6 && (buttonMask & kBtnMode)) {
        SpeedButtonModeClick();
        return;
    }
    TAnimatedGameForm::FormKeyDown(key, shift);
}

void TMatroskaGameForm::ConfirmExercise() {
    // Counted before the position moves on.
    ++doneCount[exerciseOrder[position]];
    if (InControlSlice()) LockControlSlice(true);
    position = NextEnabled(position + 1);
    if (position < 0) {
        // Plays one of M1 to M6.
        vox::PlaySampleFile(vox::NumberedPicture("SOUNDS\\M%1.wav", std::rand() % 6 + 1));
        finished = true;
        if (InControlSlice()) {
            // The record is built from doneCount, so the counters are cleared only after it is
            // written.
            WriteStatistics(true);
            ResetControlSlice();
            ResetExerStat();
        }
        LockControlSlice(false);
        return;
    }
    animTick = 0;
    animPhase = 1;
    int k = dollCount;
    if (!keepPrevious) {
        // Without staying dolls two slots are enough: the doll on show moves to slot 0 and the new
        // one takes slot 1.
        if (dollCount > 1) dolls[0] = dolls[1];
        k = 1;
    }
    const Doll& previous = dolls[k - 1];
    Doll& next = dolls[k];
    next.exercise = exerciseOrder[position];
    next.lift = 0;
    // The choice uses the count before this doll is added: with 7 standing the eighth still
    // shrinks by 0.068, with 8 the ninth by 0.025.
    next.scale = previous.scale - (dollCount <= 7 ? kStep : kLateStep);
    // Half the difference in width centres the new doll inside the old one. At x = 25 with width
    // 155 and scales 0.9 and 0.832, it starts at 30.27.
    next.x = previous.x + TopWidth() * (previous.scale - next.scale) * 0.5;
    next.y = previous.y;
    // 8 means fully drawn; lower values fade and 0 is not drawn. Slot 1 is reused, so each field
    // is set anew.
    next.fade = 8;
    if (keepPrevious)
        ++dollCount;
    else if (dollCount == 1)
        dollCount = 2;
    Timer1->start();
}

// --- Animation: the previous doll opens, the new one climbs out and settles ---

void TMatroskaGameForm::AnimateOpening(Doll& previous) {
    // 20 ticks raise the top by 260 units; AnimateSettle takes off the same 13 per tick, which
    // closes the doll again.
    previous.lift += 13;
    if (animTick == kPhaseTicks) {
        // Each phase counts its own ticks from 1, as Timer1Timer increments before calling it.
        animTick = 0;
        animPhase = 4;
    }
}

void TMatroskaGameForm::AnimateClimb(Doll& doll, bool seventh) {
    const double s = doll.scale;
    const int t = animTick;
    // 14 ticks up by 10 * s. AnimateSettle brings the doll down over 14 ticks by the same amount,
    // so a staying doll lands on the height it left.
    if (t <= 14) doll.y -= 10 * s * scaleY;
    // Sideways only once the doll is nearly out: 3 * 10 + 6 * 20 = 150 * s to the right, with 18 *
    // s more while settling. The seventh goes 300 * s to the left instead, toward the new row.
    if (t >= 12 && t <= 14) doll.x += seventh ? -20 * s : 10 * s;
    if (t >= 15) doll.x += seventh ? -40 * s : 20 * s;
    if (t < kPhaseTicks) return;
    if (seventh) {
        // The first row goes up to the shelf; the new doll starts the second.
        climbStartX_ = doll.x;
        climbStartY_ = doll.y;
        // The seventh has shrunk to 0.9 - 6 * 0.068 = 0.492 and grows to 0.75 in 20 equal steps,
        // so that the second row starts large again.
        growthStep_ = (0.75 - s) * 0.05;
        // The dolls left for the second row; their estimated width centres it. For m = 3: (2.25 -
        // 6 * 0.025) * 164 = 344.4, so x = 227.8.
        const int m = enabledCount - 6;
        const double target = CentreX((m * 0.75 - (m * (m + 1) / 2) * kLateStep) * kRowPitch);
        slideStep_ = (doll.x - target) * 0.05;
    } else if (!keepPrevious) {
        // 24 steps: four while the old doll fades and twenty in phase 11.
        growthStep_ = (0.85 - s) / 24;
    }
    animTick = 0;
    animPhase = 10;
}

void TMatroskaGameForm::AnimateSettle(Doll& doll, Doll& previous, bool seventh) {
    const int t = animTick;
    previous.lift -= 13;
    if (seventh) {
        doll.x -= slideStep_;
        // Computed from the start height and the tick, so at tick 20 the doll stands on the floor
        // without summed rounding. The six older dolls rise to the shelf in the same ticks.
        doll.y = climbStartY_ + (floorY_ - climbStartY_) * t * 0.05;
        for (int i = 0; i < 6; ++i) dolls[i].y = floorY_ - (floorY_ - upperY_) * t * 0.05;
        doll.scale += growthStep_;
    } else {
        if (t <= 6)
            doll.x += 3 * doll.scale;
        else
            doll.y += 10 * doll.scale * scaleY;
        // Four steps take the old doll's fade from 8 to 4; at the end of the phase it disappears
        // altogether.
        if (!keepPrevious && (t == 9 || t == 12 || t == 15 || t == 18)) {
            previous.fade = std::max(0, previous.fade - 1);
            doll.scale += growthStep_;
        }
    }
    if (t < kPhaseTicks) return;
    animTick = 0;
    if (keepPrevious) {
        animPhase = 0;
        // Stopping the timer is also what lets Space work again; without staying dolls that waits
        // until phase 11 is over.
        Timer1->stop();
        return;
    }
    // The previous doll is gone; the new one moves to the middle and grows.
    previous.fade = 0;
    slideStep_ = (doll.x - CentreX(TopWidth() * doll.scale)) * 0.05;
    animPhase = 11;
}

void TMatroskaGameForm::Timer1Timer() {
    ++animTick;
    const int k = dollCount - 1;
    Doll& doll = dolls[k];
    // The newest doll is last and the one it comes out of stands just before it; the limit keeps
    // the index valid with a single doll.
    Doll& previous = dolls[std::max(0, k - 1)];
    // dollCount already includes the new doll, so this is true only while the seventh is moving.
    const bool seventh = keepPrevious && dollCount == 7;
    switch (animPhase) {
        case 1:
            AnimateOpening(previous);
            break;
        case 4:
            AnimateClimb(doll, seventh);
            break;
        case 10:
            AnimateSettle(doll, previous, seventh);
            break;
        case 11:
            doll.x -= slideStep_;
            doll.scale += growthStep_;
            if (animTick == kPhaseTicks) {
                animPhase = 0;
                Timer1->stop();
            }
            break;
        default:
            Timer1->stop();
            return;
    }
    DrawDolls();
}

// --- Drawing ---

void TMatroskaGameForm::DrawDolls() {
    // Everything is redrawn from the background each time, so no traces of earlier positions
    // remain.
    CopyBackgroundToScreen();
    // The opening doll covers the one coming out of it.
    for (int i = 0; i <= dollCount - 3; ++i) DrawDoll(i);
    if (dollCount >= 1) DrawDoll(dollCount - 1);
    if (dollCount >= 2) DrawDoll(dollCount - 2);
    ImagePrimaryTop->update();
}

void TMatroskaGameForm::PaintPart(const forms::TImage* picture, const forms::TImage* mask,
                                  const forms::TRect& rect, int fade) {
    const forms::TBitmap& figure = picture->Picture();
    const forms::TBitmap& shape = mask->Picture();
    if (figure.Empty() || shape.Empty() || rect.IsEmpty()) return;
    forms::TCanvas& screen = ImagePrimaryTop->Canvas();
    const forms::TCopyMode before = screen.CopyMode();
    // Drawn in full: the mask is ORed in to whiten the shape, then the figure is ANDed over it.
    // This also serves if the scratch bitmaps have no size yet.
    if (fade >= 8 || scratchMask_.Empty()) {
        screen.SetCopyMode(forms::TCopyMode::SrcPaint);
        screen.StretchDraw(rect, shape);
        screen.SetCopyMode(forms::TCopyMode::SrcAnd);
        screen.StretchDraw(rect, figure);
        screen.SetCopyMode(before);
        return;
    }
    // Faded: the mask darkened and the figure lightened by the grey level,
    // so the doll blends toward the background.
    const int g = kFadeGrey[fade];
    const forms::TRect local = forms::Bounds(0, 0, rect.Width(), rect.Height());
    auto prepare = [&](forms::TBitmap& scratch, const forms::TBitmap& source, int level,
                       forms::TCopyMode mode) {
        forms::TCanvas& canvas = scratch.Canvas();
        canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
        canvas.StretchDraw(local, source);
        forms::TCanvas& grey = scratchGrey_.Canvas();
        grey.SetBrushColor(static_cast<forms::TColor>(level * 0x010101));  // a grey
        grey.FillRect(local);
        canvas.SetCopyMode(mode);
        canvas.CopyRect(local, grey, local);
    };
    prepare(scratchMask_, shape, g, forms::TCopyMode::SrcAnd);
    // The limit keeps level 0 from giving 256, which does not fit in a colour byte.
    prepare(scratchPicture_, figure, std::min(255, 256 - g), forms::TCopyMode::SrcPaint);
    screen.SetCopyMode(forms::TCopyMode::SrcPaint);
    screen.CopyRect(rect, scratchMask_.Canvas(), local);
    screen.SetCopyMode(forms::TCopyMode::SrcAnd);
    screen.CopyRect(rect, scratchPicture_.Canvas(), local);
    screen.SetCopyMode(before);
}

void TMatroskaGameForm::DrawDoll(int slot) {
    const Doll& d = dolls[slot];
    if (d.fade == 0) return;
    const double s = d.scale;
    const double wt = TopWidth();
    const double hb = ImgBot->Picture().Empty() ? 112 : ImgBot->Picture().Height();
    const double ht = ImgTop->Picture().Empty() ? 144 : ImgTop->Picture().Height();
    // The first apron's size is used for all of them, so every apron is drawn equally large.
    const double wa = ImgA[0]->Picture().Empty() ? 113 : ImgA[0]->Picture().Width();
    const double ha = ImgA[0]->Picture().Empty() ? 68 : ImgA[0]->Picture().Height();
    // Both parts share these edges, so the halves line up whatever the rounding.
    const int left = static_cast<int>(d.x * scaleX);
    const int right = static_cast<int>(d.x * scaleX + s * scaleX * wt);
    const forms::TRect bottom =
        forms::Rect(left, static_cast<int>(d.y - s * scaleY * hb), right, static_cast<int>(d.y));
    const double apronLeft = d.x * scaleX + 22 * s * scaleX;
    const double apronTop = d.y - s * scaleY * hb + 12 * s * scaleY;
    const forms::TRect apron = forms::Rect(static_cast<int>(apronLeft), static_cast<int>(apronTop),
                                           static_cast<int>(apronLeft + s * scaleX * wa),
                                           static_cast<int>(apronTop + s * scaleY * ha));
    // The top overlaps the bottom by 12 units when closed. With y = 480, scale 0.9, scaleY 1 and
    // the fallback heights, the top spans 260.4 to 390 and the bottom starts at 379.2.
    const double a = d.y - s * scaleY * (hb + ht - 12 + d.lift);
    const forms::TRect top =
        forms::Rect(left, static_cast<int>(a), right, static_cast<int>(a + s * scaleY * ht));
    PaintPart(ImgBot, ImgBotMask, bottom, d.fade);
    PaintPart(ImgA[d.exercise], ImgApronMask, apron, d.fade);
    PaintPart(ImgTop, ImgTopMask, top, d.fade);
}

// --- The configuration and the statistics ---

bool TMatroskaGameForm::OpenMatroskaConfig() {
    TMatroskaConfigForm& config = Config();
    MatroskaPlanStore store;
    config.LoadConfig(exerciseOrder, exerciseEnabled, keepPrevious);
    config.CbRemember->setChecked(store.Remembered());
    // Cancelling leaves the plan, the stored copy and the remember flag as they were.
    if (config.exec() != QDialog::Accepted) return false;
    const MatroskaPlan accepted{config.confirmedOrder(), config.confirmedEnabled(),
                                config.keepPrevious()};
    UsePlan(accepted);
    // Written even if it is not to be remembered; the flag alone decides whether UseStoredPlan
    // reads it.
    store.Write(accepted);
    store.SetRemembered(config.CbRemember->isChecked());
    // Makes Space work again after a completed sequence.
    finished = false;
    return true;
}

void TMatroskaGameForm::SpeedButtonModeClick() {
    if (OpenMatroskaConfig()) ResetAttempt();
}

bool TMatroskaGameForm::BeforeChangeControlSlice(bool newState) {
    // Only switching on asks for a plan, and a cancelled dialog answers false.
    return newState ? OpenMatroskaConfig() : true;
}

void TMatroskaGameForm::ChangeControlSlice(bool state) {
    if (!state) return;
    // Exercises confirmed before the slice began must not enter its record.
    ResetExerStat();
    ResetAttempt();
}

void TMatroskaGameForm::WriteStatistics(bool noReport) {
    // Unlike the puzzles' records, this one is a reason to remind of the
    // report when the lesson closes.
    const std::optional<QString> text = OwnStatisticsText();
    if (IsUseStatistics() && text && !text->isEmpty()) Lesson().MarkReportDue();
    TAnimatedGameForm::WriteStatistics(noReport);
}

std::optional<QString> TMatroskaGameForm::OwnStatisticsText() const {
    QStringList done;
    // Each finished exercise is named once, however often it was done, by exercise number and not
    // in the plan's order. With none finished the text is empty and WriteStatistics sets no
    // reminder.
    for (int i = 0; i < kExercises; ++i)
        if (doneCount[i] > 0) done << ExerciseName(i);
    if (done.isEmpty()) return QString();
    return QStringLiteral("Упражнения: ") + done.join(QStringLiteral(", "));
}

ORVENA_REGISTER_EXERCISE(MatroskaGameForm, kMatroskaExercise);

/*
 * Runs a game in which a boat crosses the window while the learner's voice holds a tone. Space
 * starts an attempt; Timer1 then starts the measuring, the polling hooks turn loudness and pitch
 * into a BoatVoice, and the onset starts GameTimer, whose ticks move the boat and end the attempt.
 * Two snapshots link the threads: setupSent carries the settings out and heardSent brings the
 * heard state back. Both hold the attempt number, so state from an earlier attempt can be told
 * apart and ignored. A change to attempt, running or tone needs a SendSetup to reach the polling
 * thread.
 */
#include "voice/BoatGameForm.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "framework/SampleFilePlayer.h"
#include "framework/StatisticsText.h"
#include "host/ExerciseRegistration.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/Clock.h"
#include "voice/BoatExercise.h"
#include "voice/BoatRules.h"

namespace {

const char* const kBackground = "JPG\\Games\\Boat\\Boat_background.bmp";

// Design grid.
constexpr int kBoatLeft = 25;
constexpr int kBoatTop = 230;
// On the design grid the boat's right edge ends at 25 + 490 + 165 = 680, just short of the dock at
// 681, so erasing the boat leaves the dock whole.
constexpr double kTravel = 490;
constexpr int kDockX = 681;
constexpr int kDockY = 21;
constexpr int kCoastX = 22;
constexpr int kTopCoastY = 21;
constexpr int kBottomCoastY = 327;

constexpr int kTickMs = 50;
constexpr int kArmingMs = 700;
constexpr int kInitMs = 100;

}  // namespace

TBoatGameForm::TBoatGameForm()
    : TAnimatedGameForm(QStringLiteral("Лодка на реке"), vox::kStatOwnText, "TBoatGameForm",
                        kBackground, kTickMs) {
    Timer1 = MakeTimer("Timer1", kArmingMs, [this] { Timer1Timer(); });
    InitTimer = MakeTimer("InitTimer", kInitMs, [this] { InitTimerTimer(); });
    ImgTopCoastDark = MakeFormImage(QStringLiteral("ImgTopCoastDark"), 754, 274);
    ImgTopCoastLight = MakeFormImage(QStringLiteral("ImgTopCoastLight"), 754, 274);
    ImgBottomCoastDark = MakeFormImage(QStringLiteral("ImgBottomCoastDark"), 754, 252);
    ImgBottomCoastLight = MakeFormImage(QStringLiteral("ImgBottomCoastLight"), 754, 252);
    ImgBoat = MakeFormImage(QStringLiteral("ImgBoat"), 165, 90);
    ImgBoatError = MakeFormImage(QStringLiteral("ImgBoatError"), 165, 90);
    ImgBoatMask = MakeFormImage(QStringLiteral("ImgBoatMask"), 165, 90);
    ImgDockDark = MakeFormImage(QStringLiteral("ImgDockDark"), 95, 324);
    ImgDockDarkMask = MakeFormImage(QStringLiteral("ImgDockDarkMask"), 95, 324);
    ImgDockLight = MakeFormImage(QStringLiteral("ImgDockLight"), 95, 324);
    ImgDockLightMask = MakeFormImage(QStringLiteral("ImgDockLightMask"), 95, 324);
    SetTone(TControlSoundForm::ToneOf(kStartNote, kStartDeviation));
}

// ---------------------------------------------------------------------------
// Showing

void TBoatGameForm::RunExercise(int32_t, int16_t keys, const std::string& page) {
    TAnimatedGameForm::RunExercise(kButtons, keys, page);
}

void TBoatGameForm::PrepareFirstShowing() { travel = kTravel * scaleX; }

// running is cleared before NewAttemptNumber because that call sends the setup, and the polling
// thread must see a stopped attempt.
void TBoatGameForm::PrepareShowing() {
    running = false;
    NewAttemptNumber();
    prevX = prevOffset = boatX = 0;
    // The dialog opens on the window's own tone.
    if (TControlSoundForm* dialog = TControlSoundForm::Instance())
        dialog->SetControlSound(tone.note, tone.deviation);
}

void TBoatGameForm::StartShowing() {
    // The coasts are on the screen from the first frame; InitTimer puts the
    // boat and the dock on them.
    DrawScene();
    InitTimer->start();
}

void TBoatGameForm::InitTimerTimer() {
    InitTimer->stop();
    ResetAttempt();
}

void TBoatGameForm::DrawScene() {
    // The plain background is loaded again each time, because the coasts are painted into it and
    // those of an earlier, narrower channel would otherwise remain.
    LoadFrame(kBackground);
    const int a = voice::ChannelHalfWidth(tone.deviation);
    forms::TCanvas& back = ImageBackGround->Canvas();
    back.SetCopyMode(forms::TCopyMode::SrcCopy);
    // The top coast loses its top rows, so its shore rises by a; the bottom
    // coast its bottom rows, drawn a lower, so its shore drops by a.
    const forms::TBitmap& top = ImgTopCoastDark->Picture();
    // With a deviation of 3, a is 105: the top coast keeps 274 - 105 = 169 of its rows at design
    // size. A cut as high as the whole picture leaves nothing to draw, so the coast is skipped.
    if (!top.Empty() && a < top.Height()) {
        back.CopyRect(
            forms::Bounds(ScaledX(kCoastX), ScaledY(kTopCoastY), top.Width(), top.Height() - a),
            ImgTopCoastDark->Canvas(), forms::Rect(0, a, top.Width(), top.Height()));
    }
    const forms::TBitmap& bottom = ImgBottomCoastDark->Picture();
    if (!bottom.Empty() && a < bottom.Height()) {
        back.CopyRect(forms::Bounds(ScaledX(kCoastX), ScaledY(kBottomCoastY) + a, bottom.Width(),
                                    bottom.Height() - a),
                      ImgBottomCoastDark->Canvas(),
                      forms::Rect(0, 0, bottom.Width(), bottom.Height() - a));
    }
    CopyBackgroundToScreen();
}

// Relies on NewAttemptNumber having cleared shown: the boat is then drawn at offset 0, which is
// what prevOffset records for the next erase.
void TBoatGameForm::ShowStart() {
    CopyBackgroundToScreen();
    boatX = 0;
    DrawBoat(Heard());
    prevX = prevOffset = 0;
    DrawDock(false);
}

// ---------------------------------------------------------------------------
// Attempts

void TBoatGameForm::ResetAttempt() {
    GameTimer->stop();
    Timer1->stop();  // an armed attempt ends too
    running = false;
    NewAttemptNumber();
    ShowElapsedText(QStringLiteral(" 0.0"));
    DrawScene();
    ShowStart();
    StopMeasuring();
}

void TBoatGameForm::ChangeControlSlice(bool) { ResetAttempt(); }

void TBoatGameForm::StartAttempt() {
    // A Space within the first moments of the showing starts the attempt
    // the initial reset would otherwise cancel.
    InitTimer->stop();
    GameTimer->stop();
    // Set before NewAttemptNumber, so the new number and the running flag reach the polling thread
    // in one snapshot.
    running = true;
    NewAttemptNumber();
    ShowElapsedText(QStringLiteral(" 0.0"));
    ResetLevel();
    ShowStart();
    Timer1->start();
}

void TBoatGameForm::NewAttemptNumber() {
    ++attempt;
    shown = voice::BoatVoice{.attempt = attempt};
    SendSetup();
}

void TBoatGameForm::SendSetup() {
    // threshold counts in tens and picks the table entry by its tenth: threshold 30 takes entry 3,
    // a limit of -40 dB.
    setupSent.Put({.attempt = attempt,
                   .running = running,
                   .voiceLimit = boatThresholds[threshold / 10],
                   .pause = pause,
                   .tone = tone});
}

// While an attempt runs, shown is refreshed from the snapshot when the numbers match. Afterwards
// it stays frozen, so late polling results cannot alter the final picture. The reference points at
// shown, which the next call may overwrite.
const voice::BoatVoice& TBoatGameForm::Heard() const {
    if (running) {
        const voice::BoatVoice& latest = heardSent.Get();
        if (latest.attempt == attempt) shown = latest;
    }
    return shown;
}

void TBoatGameForm::Timer1Timer() {
    Timer1->stop();
    if (running) StartMeasuring();
}

void TBoatGameForm::StopAttempt(bool success, const voice::BoatVoice& last) {
    GameTimer->stop();
    Timer1->stop();
    // What was heard last stays on the picture.
    running = false;
    SendSetup();
    // GameTimerTimer has already erased the boat, but the control-sound button comes here with it
    // still on the screen.
    EraseBoat();
    DrawBoat(last);
    DrawDock(success);
    StopMeasuring();
}

void TBoatGameForm::GameTimerTimer() {
    EraseBoat();
    // One moment of the polling thread's state for the whole tick.
    const voice::BoatVoice heard = Heard();
    // Unsigned subtraction, so the difference stays right when the tick counter wraps to 0 in
    // between.
    const uint32_t elapsedMs = platform::GetTickCount() - heard.voiceStart;
    const double controlMs = controlTime * 1000.0;
    // At travel 490 and a control time of 4 s, 1000 ms after the onset gives 122.5, cut to 122.
    boatX = static_cast<int>(elapsedMs * travel / controlMs);
    // A break is tested before arrival, so an attempt that failed by the last tick ends uncounted
    // even if the boat would have arrived.
    if (heard.failed) {
        StopAttempt(false, heard);
    } else if (boatX >= travel) {
        // A late tick may compute a place past the dock; the boat is held at the end of its
        // travel.
        boatX = static_cast<int>(travel);
        // offTune stays set once the band was left, so returning to the tone later still counts as
        // a bad attempt.
        const bool success = !heard.offTune;
        StopAttempt(success, heard);
        if (IsUseStatistics())
            noteStats.Count(tone.freq, tone.deviation, ThresholdIndex(), pause, success);
    } else {
        DrawBoat(heard);
    }
    prevX = boatX;
    prevOffset = heard.boatOffset;
    ShowElapsedText(QString::asprintf("%1.1f", std::min<double>(elapsedMs, controlMs) / 1000.0));
}

// ---------------------------------------------------------------------------
// Measures (polling thread)

bool TBoatGameForm::OnPollingLoudnessBatch(const double* values, int32_t count) {
    // The base keeps the level in every case: the teacher's strip reads it.
    if (count < 1 || !FollowSetup(setupSent.Get())) return true;
    const bool onset = voice::HearLoudness(hearing, setupSent.Get(), static_cast<int>(values[0]),
                                           platform::GetTickCount());
    heardSent.Put(hearing);
    // The timer lives on the UI thread. The call carries nothing: what it
    // acts on crosses in the snapshot.
    if (onset) QMetaObject::invokeMethod(this, "StartSailing", Qt::QueuedConnection);
    return true;
}

void TBoatGameForm::StartSailing() {
    // A start that comes after its attempt ended is dropped.
    if (running && Heard().voiceOn) GameTimer->start();
}

bool TBoatGameForm::OnPollingPitchBatch(const double* values, int32_t count) {
    if (count < 1 || !FollowSetup(setupSent.Get())) return false;
    voice::HearPitch(hearing, setupSent.Get(), static_cast<int>(values[0]), scaleY);
    heardSent.Put(hearing);
    return false;  // the boat's state is what crosses, not the batch
}

bool TBoatGameForm::FollowSetup(const voice::BoatSetup& setup) {
    // The state is renewed here, on its own thread, so the UI needs no lock to reset it; the
    // changed number alone triggers it.
    if (hearing.attempt != setup.attempt) hearing = voice::BoatVoice{.attempt = setup.attempt};
    return setup.running && !hearing.failed;
}

// ---------------------------------------------------------------------------
// Keys and buttons

void TBoatGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkSpace) {
        // Space during an attempt is swallowed: it neither restarts the boat nor reaches the base
        // form.
        if (!running) StartAttempt();
        return;
    }
    if (key == forms::kVkF8 && (buttonMask & kBtnPlay)) SpeedButtonPlayClick();
    TAnimatedGameForm::FormKeyDown(key, shift);
}

void TBoatGameForm::SpeedButtonControlSoundClick() {
    if (running) StopAttempt(false, Heard());
    TAnimatedGameForm::SpeedButtonControlSoundClick();
    if (TControlSoundForm::Instance()) SetTone(TControlSoundForm::AcceptedTone());
    // Clears what was heard, so the boat returns to the centre line; the scene is then cut anew
    // for the deviation just accepted.
    NewAttemptNumber();
    DrawScene();
    ShowStart();
}

void TBoatGameForm::SpeedButtonPlayClick() {
    char path[32];
    // The files count from 1: note 7 plays 08.wav.
    std::snprintf(path, sizeof path, "SOUNDS\\Boat\\%02d.wav", tone.note + 1);
    vox::PlaySampleFile(path);
}

void TBoatGameForm::FormClose(forms::TCloseAction& action) {
    GameTimer->stop();
    Timer1->stop();
    InitTimer->stop();
    // A close ends the attempt uncounted; a timer start still on its way is
    // dropped. The picture keeps what was heard last.
    ++attempt;
    // The number is raised directly above because NewAttemptNumber would also clear shown, and the
    // boat's last state with it.
    running = false;
    SendSetup();
    TAnimatedGameForm::FormClose(action);
}

// ---------------------------------------------------------------------------
// Statistics (UI thread)

void TBoatGameForm::ResetExerStat() {
    noteStats.Clear();
    TAnimatedGameForm::ResetExerStat();
}

std::optional<QString> TBoatGameForm::OwnStatisticsText() const { return noteStats.Text(); }

std::optional<std::string> TBoatGameForm::OwnStatisticsValues() const {
    return noteStats.Values(statKind);
}

double TBoatGameForm::ThresholdLevel() const { return boatThresholds[threshold / 10]; }

// ---------------------------------------------------------------------------
// Picture

void TBoatGameForm::SetTone(const ControlTone& newTone) {
    tone = newTone;
    SendSetup();
}

forms::TRect TBoatGameForm::BoatRect(int x, int offset) const {
    const forms::TBitmap& boat = ImgBoat->Picture();
    return forms::Bounds(ScaledX(kBoatLeft) + x, ScaledY(kBoatTop) - offset, boat.Width(),
                         boat.Height());
}

void TBoatGameForm::EraseBoat() {
    const forms::TRect rect = BoatRect(prevX, prevOffset);
    // Copies the same rectangle from the background, which holds the coasts but neither boat nor
    // dock.
    ImagePrimaryTop->Canvas().CopyRect(rect, ImageBackGround->Canvas(), rect);
}

void TBoatGameForm::DrawBoat(const voice::BoatVoice& heard) {
    const forms::TRect rect = BoatRect(boatX, heard.boatOffset);
    DrawSprite(heard.offTune ? ImgBoatError : ImgBoat, ImgBoatMask, rect.Left, rect.Top);
}

void TBoatGameForm::DrawDock(bool lit) {
    dockLit = lit;
    const forms::TRect rect = ScaledPlace(kDockX, kDockY, ImgDockDark);
    // The lit lamp's glow reaches further than the dark dock.
    ImagePrimaryTop->Canvas().CopyRect(rect, ImageBackGround->Canvas(), rect);
    if (lit)
        DrawSprite(ImgDockLight, ImgDockLightMask, rect.Left, rect.Top);
    else
        DrawSprite(ImgDockDark, ImgDockDarkMask, rect.Left, rect.Top);
}

void TBoatGameForm::ShowElapsedText(const QString& text) {
    LabelTrainingTime->setText(text);
    LabelTrainingTime->adjustSize();
}

ORVENA_REGISTER_EXERCISE(BoatGameForm, kBoatExercise);

/*
 * Gives the recording windows their shared parts: an upper box for a kept trace, a lower box for
 * the live one, queues from the polling thread, playback with a moving cursor, and the button that
 * archives a recording. Values are queued only between OpenQueues and CloseQueues, then drained on
 * the UI thread into traces and buffers. Playback copies the live box into the background picture
 * first, so each cursor step can be wiped from there. ScaleLayoutOnce has to come before drawing,
 * since the boxes are used as screen pixels.
 */
#include "WaveBoxesGameForm.h"

#include <QFont>
#include <QTimer>
#include <algorithm>
#include <array>

#include "KeptLabelDialog.h"
#include "MeasureTrace.h"
#include "RecordBuffer.h"
#include "TestRecording.h"
#include "framework/RecordingPlayer.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageService.h"

namespace {
// Samples taken off the queue per call, on the UI thread.
constexpr size_t kDrainChunk = 4096;
constexpr size_t kValueChunk = 64;
// Design size of "В архив": the bar's height, wide enough for its caption.
constexpr int kKeepWidth = 64;
constexpr int kKeepHeight = 32;
constexpr int kKeepFontPixels = 12;
}  // namespace

TWaveBoxesGameForm::TWaveBoxesGameForm(const QString& caption, int8_t kind, int playTimerMs) {
    SetCaption(caption);
    statKind = kind;
    PlayTimer = MakeTimer("PlayTimer", playTimerMs, [this] { PlayTimerTimer(); });
    SpeedButtonKeep = new forms::TSpeedButton(PanelMain);
    SpeedButtonKeep->setObjectName(QStringLiteral("SpeedButtonKeep"));
    SpeedButtonKeep->setGeometry(0, SpeedButtonExit->y(), kKeepWidth, kKeepHeight);
    SpeedButtonKeep->SetCaption(QStringLiteral("В архив"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kKeepFontPixels);  // set, so the window's scaling grows it
    font.setBold(true);
    SpeedButtonKeep->setFont(font);
    SpeedButtonKeep->setToolTip(
        QStringLiteral("Сохранить запись нижнего окна с занятием (Ctrl+S)"));
    SpeedButtonKeep->setCursor(Qt::PointingHandCursor);
    // Stays hidden until FormShow asks the lesson whether it keeps recordings.
    SpeedButtonKeep->hide();
    SpeedButtonKeep->OnClick = [this] { SpeedButtonKeepClick(); };
}

TWaveBoxesGameForm::~TWaveBoxesGameForm() { StopPlayback(); }

void TWaveBoxesGameForm::ScaleLayoutOnce() {
    // The rectangles are scaled in place, so a second pass would scale them again: at 1.5 an edge
    // at 100 would go to 150 and then 225.
    if (layoutScaled) return;
    layoutScaled = true;
    for (forms::TRect* r : {&layout.upperBox, &layout.lowerBox, &layout.cursorStrip,
                            &layout.upperRuler, &layout.lowerRuler})
        ScaleRect(*r);
}

void TWaveBoxesGameForm::DrawBoxesOnBackground(bool labelled) {
    constexpr int kRulerFontPoints = 10;
    const int fontPoints = static_cast<int>(kRulerFontPoints * scaleY);
    forms::TCanvas& canvas = ImageBackGround->Canvas();
    wave::DrawTraceBox(canvas, layout.upperBox);
    wave::DrawTraceBox(canvas, layout.lowerBox);
    // The layout rectangles are already scaled by now, but 245 and 495 are design heights and are
    // scaled here.
    wave::DrawRuler(canvas, layout.upperRuler, forms::ScaleCoord(245, scaleY), controlTime, scaleX,
                    fontPoints, labelled);
    wave::DrawRuler(canvas, layout.lowerRuler, forms::ScaleCoord(495, scaleY), controlTime, scaleX,
                    fontPoints, labelled);
}

void TWaveBoxesGameForm::PlaceVirtualKeysAboveBoxes() {
    // Runs first because it sets the row's own place, whose height the loop then replaces while
    // keeping x.
    PlaceVirtualKeys();
    // The row's own place (design y 22) hangs over the upper box; the strip
    // above the box's board (design y 38) holds the 33-pixel keys whole.
    constexpr int kKeysTop = 3;
    for (forms::TImage* key : {IVkSpace, IVkCtrlC, IVkCtrlX, IVkEnter, IVkDelete})
        key->move(key->x(), forms::ScaleCoord(kKeysTop, scaleY));
}

void TWaveBoxesGameForm::ClearBox(const forms::TRect& box) {
    wave::DrawTraceBox(ImagePrimaryTop->Canvas(), box);
}

void TWaveBoxesGameForm::CopyLiveToKept() {
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    // Copies pixels only; the recording and its traces remain those of the lower box.
    canvas.CopyRect(layout.upperBox, canvas, layout.lowerBox);
}

void TWaveBoxesGameForm::DrawBar(double x, double top, forms::TColor colour, int width) {
    // The bar stands on the base line one pixel below the bottom of the trace.
    const int base = static_cast<int>(wave::kBarBase * scaleY);
    // Centres the bar on x: x 100.7 and width 5 fill from 98 up to 103.
    const int left = static_cast<int>(x) - width / 2;
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetBrushColor(colour);
    canvas.FillRect(forms::Rect(left, static_cast<int>(top), left + width, base));
}

void TWaveBoxesGameForm::OpenQueues(
    std::initializer_list<platform::SpscRing<double>*> valueQueues) {
    // Whatever a pass left there after the last recording stopped is stale.
    for (platform::SpscRing<double>* queue : valueQueues) queue->Discard();
    // Opened last, so the discard above cannot throw away values of the new recording.
    takingValues.Put(true);
}

// The queues are not emptied here. A polling pass that has already tested the flag may still push,
// which is why OpenQueues discards.
void TWaveBoxesGameForm::CloseQueues() { takingValues.Put(false); }

void TWaveBoxesGameForm::DrainSamples(RecordBuffer& recording) {
    std::array<int16_t, kDrainChunk> chunk{};
    // Repeats until nothing is left: 10000 waiting samples would go over as 4096, 4096 and 1808,
    // and the next 0 ends the loop.
    while (const size_t n = Mailbox().TakeSamples(chunk.data(), chunk.size()))
        recording.Append(chunk.data(), static_cast<int32_t>(n));
}

void TWaveBoxesGameForm::DrainValues(platform::SpscRing<double>& queue, MeasureTrace& trace,
                                     int copies) {
    std::array<double, kValueChunk> values{};
    // Each value is appended copies times in a row, so a, b with 2 copies becomes a, a, b, b and
    // the trace advances two steps per value.
    while (const size_t n = queue.Pop(values.data(), values.size()))
        for (size_t v = 0; v < n; ++v)
            for (int i = 0; i < copies; ++i) trace.Append(values[v]);
}

void TWaveBoxesGameForm::QueueValues(platform::SpscRing<double>& queue, const double* values,
                                     int32_t count) {
    // The count is tested before the cast below, where a negative number would turn into a huge
    // size.
    if (count <= 0 || !TakingValues()) return;
    queue.Push(values, static_cast<size_t>(count));
}

bool TWaveBoxesGameForm::HandleBarKey(int key, forms::TShiftState shift) {
    // Tests the key code of the letter, so S without Ctrl falls through and is reported as not
    // handled. The click methods are called directly, so their own checks must hold for keys too.
    if ((shift & forms::kSsCtrl) && key == 'S') {
        SpeedButtonKeepClick();
    } else if (key == forms::kVkF3) {
        SpeedButtonControlTimePlusClick();
    } else if (key == forms::kVkF8) {
        SpeedButtonPlayClick();
    } else {
        return false;
    }
    return true;
}

void TWaveBoxesGameForm::FormShow() {
    TGameForm::FormShow();
    // Comes after the base has shown the form, because the place is measured from the controls
    // then on the bar.
    PlaceKeepButton();
}

void TWaveBoxesGameForm::PlaceKeepButton() {
    const bool offered = Lesson().KeepsRecordings();
    SpeedButtonKeep->setVisible(offered);
    if (!offered) return;
    int right = 0;
    // Finds the right end of the row that holds the exit button: visible controls ending at 300
    // and 420 put the button at 420. isHidden is used because isVisible would also be false for
    // controls whose window is not yet on screen.
    for (QWidget* control : PanelMain->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != SpeedButtonKeep && !control->isHidden() &&
            control->y() == SpeedButtonExit->y())
            right = std::max(right, control->x() + control->width());
    SpeedButtonKeep->move(right, SpeedButtonExit->y());
    SpeedButtonKeep->raise();
}

KeptRecordingDraft TWaveBoxesGameForm::DraftOf(const RecordBuffer& recording) const {
    KeptRecordingDraft draft;
    draft.exercise = Caption().toStdString();
    draft.box = 1;
    draft.sampleRate = wave::kTestWavRate;
    // An empty recording leaves samples empty, which SpeedButtonKeepClick takes as nothing to
    // keep. The samples are copied, so the draft does not depend on the buffer afterwards.
    if (recording.Count() > 0)
        draft.samples.assign(recording.Data(), recording.Data() + recording.Count());
    draft.stepMs = wave::kValueStepMs;
    // On the loudness contour's own scale: the zero line of the bars.
    draft.loudnessThresholdDb = wave::WaveThreshold(threshold);
    return draft;
}

void TWaveBoxesGameForm::SpeedButtonKeepClick() {
    // Checked again here because Ctrl+S arrives even when the button is hidden.
    if (recording || !Lesson().KeepsRecordings()) return;
    // Taken before the dialog opens, so what is kept is the recording as it stood at the click.
    KeptRecordingDraft draft = LiveRecordingDraft();
    if (draft.samples.empty()) {
        platform::ShowMessage("В нижнем окне нет записи: сохранять в архив нечего.");
        return;
    }
    const std::optional<QString> label = wave::AskKeptLabel(this);
    // No value means the dialog gave no label, and nothing is kept.
    if (!label) return;
    draft.label = label->toStdString();
    Lesson().KeepRecording(draft);
}

// The output reads the buffer in place, so the recording must stay alive and unchanged until
// StopPlayback.
bool TWaveBoxesGameForm::StartPlayback(const RecordBuffer& recording) {
    // The live box goes into the background, so the cursor can be wiped
    // off without wiping the traces.
    forms::TCanvas& background = ImageBackGround->Canvas();
    background.SetCopyMode(forms::TCopyMode::SrcCopy);
    background.CopyRect(layout.lowerBox, ImagePrimaryTop->Canvas(), layout.lowerBox);
    cursorX = wave::kTraceLeft;
    playStart = platform::GetTickCount();
    // A sound still running from an earlier playback would refuse the new one.
    vox::StopRecordingPlayback();
    // The timer starts only after the sound was accepted, so a refused playback shows no cursor.
    if (!vox::PlayRecording(recording.Data(), recording.Count())) return false;
    PlayTimer->start();
    return true;
}

void TWaveBoxesGameForm::StopPlayback() {
    // The output reads the recording in place, so it stops even when the
    // cursor has already run out.
    vox::StopRecordingPlayback();
    // With the timer stopped, the cursor has already been wiped by its last tick.
    if (!PlayTimer->isActive()) return;
    PlayTimer->stop();
    RestoreCursorStrip();
}

// Tells whether the cursor is running, not the sound, which may last a little longer.
bool TWaveBoxesGameForm::Playing() const { return PlayTimer->isActive(); }

void TWaveBoxesGameForm::PlayTimerTimer() {
    // Wipes the old line before cursorX changes, since the strip is found from it. On the last
    // tick this also leaves the box without a cursor.
    RestoreCursorStrip();
    // Taken from the elapsed time rather than a count of ticks, so late ticks do not make the
    // cursor lag.
    cursorX = CursorX(platform::GetTickCount() - playStart);
    if (cursorX >= wave::kTraceRight * scaleX) {
        PlayTimer->stop();
        return;
    }
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetPenColor(forms::kClWhite);
    canvas.SetPenWidth(1);
    const int x = static_cast<int>(cursorX);
    canvas.MoveTo(x, static_cast<int>(wave::kTraceTop * scaleY));
    canvas.LineTo(x, static_cast<int>(wave::kTraceBottom * scaleY));
}

void TWaveBoxesGameForm::RestoreCursorStrip() {
    forms::TRect strip = layout.cursorStrip;
    // The strip is cut to the same whole pixel as the line: cursorX 120.6 restores 120 up to 123,
    // which covers the line at 120.
    strip.Left = static_cast<int>(cursorX);
    strip.Right = static_cast<int>(cursorX + 3);
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    canvas.CopyRect(strip, ImageBackGround->Canvas(), strip);
}

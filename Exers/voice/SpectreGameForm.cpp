/*
 * Averages the spectrum of the voice and draws it as a curve in the lower of two black boxes when
 * Space is pressed; the upper box holds a copy for comparison. Spectra arrive on the polling
 * thread, which alone touches spectrumHistory and publishes the band means through
 * averageSpectrum. The UI thread draws from those means. A new showing asks for the old history to
 * be forgotten before measuring starts.
 */
#include "SpectreGameForm.h"

#include <QMetaObject>
#include <span>

#include "SpectreCurve.h"
#include "framework/StatisticsText.h"
#include "host/ExerciseRegistration.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "voice/SpectreExercise.h"

namespace {

// The same value as 0xD2 in the catalogue entry. RunExercise ignores the buttons it is passed and
// shows these, so a change in one place needs the other.
constexpr int32_t kSpectreButtons = 210;  // threshold, text field, help, exit
constexpr int kDesignCurveWidth = 738;
constexpr int kCurvePenWidth = 2;

forms::TMemo* MakeHiddenMemo(QWidget* parent, const char* name) {
    auto* memo = new forms::TMemo(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->hide();
    return memo;
}

}  // namespace

TSpectreGameForm::TSpectreGameForm() {
    setObjectName(QStringLiteral("SpectreGameForm"));
    SetCaption(QStringLiteral("Спектр"));
    statKind = vox::kStatThresholdList;
    setGeometry(0, 0, kDesignWidth, kDesignHeight);
    DbEd = MakeHiddenMemo(PanelMain, "DbEd");
    MDebug = MakeHiddenMemo(PanelMain, "MDebug");
}

void TSpectreGameForm::RunExercise(int32_t, int16_t keys, const std::string& page) {
    SetShowingDefaults();
    controlTime = 5;
    colorIndex = 0;
    LoadBackground("JPG\\Games\\Spectre\\Spectre_background.bmp");
    // The boxes are scaled in place, so a second pass would scale them twice. The width is cut to
    // whole pixels: a scale of 1.5 gives 1107.
    if (FirstShowing()) {
        curveWidth = static_cast<int>(kDesignCurveWidth * scaleX);
        ScaleRect(upperBox);
        ScaleRect(lowerBox);
    }
    forms::TCanvas& background = ImageBackGround->Canvas();
    for (const forms::TRect& box : {upperBox, lowerBox}) {
        background.SetPenColor(forms::kClWhite);
        background.SetPenWidth(1);
        background.SetBrushClear(false);
        background.SetBrushColor(forms::kClBlack);
        background.Rectangle(box);
    }
    // The polling thread empties the history before its next spectrum;
    // until then the means already read as empty.
    historyForget.Ask();
    averageSpectrum.Forget();
    StartMeasuring();
    PlaceVirtualKeys();
    ShowExercise(kSpectreButtons, keys, page);
}

bool TSpectreGameForm::OnPollingSpectrumBatch(const double* values, int32_t count) {
    // A batch needs more values than there are bands; exactly kBands is refused too. A forget
    // request stays pending until a long enough batch comes.
    if (count <= voice::SpectrumHistory::kBands) return false;
    if (historyForget.Take()) spectrumHistory.Fill();
    spectrumHistory.Add(std::span(values, count));
    PublishMeans();
    return false;
}

void TSpectreGameForm::PublishMeans() {
    // Filled completely before it is sent, so the UI thread doesn't see bands of two different
    // averages.
    voice::SpectrumHistory::Means means;
    for (int i = 0; i < voice::SpectrumHistory::kBands; ++i) means[i] = spectrumHistory.Mean(i);
    averageSpectrum.Put(means);
}

voice::SpectrumHistory::Means TSpectreGameForm::AverageSpectrum() const {
    return averageSpectrum.Get();
}

bool TSpectreGameForm::OnPollingLoudnessBatch(const double* values, int32_t count) {
    if (count <= 0) return true;
    const int now = static_cast<int>(values[0]);  // what the base keeps as the current level
    // With the window as context, Qt drops the queued call if the window is destroyed first.
    if (debugMode) {
        // The memo is a control: its text is set on the UI thread.
        QMetaObject::invokeMethod(
            this, [this, now] { ShowLevelLine(now); }, Qt::QueuedConnection);
    }
    return true;
}

void TSpectreGameForm::ShowLevelLine(int levelDb) {
    DbEd->SetText(QString::number(levelDb) + QStringLiteral(" >> ") +
                  QString::number(spectreThresholds[ThresholdIndex()]));
}

void TSpectreGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    const bool ctrl = (shift & forms::kSsCtrl) != 0;
    if (key == forms::kVkSpace) {
        // The threshold counts as used even if DrawCurve then finds the voice too quiet and draws
        // nothing.
        thresholdUsed[ThresholdIndex()] = true;
        statStarted = true;
        DrawCurve();
    } else if (key == forms::kVkReturn) {
        colorIndex = 0;
        ClearBox(lowerBox);
    } else if (key == forms::kVkDelete) {
        ClearBox(upperBox);
    } else if (ctrl && key == 'C') {
        KeepLowerBox();
    } else if (ctrl && key == 'X') {
        // The copy must come first, or the upper box would receive an empty picture.
        KeepLowerBox();
        ClearBox(lowerBox);
    } else {
        TGameForm::FormKeyDown(key, shift);
    }
}

void TSpectreGameForm::NextColor() { colorIndex = (colorIndex + 1) % kColorCount; }

void TSpectreGameForm::DrawCurve() {
    const double limit = spectreThresholds[ThresholdIndex()];
    // Leaves before the colour moves on, so a press in silence doesn't use one up.
    if (CurrentLevel() < limit) return;
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetPenColor(curveColors[colorIndex]);
    // The colour advances here and again before the line is drawn. From index 0 the curve gets
    // colour 1 and the next press starts at 2; a flat spectrum advances it by one.
    NextColor();
    canvas.SetPenWidth(kCurvePenWidth);
    const auto points =
        voice::SpectreCurvePoints(AverageSpectrum(), limit, {curveWidth, scaleX, scaleY});
    if (points.empty()) return;
    canvas.SetPenColor(curveColors[colorIndex]);
    NextColor();
    canvas.MoveTo(points[0].x(), points[0].y());
    for (size_t i = 1; i < points.size(); ++i) canvas.LineTo(points[i].x(), points[i].y());
}

void TSpectreGameForm::ClearBox(const forms::TRect& box) {
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    // Pen and brush are set afresh because DrawCurve leaves its own colour and width on the
    // canvas.
    canvas.SetPenColor(forms::kClWhite);
    canvas.SetPenWidth(1);
    canvas.SetBrushClear(false);
    canvas.SetBrushColor(forms::kClBlack);
    canvas.Rectangle(box);
}

void TSpectreGameForm::KeepLowerBox() {
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    // Overwrites the upper box, so one earlier curve picture is kept at a time.
    canvas.CopyRect(upperBox, canvas, lowerBox);
}

// The upper box and the colour index stay as they are; Return restarts the colours as well.
void TSpectreGameForm::ResetAttempt() { ClearBox(lowerBox); }

void TSpectreGameForm::ChangeControlSlice(bool) { ResetAttempt(); }

ORVENA_REGISTER_EXERCISE(SpectreGameForm, kSpectreExercise);

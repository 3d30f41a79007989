#include "voice/PitchGameForm.h"

#include <QTimer>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"

TPitchGameForm::TPitchGameForm(const Member& member, voice::PitchRing* ring)
    : pitchHistory(ring), member_(member) {
    setObjectName(QString::fromLatin1(member.formClass + 1));  // the form's name drops the T
    SetCaption(member.caption);
    statKind = 5;  // voice ranges with thresholds
    setGeometry(0, 0, kDesignWidth, kDesignHeight);
    GameTimer = MakeTimer("GameTimer", member.timerMs, [this] { GameTimerTimer(); });
}

void TPitchGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& page) {
    SetShowingDefaults();
    thresholdStep.store(threshold / 10);
    pictures_.Reset();
    pictures_.LoadBackground(*this, member_.background);
    TakeRange();
    PrepareShowing();
    StartMeasuring();
    GameTimer->start();
    DropCurrentWaveStat();
    ShowExercise(buttons, keys, page);
}

void TPitchGameForm::TakeRange() {
    range.store(TVoiceLevelForm::AcceptedRange());
    RangeChanged();
}

void TPitchGameForm::AddF0Data(const double* values, int32_t count) {
    if (count < 1) return;
    if (TVoiceLevelForm::PassWhileShown(values, count)) return;
    const int k = thresholdStep.load();
    if (currentLevel.load() < levelThresholds[k]) {
        if (!member_.silenceWritesZero) return;
        pitchHistory->Push(0.0);  // silence pulls the average down
        PlacePitch(pitchHistory->Average());
        return;
    }
    MarkVoicedValue(k);
    // Only the first value of the batch counts; 0 (no pitch found) too.
    if (!pitchHistory) {
        PlacePitch(values[0]);
        return;
    }
    pitchHistory->Push(values[0]);
    PlacePitch(pitchHistory->Average());
}

void TPitchGameForm::MarkVoicedValue(int k) {
    const VoiceRange r = range.load();
    bool opened = false;
    ChangeCurrentWaveStat(r.low, r.high, [&](WaveStatData& record, bool isNew) {
        record.slot[0].used = true;
        record.slot[0].thresholdUsed[k - 1] = true;
        opened = isNew;
    });
    if (member_.log == RecordLog::None) return;
    if (opened) {
        LogMessage(QStringLiteral("new rec"));
        if (member_.log != RecordLog::Plain)
            LogMessage(QStringLiteral("%1 - %2").arg(r.low).arg(r.high));
    }
    LogMessage(QStringLiteral("change rec"));
    if (member_.log == RecordLog::WithRangeAndThreshold) LogMessage(QString::number(k - 1));
}

void TPitchGameForm::AddAmplitudeData(const double* values, int32_t count) {
    if (count < 1) return;
    currentLevel.store(static_cast<int>(values[0]));
}

void TPitchGameForm::ChangeControlSlice(bool) { ResetAttempt(); }

void TPitchGameForm::SpeedButtonVoiceLevelClick() {
    TGameForm::SpeedButtonVoiceLevelClick();
    TakeRange();
}

void TPitchGameForm::FormClose(forms::TCloseAction& action) {
    GameTimer->stop();
    TGameForm::FormClose(action);
}

void TPitchGameForm::GameTimerTimer() {
    // The polling thread reads the threshold from here; a change reaches it
    // within one tick.
    thresholdStep.store(threshold / 10);
    DrawPitchPicture();
    ImagePrimaryTop->update();
}

forms::TImage* TPitchGameForm::MakeFormImage(const QString& name, int width, int height) {
    return loudness::MakeFormImage(this, name, width, height);
}

void TPitchGameForm::LoadFormImages(std::initializer_list<forms::TImage*> images) {
    loudness::LoadFormImages(*this, member_.formClass, images);
}

void TPitchGameForm::DrawSprite(const forms::TImage* figure, const forms::TImage* mask, int x,
                                int y) {
    if (figure->Picture().Empty() || mask->Picture().Empty()) return;  // not read
    loudness::DrawSprite(ImagePrimaryTop->Canvas(), x, y, mask->Picture(), figure->Picture());
}

void TPitchGameForm::CopyPicture(const forms::TBitmap& picture, int x, int y) {
    if (picture.Empty()) return;
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    const forms::TCopyMode previous = canvas.CopyMode();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    canvas.Draw(x, y, picture);
    canvas.SetCopyMode(previous);
}

void TPitchGameForm::CopyPicture(const forms::TImage* picture, int x, int y) {
    CopyPicture(picture->Picture(), x, y);
}

void TPitchGameForm::RestoreBackground(const forms::TRect& rect) {
    ImagePrimaryTop->Canvas().CopyRect(rect, ImageBackGround->Canvas(), rect);
}

void TPitchGameForm::RestoreColumn(int x, int top, int width) {
    RestoreBackground(forms::TRect{x, top, x + width, ImagePrimaryTop->height()});
}

std::vector<forms::TBitmap> TPitchGameForm::LoadPictureSet(const char* pattern, int first,
                                                           int count, int designWidth,
                                                           int designHeight) const {
    std::vector<forms::TBitmap> set(count);
    for (int n = 0; n < count; ++n) {
        forms::TBitmap file;
        if (!file.LoadFromFileOrReport(QString::fromLatin1(pattern).arg(first + n).toStdString()))
            break;
        forms::TBitmap& picture = set[n];
        picture = forms::TBitmap(static_cast<int>(designWidth * scaleX),
                                 static_cast<int>(designHeight * scaleY));
        picture.Canvas().StretchDraw(forms::Bounds(0, 0, picture.Width(), picture.Height()), file);
    }
    return set;
}

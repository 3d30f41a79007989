// The statistics of a showing: whether they are in use, the counting rules
// the families share, the attempts' results, the control slice and the
// record stored at the end.
#include <optional>

#include "framework/ControlSliceDialog.h"
#include "framework/GameForm.h"
#include "framework/LessonServices.h"
#include "framework/StatisticsText.h"
#include "framework/StatisticsValues.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageService.h"
#include "platform/system/Paths.h"

namespace {

// Counters gathered during a showing are turned into a text and a set of values and handed to the
// lesson as one record. Attempts, exhalations and used pauses fill the counters; WriteStatistics
// picks the text, and SaveStatistics adds the title, the duration and the control slice flag.
// Switching the control slice closes the running attempt, stores what was counted and clears it
// before the flag changes, so one record does not mix both modes. The check for the report program
// is remembered across windows until ForgetReportProgramCheck.
std::optional<bool>& ReportProgramFound() {
    static std::optional<bool> found;
    return found;
}

}  // namespace

QString TGameForm::GetExerciseTitle() { return Caption(); }

bool TGameForm::IsUseStatistics() {
    if (!Lesson().StatisticsOn()) return false;
    std::optional<bool>& found = ReportProgramFound();
    // The disk is asked once and a negative answer is remembered too: a program that appears later
    // goes unnoticed until the check is forgotten.
    if (!found) found = platform::PathExists("sessreport\\sessreport.exe");
    return *found;
}

void TGameForm::ForgetReportProgramCheck() { ReportProgramFound().reset(); }

void TGameForm::LockControlSlice(bool locked) {
    controlSliceLocked = locked;
    SbContr->setEnabled(!locked);
}

// Puts the slice back to off directly: nothing is written, no hook is asked and no dialog opens,
// unlike the switch in SbContrClick.
void TGameForm::ResetControlSlice() {
    LogMessage(QStringLiteral("ResetControlSlice"));
    SpeedButtonMode->setEnabled(true);
    SbContr->setEnabled(true);
    SbContr->SetDown(false);
    controlSlice = false;
    LockControlSlice(false);
}

bool TGameForm::BeforeChangeControlSlice(bool) { return true; }
void TGameForm::ChangeControlSlice(bool) {}
void TGameForm::ResetAttempt() {}

void TGameForm::EndAttempt() {
    ResetAttempt();
    attempt.Reset();
}

// Timed attempts count wins and losses, good attempts count wins only, and other kinds count
// nothing here. A lost attempt of the good kind leaves even statStarted untouched.
void TGameForm::CountAttempt(bool won) {
    LogMessage(won ? QStringLiteral("good") : QStringLiteral("bad"));
    if (statKind == vox::kStatTimedAttempts) {
        CountTimedAttempt(won);
    } else if (statKind == vox::kStatGoodAttempts && won) {
        const int i = ThresholdIndex();
        statStarted = true;
        ++goodCount[i];
        thresholdUsed[i] = true;
    }
}

void TGameForm::SbContrClick() {
    if (controlSliceLocked) {
        LogMessage(QStringLiteral("LockControlSlice locked"));
        // The button is set back to the mode in force, because the click may already have moved
        // it.
        SbContr->SetDown(controlSlice);
        return;
    }
    if (!BeforeChangeControlSlice(!controlSlice)) {
        SbContr->SetDown(false);
        return;
    }
    // What was tried so far belongs to the slice it was tried in.
    if (attemptsEnabled) EndAttempt();
    if (IsUseStatistics()) {
        LogMessage(QStringLiteral("IsUseStatistics on change control slice mode"));
        // Must come before the flag flips, since SaveStatistics copies controlSlice into the
        // record. The argument keeps the report program from starting in the middle of a showing.
        WriteStatistics(true);
        ResetExerStat();
    }
    controlSlice = !controlSlice;
    SpeedButtonMode->setEnabled(!controlSlice);
    ChangeControlSlice(controlSlice);
    TControlSliceDialog dialog(controlSlice, this);
    dialog.exec();
}

void TGameForm::ResetExerStat() {
    LogMessage(QStringLiteral("ResetExerStat"));
    // Assigning through the base part resets just the fields of ExerStatFields to their defaults
    // and leaves the rest of the window alone, which is why exhaleStart and waveStat are cleared
    // separately.
    static_cast<ExerStatFields&>(*this) = ExerStatFields{};
    exhaleStart = 0;
    waveStat.Clear();
}

void TGameForm::WriteStatistics(bool noReport) {
    LogMessage(QStringLiteral("WriteStatistics"));
    // An own text takes precedence even when it is empty: then nothing is stored and the text of
    // statKind is not tried.
    if (const std::optional<QString> own = OwnStatisticsText()) {
        // An own text is stored only while statistics are in use, and is no
        // reason to remind of the report when the lesson closes.
        if (!IsUseStatistics()) return;
        if (!own->isEmpty()) {
            statWritten = true;
            SaveStatistics(*own);
        }
    } else if (const std::optional<QString> text = StatKindText()) {
        statWritten = true;
        if (statKind == vox::kStatExhaleAttempts) LogMessage(*text);
        SaveStatistics(*text);
        Lesson().MarkReportDue();
    }
    if (statWritten && !noReport) Lesson().StartReportProgram();
}

// The two voice range kinds build their text inside waveStat.Read, where the list is at hand; the
// others get an empty list. An empty optional tells WriteStatistics that there is nothing to
// store.
std::optional<QString> TGameForm::StatKindText() {
    std::optional<QString> text;
    if (statKind == vox::kStatVoiceRanges || statKind == vox::kStatVoiceRangeGraphs) {
        text = waveStat.Read([this](const WaveStatList& list) {
            LogMessage(QStringLiteral("waveStat.Length = %1").arg(list.size()));
            return vox::StatisticsText(statKind, *this, list);
        });
    } else {
        text = vox::StatisticsText(statKind, *this, {});
    }
    if (statKind == vox::kStatExhaleAttempts && !statStarted)
        LogMessage(QStringLiteral("statStarted false"));
    return text;
}

void TGameForm::SaveStatistics(const QString& fullText) {
    const QString title = GetExerciseTitle();
    if (title == QStringLiteral("0")) {
        platform::ShowMessage("Надо задать название упражнения!");
        return;
    }
    // The window's own values win; without them they are computed from statKind and the wave list,
    // whichever way the text was made.
    std::optional<std::string> values = OwnStatisticsValues();
    if (!values) {
        values = waveStat.Read([this](const WaveStatList& list) {
            return vox::StatisticsValues(statKind, *this, list);
        });
    }
    Lesson().SaveRecord({title.toStdString(), DurationMinutes().toStdString(),
                         fullText.toStdString(), controlSlice, std::move(*values)});
}

void TGameForm::StartExhalation() {
    // Zero means that no exhalation is running, so repeated calls during one breath keep its first
    // start time.
    if (exhaleStart == 0) exhaleStart = platform::Now();
}

// True only for a new record. With longest at 3, a breath from 10 to 14 sets it to 4; one from 20
// to 24 merely ties and gives false. The start is cleared either way, so the next breath can
// begin.
bool TGameForm::EndExhalation(double& longest) {
    if (exhaleStart == 0) return false;
    const double duration = platform::Now() - exhaleStart;
    exhaleStart = 0;
    if (duration <= longest) return false;
    longest = duration;
    return true;
}

void TGameForm::MarkThresholdAndPauseUsed() {
    const int i = ThresholdIndex();
    thresholdUsed[i] = true;
    // Integer division lets neighbouring pauses share a slot: 4 and 5 both mark slot 2.
    pauseUsed[i][pause / 2] = true;
    statStarted = true;
}

AttemptCell& TGameForm::CurrentAttemptCell() {
    // controlTime counts from 1, so 1 selects column 0; a value of 0 would index before the row.
    return attemptStat[ThresholdIndex()][controlTime - 1];
}

void TGameForm::CountTimedAttempt(bool success) {
    AttemptCell& cell = CurrentAttemptCell();
    cell.used = true;
    cell.pauseUsed[pause / 2] = true;
    // The parentheses choose the counter first, then that one is incremented.
    ++(success ? cell.good : cell.bad);
}

QString TGameForm::FormatPauses(int i) const { return vox::FormatPauses(*this, i); }
QString TGameForm::FormatPausesAt(int i, int c) const { return vox::FormatPausesAt(*this, i, c); }

QString TGameForm::DurationMinutes() const {
    return vox::DurationMinutesText(platform::Now() - startTime);
}

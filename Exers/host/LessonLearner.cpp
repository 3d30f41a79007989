/*
 * Holds the learner chosen for the lesson and turns what the archive remembers of them into the
 * form the windows use. SetLessonLearner sets the name and a one-time mark;
 * TakeReportProgramArguments uses up the mark but leaves the name, which RememberedOfLearner still
 * needs for its lookups.
 */
#include "host/LessonLearner.h"

#include <QDate>
#include <QString>

#include "platform/system/Paths.h"
#include "report/ArchiveLocation.h"
#include "report/ArchiveSettings.h"
#include "report/LessonArchive.h"

namespace vox {
namespace {

struct LearnerState {
    std::string name;
    bool forReport = false;
};

LearnerState& State() {
    static LearnerState state;
    return state;
}

// "2026-12-21T10:00:00.000" as "21.12.2026".
std::string LessonDate(const std::string& dateTime) {
    return QDate::fromString(QString::fromStdString(dateTime.substr(0, 10)), Qt::ISODate)
        .toString(QStringLiteral("dd.MM.yyyy"))
        .toStdString();
}

// The voice range and the control sound are carried over independently, each with the date of its
// own lesson; a date that cannot be parsed becomes an empty string.
LearnerMemory MemoryOf(const report::RememberedTuning& tuning) {
    LearnerMemory memory;
    if (const auto& range = tuning.voiceRange)
        memory.voiceRange =
            RememberedRange{range->low, range->high, LessonDate(tuning.voiceRangeDate)};
    if (const auto& sound = tuning.controlSound)
        memory.controlSound =
            RememberedTone{sound->note, sound->deviation, LessonDate(tuning.controlSoundDate)};
    return memory;
}

}  // namespace

void SetLessonLearner(std::string name) {
    State().name = std::move(name);
    // Tests the stored name, since the parameter has been moved from by now. Choosing the same
    // learner again also renews the mark.
    State().forReport = !State().name.empty();
}

const std::string& LessonLearner() { return State().name; }

std::vector<std::string> TakeReportProgramArguments() {
    if (!State().forReport) return {};
    State().forReport = false;
    return {"--learner", State().name};
}

// The archive the teacher chose: this computer's file or the centre's server.
LearnerMemory RememberedOfLearner() {
    if (LessonLearner().empty()) return {};
    try {
        std::optional<report::LessonArchive> archive = report::OpenChosenArchive(
            report::ReadArchiveSettings(), platform::ResolvePath(kArchivePath),
            report::ArchiveUse::Reading, kArchiveReadTimeoutMs);
        if (!archive) return {};
        return MemoryOf(archive->Remembered(report::LearnerKey(LessonLearner())));
    } catch (const std::exception& e) {
        // A failed read returns a memory holding only the problem text, so the caller gets a note
        // instead of an exception.
        LearnerMemory memory;
        memory.problem =
            "Архив занятий не прочитан: " + report::ArchiveFailureText(e, kArchiveReadTimeoutMs) +
            ".";
        return memory;
    }
}

}  // namespace vox

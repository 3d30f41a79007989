#pragma once
// How kept recordings are named in the history window, the progress summary
// and the lesson report.
#include <QString>
#include <cstdint>
#include <string>

#include "KeptRecording.h"

namespace report {

// "21.12.2026" of a local ISO 8601 time; empty when it has no date.
QString DisplayDate(const std::string& isoTime);
// The teacher's label in quotes, or the exercise when none was typed.
QString RecordingName(const KeptRecordingInfo& info);
// "Интонограф: «Мама пришла?»", or the exercise alone.
QString RecordingCaption(const KeptRecordingInfo& info);
// "21.12.2026 «Мама пришла?»"
QString RecordingTitle(const KeptRecordingInfo& info);
// "3,4 с"
QString RecordingLength(const KeptRecordingInfo& info);
// "640 КБ", "12,5 МБ"
QString StoredSize(int64_t bytes);

}  // namespace report

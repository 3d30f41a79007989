/*
 * Walks the learner's recordings in the order the source gives them, keeps those of one lesson and
 * appends an RTF paragraph for each, with its contour picture and caption. A recording without a
 * picture is skipped and the rest still appear.
 */
#include "ReportRecordings.h"

#include "ContourCompare.h"
#include "RecordingTexts.h"
#include "ReportRtf.h"

namespace report {
namespace {

constexpr QSize kReportPictureSize(900, 360);
constexpr int kReportPictureTwips = 9000;  // of the landscape page's 14400

// For the lesson key "A1", both "A1" and "7 A1" match but "7A1" does not; the size test keeps the
// index of the space from falling below zero.
bool OfLesson(const KeptRecordingInfo& info, const std::string& lessonKey) {
    const std::string& key = info.lessonKey;
    return key == lessonKey || (key.size() > lessonKey.size() && key.ends_with(lessonKey) &&
                                key[key.size() - lessonKey.size() - 1] == ' ');
}

}  // namespace

std::string ReportRecordingPictures(KeptRecordingSource& source, const std::string& learnerKey,
                                    const std::string& lessonKey) {
    // An empty key would otherwise match recordings whose own key is empty.
    if (lessonKey.empty()) return {};
    std::string text;
    for (const KeptRecordingInfo& info : source.Recordings(learnerKey)) {
        if (!OfLesson(info, lessonKey)) continue;
        const std::optional<ContourPng> png = KeptContourPng(source, info, kReportPictureSize);
        if (!png) continue;
        const RtfPicture picture{png->png, png->size.width(), png->size.height(),
                                 kReportPictureTwips};
        text += BuildPictureParagraph({picture}, RecordingCaption(info).toStdString());
    }
    return text;
}

}  // namespace report

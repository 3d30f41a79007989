/*
 * Writes a learner's progress summary as one RTF string: header, title, general data, lesson list,
 * a trend sentence per exercise and, if there are any, the kept recordings. SummaryRecordingsOf
 * runs first and gathers the recordings and at most two contour pictures; BuildProgressSummary
 * then only formats what it is given. Both lists show their last entries and state how many
 * earlier ones were left out, so lessons and recordings must come oldest first.
 */
#include "ProgressSummary.h"

#include <set>

#include "ProgressSeries.h"
#include "RecordingTexts.h"
#include "ReportRtf.h"

namespace report {
namespace {

constexpr std::string_view kBreak = "\r\n";

std::string Date(const ArchivedLesson& lesson) {
    return DisplayDate(lesson.dateTime).toStdString();
}

// Expects finished RTF, so callers pass plain text through RtfText first, whereas Heading escapes
// its own text. \pard resets the paragraph format, so the spacing of a heading does not carry
// over.
std::string Paragraph(const std::string& rtf) {
    return "\\pard\\f0\\fs24\\sb60\\sa60 " + rtf + "\\par" + std::string(kBreak);
}

std::string Heading(const std::string& text) {
    return "\\pard\\f0\\fs28\\sb240\\sa120 {\\b " + RtfText(text) + "}\\par" + std::string(kBreak);
}

std::string LessonLine(const ArchivedLesson& lesson) {
    std::string exercises;
    // Passing a one-lesson vector names each exercise once, even if the lesson has several records
    // of it.
    for (const std::string& exercise : ExercisesOf({lesson})) {
        if (!exercises.empty()) exercises += ", ";
        exercises += exercise;
    }
    return Paragraph("{\\b " + RtfText(Date(lesson)) + "} " + RtfText(exercises));
}

// Small enough for two side by side on the page.
constexpr QSize kSummaryPictureSize(640, 320);
// Two pictures take 9600 twips, which fits the 9922 between the margins set in
// BuildProgressSummary (11906 - 1134 - 850).
constexpr int kSummaryPictureTwips = 4800;

std::string RecordingLine(const KeptRecordingInfo& info) {
    return Paragraph("{\\b " + RtfText(DisplayDate(info.lessonTime).toStdString()) + "} " +
                     RtfText(RecordingCaption(info).toStdString()));
}

RtfPicture Picture(const ContourPng& contour) {
    return {contour.png, contour.size.width(), contour.size.height(), kSummaryPictureTwips};
}

std::string RecordingsPart(const SummaryRecordings& recordings) {
    const std::vector<KeptRecordingInfo>& kept = recordings.kept;
    std::string text = Heading("Записи голоса");
    // The size is compared before subtracting because an unsigned difference would wrap for a
    // short list. With 15 recordings, 3 are skipped and indices 3 to 14 are listed.
    const size_t skipped =
        kept.size() > kSummaryLessonLines ? kept.size() - kSummaryLessonLines : 0;
    if (skipped > 0) text += Paragraph(RtfText("Более ранних записей: " + std::to_string(skipped)));
    for (size_t i = skipped; i < kept.size(); ++i) text += RecordingLine(kept[i]);
    std::vector<RtfPicture> pictures;
    std::string caption;
    if (recordings.first) {
        pictures.push_back(Picture(*recordings.first));
        caption = "Первая запись: " + RecordingTitle(kept.front()).toStdString();
    }
    // A single recording is both first and last, so it is drawn only once.
    if (recordings.last && kept.size() > 1) {
        pictures.push_back(Picture(*recordings.last));
        // If the first contour is missing, the caption starts with the last one and needs no
        // separator.
        caption += (caption.empty() ? "" : "; ") + std::string("последняя: ") +
                   RecordingTitle(kept.back()).toStdString();
    }
    if (!pictures.empty()) text += BuildPictureParagraph(pictures, caption);
    return text;
}

}  // namespace

SummaryRecordings SummaryRecordingsOf(KeptRecordingSource& source, const std::string& learnerKey,
                                      const std::vector<ArchivedLesson>& lessons) {
    // The source answers for the whole learner; the keys narrow that down to the lessons of this
    // summary.
    std::set<std::string> keys;
    for (const ArchivedLesson& lesson : lessons) keys.insert(lesson.key);
    SummaryRecordings recordings;
    for (KeptRecordingInfo& info : source.Recordings(learnerKey))
        if (keys.count(info.lessonKey)) recordings.kept.push_back(std::move(info));
    if (recordings.kept.empty()) return recordings;
    recordings.first = KeptContourPng(source, recordings.kept.front(), kSummaryPictureSize);
    if (recordings.kept.size() > 1)
        recordings.last = KeptContourPng(source, recordings.kept.back(), kSummaryPictureSize);
    return recordings;
}

std::string BuildProgressSummary(const std::vector<ArchivedLesson>& lessons,
                                 const std::string& today, const SummaryRecordings& recordings) {
    std::string text = "{\\rtf1\\ansi\\ansicpg1251\\deff0";
    text += kBreak;
    text += "{\\fonttbl{\\f0\\froman Times New Roman;}}";
    text += kBreak;
    text += "\\paperw11906\\paperh16838\\margl1134\\margr850\\margt1134\\margb1134";
    text += kBreak;
    // Needs at least one lesson. Learner, group and teacher come from the latest, so a change of
    // group shows its newest state.
    const ArchivedLesson& latest = lessons.back();
    text += "\\pard\\qc\\f0\\fs32\\sa240 {\\b " + RtfText("Сводка занятий: " + latest.learner) +
            "}\\par";
    text += kBreak;
    text += Paragraph("{\\b Класс/группа:} " + RtfText(latest.group));
    text += Paragraph("{\\b Преподаватель:} " + RtfText(latest.teacher));
    // The first space after \endash only ends the control word; the second one is printed.
    text += Paragraph("{\\b Занятий в архиве:} " + std::to_string(lessons.size()) + " (" +
                      RtfText(Date(lessons.front())) + " \\endash  " + RtfText(Date(latest)) + ")");
    text += Paragraph("{\\b Сводка составлена:} " + RtfText(today));

    text += Heading("Занятия");
    const size_t skipped =
        lessons.size() > kSummaryLessonLines ? lessons.size() - kSummaryLessonLines : 0;
    if (skipped > 0) text += Paragraph(RtfText("Более ранних занятий: " + std::to_string(skipped)));
    for (size_t i = skipped; i < lessons.size(); ++i) text += LessonLine(lessons[i]);

    text += Heading("Упражнения");
    // The trends use all the lessons, including those the list above left out.
    for (const std::string& exercise : ExercisesOf(lessons))
        text += Paragraph(RtfText(TrendSentence(lessons, exercise)));
    if (!recordings.kept.empty()) text += RecordingsPart(recordings);
    // Closes the group opened by the header; without it the RTF document is unfinished.
    text += "}";
    text += kBreak;
    return text;
}

}  // namespace report

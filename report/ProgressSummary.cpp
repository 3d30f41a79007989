/*
 * Assembles the summary as one RTF string: page setup, header lines about the learner, the latest
 * lessons, then a trend sentence per exercise. Paragraph and Heading wrap each piece in its own
 * formatting, while the wording of trends comes from TrendSentence. The lessons must be oldest
 * first and at least one.
 */
#include "ProgressSummary.h"

#include <QDate>

#include "ProgressSeries.h"
#include "ReportRtf.h"

namespace report {
namespace {

constexpr std::string_view kBreak = "\r\n";

std::string Date(const ArchivedLesson& lesson) {
    return QDate::fromString(QString::fromStdString(lesson.dateTime.substr(0, 10)), Qt::ISODate)
        .toString(QStringLiteral("dd.MM.yyyy"))
        .toStdString();
}

// The argument goes in as raw RTF so that it can carry groups like {\b ...}; plain text has to
// pass through RtfText first. \fs counts half-points, so 24 is 12 pt.
std::string Paragraph(const std::string& rtf) {
    return "\\pard\\f0\\fs24\\sb60\\sa60 " + rtf + "\\par" + std::string(kBreak);
}

std::string Heading(const std::string& text) {
    return "\\pard\\f0\\fs28\\sb240\\sa120 {\\b " + RtfText(text) + "}\\par" + std::string(kBreak);
}

std::string LessonLine(const ArchivedLesson& lesson) {
    std::string exercises;
    for (const std::string& exercise : ExercisesOf({lesson})) {
        if (!exercises.empty()) exercises += ", ";
        exercises += exercise;
    }
    return Paragraph("{\\b " + RtfText(Date(lesson)) + "} " + RtfText(exercises));
}

}  // namespace

std::string BuildProgressSummary(const std::vector<ArchivedLesson>& lessons,
                                 const std::string& today) {
    std::string text = "{\\rtf1\\ansi\\ansicpg1251\\deff0";
    text += kBreak;
    text += "{\\fonttbl{\\f0\\froman Times New Roman;}}";
    text += kBreak;
    // Sizes are in twips, 1440 to the inch: A4 paper with margins of 2 cm, and 1.5 cm on the
    // right.
    text += "\\paperw11906\\paperh16838\\margl1134\\margr850\\margt1134\\margb1134";
    text += kBreak;
    // The name, group and teacher are taken from the newest lesson, so a changed group shows its
    // latest value.
    const ArchivedLesson& latest = lessons.back();
    text += "\\pard\\qc\\f0\\fs32\\sa240 {\\b " + RtfText("Сводка занятий: " + latest.learner) +
            "}\\par";
    text += kBreak;
    text += Paragraph("{\\b Класс/группа:} " + RtfText(latest.group));
    text += Paragraph("{\\b Преподаватель:} " + RtfText(latest.teacher));
    // The first space after \endash ends the control word and is swallowed; the second one is
    // printed.
    text += Paragraph("{\\b Занятий в архиве:} " + std::to_string(lessons.size()) + " (" +
                      RtfText(Date(lessons.front())) + " \\endash  " + RtfText(Date(latest)) + ")");
    text += Paragraph("{\\b Сводка составлена:} " + RtfText(today));

    text += Heading("Занятия");
    // With 15 lessons 3 are skipped and the list starts at index 3. The comparison comes first
    // because the unsigned subtraction would wrap for fewer than 12.
    const size_t skipped =
        lessons.size() > kSummaryLessonLines ? lessons.size() - kSummaryLessonLines : 0;
    if (skipped > 0) text += Paragraph(RtfText("Более ранних занятий: " + std::to_string(skipped)));
    for (size_t i = skipped; i < lessons.size(); ++i) text += LessonLine(lessons[i]);

    text += Heading("Упражнения");
    // The trends cover all lessons, including those skipped in the list above.
    for (const std::string& exercise : ExercisesOf(lessons))
        text += Paragraph(RtfText(TrendSentence(lessons, exercise)));
    text += "}";
    text += kBreak;
    return text;
}

}  // namespace report

#pragma once
// What an exercise measured over a learner's lessons, read from the numbers
// stored beside each record (never from its Russian text): the lines of the
// progress chart and the one-sentence trend of the progress summary.
#include <optional>
#include <string>
#include <vector>

#include "LessonArchive.h"

namespace report {

enum class Measure { Attempts, LongestExhale, VoiceRange, ControlTime, Threshold, Minutes };

struct ProgressLine {
    std::string name;                           // legend text
    std::vector<std::optional<double>> values;  // one per lesson; none when not measured
};

struct ProgressChart {
    Measure measure;
    std::string title;                      // the chart's and the chooser's text
    std::string valueAxis;                  // the value axis title, with its unit
    std::vector<std::string> lessonLabels;  // dd.MM.yyyy of each lesson
    std::vector<ProgressLine> lines;
};

// The exercises of the lessons, in the order first met.
std::vector<std::string> ExercisesOf(const std::vector<ArchivedLesson>& lessons);

// One chart per measure the exercise has in at least one lesson, in the order
// of Measure; several records of one lesson count together.
std::vector<ProgressChart> ProgressCharts(const std::vector<ArchivedLesson>& lessons,
                                          const std::string& exercise);

// "Мельница: 2 занятия; наибольший порог: 10 на первом, 20 на последнем (рост)."
std::string TrendSentence(const std::vector<ArchivedLesson>& lessons, const std::string& exercise);

// One number a record measured, named as the chart line that draws it.
struct Indicator {
    std::string name;
    double value = 0;
};

// What one record measured, in the order of the charts and their lines.
std::vector<Indicator> RecordIndicators(const ArchivedRecord& record);
// The names of every line of every chart, in that order.
std::vector<std::string> IndicatorNames();

// The voice range the learner sang in last, to be offered again:
// "Последний диапазон голоса: 220–600 Гц (Вертолёт, 21.12.2026)", or "" when
// no lesson kept one.
std::string LastVoiceRangeText(const std::vector<ArchivedLesson>& lessons);

}  // namespace report

/*
 * Turns the JSON numbers stored with lesson records into chart lines, named indicators and Russian
 * sentences. ReadRecord adds one record to a LessonMeasures, and Collect does this for one
 * exercise, giving one LessonMeasures per lesson. The ChartKinds table ties those fields to titles
 * and legends through member pointers, and both the charts and the indicators are made by walking
 * it. An empty optional means "not measured" from the JSON to the finished line, so a measured
 * zero stays distinct. Lessons are taken in the order given, so "first" and "last" in the
 * sentences mean positions in the vector.
 */
#include "ProgressSeries.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <functional>

namespace report {
namespace {

// What one lesson's records of an exercise measured together.
struct LessonMeasures {
    // The fields merge differently: good, bad and minutes are sums, exhale, controlTime and
    // threshold are maxima, and low and high come from the last range read.
    std::optional<double> good, bad, exhale, low, high, controlTime, threshold, minutes;
};

// A missing key or a non-number leaves the total as it was, so a value absent from every record
// stays empty instead of becoming 0.
void Add(std::optional<double>& total, const QJsonValue& value) {
    if (value.isDouble()) total = total.value_or(0) + value.toDouble();
}

// The first value is taken whatever its sign; an empty best is not treated as 0.
void Max(std::optional<double>& best, double value) {
    best = best ? std::max(*best, value) : value;
}

void ReadThreshold(LessonMeasures& m, const QJsonObject& threshold) {
    Max(m.threshold, threshold.value(QStringLiteral("threshold")).toDouble());
    // Attempts are summed from the threshold itself and from its control times: good 3 here with
    // cells of 2 and 4 adds 9.
    Add(m.good, threshold.value(QStringLiteral("good")));
    Add(m.bad, threshold.value(QStringLiteral("bad")));
    if (const QJsonValue exhale = threshold.value(QStringLiteral("longestExhale"));
        exhale.isDouble())
        Max(m.exhale, exhale.toDouble());
    for (const QJsonValue time : threshold.value(QStringLiteral("controlTimes")).toArray()) {
        const QJsonObject cell = time.toObject();
        Max(m.controlTime, cell.value(QStringLiteral("controlTime")).toDouble());
        Add(m.good, cell.value(QStringLiteral("good")));
        Add(m.bad, cell.value(QStringLiteral("bad")));
    }
}

// The range a record was made with is the last one it used (the one accepted
// last in the lesson): the defaults of the seconds before the dialog do not count.
void ReadVoiceRange(LessonMeasures& m, const QJsonObject& range) {
    // Plain assignment lets each later range replace the one before, while the control times and
    // thresholds below keep the largest over all ranges.
    m.low = range.value(QStringLiteral("low")).toDouble();
    m.high = range.value(QStringLiteral("high")).toDouble();
    for (const QJsonValue slot : range.value(QStringLiteral("slots")).toArray()) {
        Max(m.controlTime, slot.toObject().value(QStringLiteral("controlTime")).toDouble());
        for (const QJsonValue threshold :
             slot.toObject().value(QStringLiteral("thresholds")).toArray())
            Max(m.threshold, threshold.toDouble());
    }
}

// Every record keeps its time, "2" or "2,5" minutes.
void ReadMinutes(LessonMeasures& m, const std::string& minutes) {
    bool ok = false;
    const double value = QString::fromStdString(minutes).replace(',', '.').toDouble(&ok);
    if (ok && value >= 0) m.minutes = m.minutes.value_or(0) + value;
}

void ReadRecord(LessonMeasures& m, const ArchivedRecord& record) {
    ReadMinutes(m, record.minutes);
    const std::string& values = record.values;
    // Empty or malformed JSON gives an empty object, so both loops run zero times and the record
    // contributes only its minutes.
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(values)).object();
    for (const QJsonValue threshold : root.value(QStringLiteral("thresholds")).toArray())
        ReadThreshold(m, threshold.toObject());
    for (const QJsonValue range : root.value(QStringLiteral("voiceRanges")).toArray())
        ReadVoiceRange(m, range.toObject());
}

// dd.MM.yyyy of the lesson.
std::string LessonLabel(const ArchivedLesson& lesson) {
    // The first ten characters of an ISO time are its date. An unreadable date gives an empty
    // label.
    const QDate date =
        QDate::fromString(QString::fromStdString(lesson.dateTime.substr(0, 10)), Qt::ISODate);
    return date.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

// The two vectors run in parallel: index i is the same lesson in both.
struct ExerciseLessons {
    std::vector<std::string> labels;
    std::vector<LessonMeasures> measures;
};

// Only the lessons in which the exercise was done.
ExerciseLessons Collect(const std::vector<ArchivedLesson>& lessons, const std::string& exercise) {
    ExerciseLessons result;
    for (const ArchivedLesson& lesson : lessons) {
        LessonMeasures measures;
        // A lesson counts as soon as the exercise has a record in it, even if that record measured
        // nothing; its measures then stay empty.
        bool done = false;
        for (const ArchivedRecord& record : lesson.records) {
            if (record.exercise != exercise) continue;
            done = true;
            ReadRecord(measures, record);
        }
        if (!done) continue;
        result.labels.push_back(LessonLabel(lesson));
        result.measures.push_back(measures);
    }
    return result;
}

using Field = std::optional<double> LessonMeasures::*;

// One line of a chart: its legend and the lesson value it draws.
struct ChartLineKind {
    const char* name;
    Field field;
};

// A chart the history window can draw: what it measures, its title and
// value axis, and its lines.
struct ChartKind {
    Measure measure;
    const char* title;
    const char* axis;
    std::vector<ChartLineKind> lines;
};

// The order here matters beyond the charts: RecordIndicators and IndicatorNames follow it, and
// TrendSentence speaks of the first chart that has data. In the voice range the lower bound must
// stay before the upper one, because FirstLineReading takes the lines by position.
const std::vector<ChartKind>& ChartKinds() {
    static const std::vector<ChartKind> kinds = {
        {Measure::Attempts,
         "Удачные и неудачные попытки",
         "Попыток",
         {{"Удачные попытки", &LessonMeasures::good}, {"Неудачные попытки", &LessonMeasures::bad}}},
        {Measure::LongestExhale,
         "Максимальный выдох",
         "Секунды",
         {{"Максимальный выдох", &LessonMeasures::exhale}}},
        {Measure::VoiceRange,
         "Диапазон голоса (последний за занятие)",
         "Частота, Гц",
         {{"Нижняя граница", &LessonMeasures::low}, {"Верхняя граница", &LessonMeasures::high}}},
        {Measure::ControlTime,
         "Контрольное время",
         "Секунды",
         {{"Наибольшее контрольное время", &LessonMeasures::controlTime}}},
        {Measure::Threshold,
         "Порог чувствительности",
         "Порог",
         {{"Наибольший порог", &LessonMeasures::threshold}}},
        {Measure::Minutes,
         "Время упражнения",
         "Минуты",
         {{"Время упражнения, мин", &LessonMeasures::minutes}}},
    };
    return kinds;
}

}  // namespace

// Uses the same reading and merging as a whole lesson, but starts from empty measures, so several
// thresholds or ranges inside one record still give one value per line.
std::vector<Indicator> RecordIndicators(const ArchivedRecord& record) {
    LessonMeasures measures;
    ReadRecord(measures, record);
    std::vector<Indicator> indicators;
    for (const ChartKind& kind : ChartKinds()) {
        for (const ChartLineKind& line : kind.lines) {
            // Tests whether there is a value, not whether it is nonzero: a record with 0 bad
            // attempts still gets that indicator.
            if (const std::optional<double> value = measures.*line.field)
                indicators.push_back({line.name, *value});
        }
    }
    return indicators;
}

// Takes the names from the same table as RecordIndicators, so the spelling and order match and a
// caller can pair the two by name.
std::vector<std::string> IndicatorNames() {
    std::vector<std::string> names;
    for (const ChartKind& kind : ChartKinds())
        for (const ChartLineKind& line : kind.lines) names.emplace_back(line.name);
    return names;
}

namespace {

// Six significant digits without trailing zeros, with the Russian decimal comma: 220 gives "220"
// and 2.5 gives "2,5".
std::string Number(double value) {
    return QLocale(QLocale::Russian).toString(value, 'g', 6).toStdString();
}

// "220–600 Гц".
std::string RangeText(double low, double high) { return Number(low) + "–" + Number(high) + " Гц"; }

// "1 занятие", "2 занятия", "5 занятий".
std::string LessonCount(size_t n) {
    // The last two digits are tested first because 11 to 14 break the last-digit rule: 21 gives
    // "занятие", but 11 and 111 give "занятий". Zero also ends in "занятий".
    const size_t lastTwo = n % 100, last = n % 10;
    const char* word = (lastTwo >= 11 && lastTwo <= 14) ? "занятий"
                       : last == 1                      ? "занятие"
                       : (last >= 2 && last <= 4)       ? "занятия"
                                                        : "занятий";
    return std::to_string(n) + " " + word;
}

// Goes through QString because a Cyrillic letter takes two bytes in UTF-8 and cannot be lowered
// byte by byte.
std::string LowerFirst(const std::string& text) {
    QString q = QString::fromStdString(text);
    if (!q.isEmpty()) q[0] = q[0].toLower();
    return q.toStdString();
}

// What the trend sentence follows: the chart's first line, or for a voice
// range its width, written as the range.
struct Reading {
    // values and texts run in parallel: the numbers decide the trend, the texts are what the
    // sentence prints.
    std::string what;
    std::vector<double> values;
    std::vector<std::string> texts;
    const char* up = "рост";
    const char* down = "снижение";
};

// The chart must have at least one line, which ProgressCharts ensures by dropping charts without
// any.
Reading FirstLineReading(const ProgressChart& chart) {
    Reading reading;
    const ProgressLine& line = chart.lines.front();
    // ProgressCharts leaves out a line that was never measured, so the second line is read only
    // after its presence is checked.
    const bool range = chart.measure == Measure::VoiceRange && chart.lines.size() == 2;
    reading.what = range ? "диапазон голоса (последний за занятие)" : LowerFirst(line.name);
    if (range) {
        reading.up = "шире";
        reading.down = "уже";
    }
    for (size_t i = 0; i < line.values.size(); ++i) {
        // Lessons without a value are skipped, so the ends of the reading are the first and last
        // measured lessons, not necessarily the first and last done.
        if (!line.values[i]) continue;
        if (!range) {
            reading.values.push_back(*line.values[i]);
            reading.texts.push_back(Number(*line.values[i]));
        } else if (const std::optional<double> high = chart.lines[1].values[i]) {
            // The width is compared but the bounds are shown: 220–600 is 380 wide and 200–620 is
            // 420, so the trend is "шире".
            reading.values.push_back(*high - *line.values[i]);
            reading.texts.push_back(RangeText(*line.values[i], *high));
        }
    }
    return reading;
}

}  // namespace

// The linear search keeps the order of first appearance, which a sorted set would lose.
std::vector<std::string> ExercisesOf(const std::vector<ArchivedLesson>& lessons) {
    std::vector<std::string> exercises;
    for (const ArchivedLesson& lesson : lessons)
        for (const ArchivedRecord& record : lesson.records)
            if (std::find(exercises.begin(), exercises.end(), record.exercise) == exercises.end())
                exercises.push_back(record.exercise);
    return exercises;
}

std::vector<ProgressChart> ProgressCharts(const std::vector<ArchivedLesson>& lessons,
                                          const std::string& exercise) {
    const ExerciseLessons done = Collect(lessons, exercise);
    std::vector<ProgressChart> charts;
    for (const ChartKind& kind : ChartKinds()) {
        ProgressChart chart{kind.measure, kind.title, kind.axis, done.labels, {}};
        for (const ChartLineKind& lineKind : kind.lines) {
            ProgressLine line{lineKind.name, {}};
            bool any = false;
            for (const LessonMeasures& measures : done.measures) {
                // An empty value is pushed too, so value i stays under lesson label i.
                line.values.push_back(measures.*lineKind.field);
                any = any || line.values.back().has_value();
            }
            // A line with no value in any lesson is dropped, and below a chart left without lines.
            if (any) chart.lines.push_back(std::move(line));
        }
        if (!chart.lines.empty()) charts.push_back(std::move(chart));
    }
    return charts;
}

std::string TrendSentence(const std::vector<ArchivedLesson>& lessons, const std::string& exercise) {
    const std::vector<ProgressChart> charts = ProgressCharts(lessons, exercise);
    // Counts the lessons in which the exercise was done, including those without numbers, so it
    // can exceed the number of readings.
    const size_t count = Collect(lessons, exercise).labels.size();
    std::string sentence = exercise + ": " + LessonCount(count);
    if (charts.empty()) return sentence + ".";
    const Reading reading = FirstLineReading(charts.front());
    sentence += "; " + reading.what + ": ";
    // One reading has nothing to be compared with, so it is stated without a trend.
    if (reading.values.size() == 1) return sentence + reading.texts.front() + ".";
    const double first = reading.values.front(), last = reading.values.back();
    // Only the two ends are compared: 10, 30, 10 reads as "без изменений", and 10, 30, 20 as
    // "рост".
    const char* trend = last > first ? reading.up : last < first ? reading.down : "без изменений";
    return sentence + reading.texts.front() + " на первом, " + reading.texts.back() +
           " на последнем (" + trend + ").";
}

// Searches backwards through lessons and records of all exercises and stops at the first usable
// range, so the lessons must come oldest first.
std::string LastVoiceRangeText(const std::vector<ArchivedLesson>& lessons) {
    for (auto lesson = lessons.rbegin(); lesson != lessons.rend(); ++lesson)
        for (auto record = lesson->records.rbegin(); record != lesson->records.rend(); ++record) {
            const QJsonArray ranges =
                QJsonDocument::fromJson(QByteArray::fromStdString(record->values))
                    .object()
                    .value(QStringLiteral("voiceRanges"))
                    .toArray();
            if (ranges.isEmpty()) continue;
            const QJsonObject range = ranges.last().toObject();  // the latest one used
            const QJsonValue low = range.value(QStringLiteral("low"));
            const QJsonValue high = range.value(QStringLiteral("high"));
            // A range without both numeric bounds is passed over, and the search goes on to
            // earlier records.
            if (!low.isDouble() || !high.isDouble()) continue;
            return "Последний диапазон голоса: " + RangeText(low.toDouble(), high.toDouble()) +
                   " (" + record->exercise + ", " + LessonLabel(*lesson) + ")";
        }
    return {};
}

}  // namespace report

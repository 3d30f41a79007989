// The history window and what it is made of: the progress lines read from the
// stored numbers, the trend sentence, the summary, the CSV and JSON exports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineSeries>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <stdexcept>

#include "ArchiveExport.h"
#include "HistoryForm.h"
#include "LessonArchive.h"
#include "MemoryKeptRecordings.h"
#include "ProgressSeries.h"
#include "ProgressSummary.h"
#include "RecordingsPanel.h"
#include "ReportTestSupport.h"
#include "platform/system/Clock.h"
#include "platform/system/CodePage.h"
#include "platform/system/MessageService.h"

namespace report {
namespace {

using testing::ReadBytes;
using testing::TestFolder;

// The numbers the charts use come from the JSON in values, not from text: the cake records keep
// the default "Порог: 10" although their thresholds are 20 and 30. The fixed "2" is the minutes,
// which the time chart adds up, and the fixed 0 is the exercise type that the CSV rows show as
// "0", whatever "kind" the JSON holds.
ArchivedRecord Record(const std::string& exercise, const std::string& values,
                      const std::string& text = "Порог: 10") {
    return {exercise, "2", text, "", false, 0, values, {}};
}

// The time of day is appended here, so date must be a bare ISO day such as 2026-12-20. A test that
// needs another shape of date overwrites dateTime afterwards.
ArchivedLesson Lesson(const std::string& key, const std::string& date,
                      std::vector<ArchivedRecord> records, const std::string& learner = "Петров") {
    return {key, date + "T10:00:00.000", learner, "3А", "Смирнова", "", std::move(records), ""};
}

// Two lessons a day apart: the windmill at a higher threshold, the cake with
// more successes and a longer exhalation, the helicopter in a wider range.
std::vector<ArchivedLesson> TwoLessons() {
    // The expected numbers of many tests are worked out from this data, so a change here moves
    // them. The second lesson has no helicopter, which shows how a skipped exercise is treated,
    // and it splits the cake over two records, of which only one has a longest exhalation.
    return {
        Lesson(
            "1", "2026-12-20",
            {Record("Мельница", R"({"kind":4,"thresholds":[{"threshold":10,"pauses":[0]}]})"),
             Record(
                 "Торт",
                 R"({"kind":1,"thresholds":[{"threshold":20,"good":2,"bad":3,"longestExhale":2.5}]})"),
             Record(
                 "Вертолёт",
                 R"({"kind":5,"thresholds":[],"voiceRanges":[{"low":220,"high":600,"slots":[]}]})")}),
        Lesson(
            "2", "2026-12-21",
            {Record("Мельница", R"({"kind":4,"thresholds":[{"threshold":10},{"threshold":30}]})"),
             Record("Торт", R"({"kind":1,"thresholds":[{"threshold":20,"good":4,"bad":1}]})"),
             Record(
                 "Торт",
                 R"({"kind":1,"thresholds":[{"threshold":30,"good":1,"bad":0,"longestExhale":4}]})")}),
    };
}

// Turns a braced list into the type that a chart line stores. The call's parentheses also keep the
// commas of the list from splitting the arguments of EXPECT_EQ. The elements are optional, so a
// lesson without a value can be told from a lesson with zero.
std::vector<std::optional<double>> Values(std::initializer_list<std::optional<double>> list) {
    return list;
}

TEST(ProgressSeriesTest, ChartsFollowWhatEachExerciseMeasured) {
    const std::vector<ArchivedLesson> lessons = TwoLessons();
    // Exercises come in the order in which they first appear in the lessons, without repeats,
    // although the windmill and the cake are in both lessons.
    EXPECT_EQ(ExercisesOf(lessons), (std::vector<std::string>{"Мельница", "Торт", "Вертолёт"}));

    const std::vector<ProgressChart> windmill = ProgressCharts(lessons, "Мельница");
    ASSERT_EQ(windmill.size(), 2u);
    EXPECT_EQ(windmill[0].measure, Measure::Threshold);
    EXPECT_EQ(windmill[0].lessonLabels, (std::vector<std::string>{"20.12.2026", "21.12.2026"}));
    // The second lesson has thresholds 10 and 30 in one record; the highest one becomes its point.
    EXPECT_EQ(windmill[0].lines[0].values, Values({10, 30}));
    // Every record keeps its time: the windmill has more than its threshold.
    EXPECT_EQ(windmill[1].measure, Measure::Minutes);
    // These are the "2" minutes that Record gives, one windmill record in each lesson.
    EXPECT_EQ(windmill[1].lines[0].values, Values({2, 2}));

    // Two records of one lesson count together.
    const std::vector<ProgressChart> cake = ProgressCharts(lessons, "Торт");
    ASSERT_EQ(cake.size(), 4u);
    EXPECT_EQ(cake[0].measure, Measure::Attempts);
    // Successes and failures are summed over the records of a lesson: in the second one 4 + 1 = 5
    // good and 1 + 0 = 1 bad. The first line of the chart holds the good attempts, the second the
    // bad ones.
    EXPECT_EQ(cake[0].lines[0].values, Values({2, 5}));
    EXPECT_EQ(cake[0].lines[1].values, Values({3, 1}));
    EXPECT_EQ(cake[1].measure, Measure::LongestExhale);
    // The longest exhalation is a maximum and not a sum. In the second lesson the record without
    // the field is passed over, and 4 comes from the other one.
    EXPECT_EQ(cake[1].lines[0].values, Values({2.5, 4}));
    EXPECT_EQ(cake[2].measure, Measure::Threshold);
    // Minutes are summed: the two cake records of the second lesson give 2 + 2 = 4.
    EXPECT_EQ(cake[3].lines[0].values, Values({2, 4}));

    // Only the lessons in which the exercise was done.
    const std::vector<ProgressChart> helicopter = ProgressCharts(lessons, "Вертолёт");
    ASSERT_EQ(helicopter.size(), 2u);
    EXPECT_EQ(helicopter[0].measure, Measure::VoiceRange);
    EXPECT_EQ(helicopter[0].lessonLabels, std::vector<std::string>{"20.12.2026"});
    EXPECT_EQ(helicopter[0].lines[1].values, Values({600}));
}

TEST(ProgressSeriesTest, RecordsWithoutNumbersDrawOnlyTheirTime) {
    // Archived from a database without the side table, or damaged.
    std::vector<ArchivedLesson> lessons = {
        Lesson("1", "2026-12-20", {Record("Мельница", ""), Record("Мельница", "{не json")})};
    // Minutes are text with a decimal comma. With the default 2 of the other record the lesson
    // comes to 3,5, so the damaged JSON next to it does not cost the record its time.
    lessons[0].records[1].minutes = "1,5";
    const std::vector<ProgressChart> charts = ProgressCharts(lessons, "Мельница");
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0].measure, Measure::Minutes);
    EXPECT_EQ(TrendSentence(lessons, "Мельница"),
              "Мельница: 1 занятие; время упражнения, мин: 3,5.");
    // Text that is no number, or a negative one, gives no time at all. As these records have no
    // readable values either, there is no chart left, and the trend sentence shrinks to the number
    // of lessons.
    for (const char* minutes : {"", "?", "-3"}) {
        for (ArchivedRecord& record : lessons[0].records) record.minutes = minutes;
        EXPECT_TRUE(ProgressCharts(lessons, "Мельница").empty()) << minutes;
        EXPECT_EQ(TrendSentence(lessons, "Мельница"), "Мельница: 1 занятие.");
    }
}

TEST(ProgressSeriesTest, ALessonsVoiceRangeIsTheOneItsRecordWasMadeWith) {
    // The defaults of the seconds before the dialog, then the range accepted.
    const std::vector<ArchivedLesson> lessons = {
        Lesson("1", "2026-12-20",
               {Record("Вертолёт", R"({"kind":5,"voiceRanges":[{"low":220,"high":600},)"
                                   R"({"low":180,"high":349}]})")}),
        Lesson("2", "2026-12-27",
               {Record("Вертолёт", R"({"kind":5,"voiceRanges":[{"low":220,"high":600}]})"),
                Record("Вертолёт", R"({"kind":5,"voiceRanges":[{"low":190,"high":392}]})")})};
    const std::vector<ProgressChart> charts = ProgressCharts(lessons, "Вертолёт");
    ASSERT_FALSE(charts.empty());
    EXPECT_EQ(charts[0].title, "Диапазон голоса (последний за занятие)");
    // Within a lesson the last range wins, both inside one record and across records. Lesson 1
    // gives 180–349 from the second range of its only record, lesson 2 gives 190–392 from its
    // second record; the 220–600 that precedes each is ignored.
    EXPECT_EQ(charts[0].lines[0].values, Values({180, 190}));
    EXPECT_EQ(charts[0].lines[1].values, Values({349, 392}));
    // The sentence compares the chosen ranges only: 349 - 180 = 169 against 392 - 190 = 202, hence
    // "шире". Had the default 220–600 of lesson 2 been taken, the numbers would be different.
    EXPECT_EQ(TrendSentence(lessons, "Вертолёт"),
              "Вертолёт: 2 занятия; диапазон голоса (последний за занятие): 180–349 Гц на "
              "первом, 190–392 Гц на последнем (шире).");
}

TEST(ProgressSeriesTest, TrendSaysWhereTheFirstLineWent) {
    const std::vector<ArchivedLesson> lessons = TwoLessons();
    // The trend is told from the first chart of the exercise, comparing its first and last lesson.
    // For the windmill that is the threshold, 10 against 30, and the time chart is left out of the
    // sentence.
    EXPECT_EQ(TrendSentence(lessons, "Мельница"),
              "Мельница: 2 занятия; наибольший порог: 10 на первом, 30 на последнем (рост).");
    // The attempts chart has two lines, and the sentence follows the first one, the successes: 2,
    // then 4 + 1 = 5. The failures are not mentioned.
    EXPECT_EQ(TrendSentence(lessons, "Торт"),
              "Торт: 2 занятия; удачные попытки: 2 на первом, 5 на последнем (рост).");
    // With one lesson there is nothing to compare, so the value stands alone, without "на первом"
    // or a verdict in brackets.
    EXPECT_EQ(TrendSentence(lessons, "Вертолёт"),
              "Вертолёт: 1 занятие; диапазон голоса (последний за занятие): 220–600 Гц.");
    const std::vector<ArchivedLesson> ranges = {
        Lesson("1", "2026-12-20",
               {Record("Вертолёт", R"({"kind":5,"voiceRanges":[{"low":220,"high":600}]})")}),
        Lesson("2", "2026-12-21",
               {Record("Вертолёт", R"({"kind":5,"voiceRanges":[{"low":250,"high":500}]})")})};
    // A voice range is judged by its width, not by where one bound went: the lower bound rises
    // from 220 to 250, yet the verdict is "уже", since 250–500 lies inside 220–600.
    EXPECT_EQ(TrendSentence(ranges, "Вертолёт"),
              "Вертолёт: 2 занятия; диапазон голоса (последний за занятие): 220–600 Гц на "
              "первом, 250–500 Гц на последнем (уже).");
}

// The search runs from the newest lesson back and, inside a lesson, from the last record and its
// last range. In the second case the windmill record comes last but has no range, so the lift
// before it answers with its second range, 250–500. The exercise does not matter, and the text
// names the one it was taken from. A range with a bound missing or not a number does not count,
// and the result is then empty.
TEST(ProgressSeriesTest, TheLastVoiceRangeIsTheLatestOneSung) {
    const struct {
        const char* what;
        std::vector<ArchivedLesson> lessons;
        std::string text;
    } cases[] = {
        {"a later lesson without one", TwoLessons(),
         "Последний диапазон голоса: 220–600 Гц (Вертолёт, 20.12.2026)"},
        {"the latest record and range of the latest lesson",
         {Lesson("1", "2026-12-20",
                 {Record("Вертолёт", R"({"kind":5,"voiceRanges":[{"low":220,"high":600}]})")}),
          Lesson("2", "2026-12-21",
                 {Record("Вертолёт", R"({"kind":5,"voiceRanges":[{"low":200,"high":400}]})"),
                  Record("Лифт", R"({"kind":9,"voiceRanges":[{"low":150,"high":450},)"
                                 R"({"low":250,"high":500}]})"),
                  Record("Мельница", R"({"kind":4,"thresholds":[{"threshold":10}]})")})},
         "Последний диапазон голоса: 250–500 Гц (Лифт, 21.12.2026)"},
        {"numbers missing or damaged",
         {Lesson("1", "2026-12-20",
                 {Record("Вертолёт", ""), Record("Вертолёт", "{не json"),
                  Record("Вертолёт", R"({"kind":5,"voiceRanges":[{"low":"220"}]})")})},
         ""},
    };
    // Each case carries its own description, so a failure names the case and not just two
    // differing texts.
    for (const auto& c : cases) EXPECT_EQ(LastVoiceRangeText(c.lessons), c.text) << c.what;
}

TEST(ArchiveExportTest, CsvHasABomAHeaderAndOneQuotedRowPerRecord) {
    std::vector<ArchivedLesson> lessons = {Lesson(
        "1", "2026-12-20", {Record("Мельница", R"({"kind":4})", "Порог: 10\r\n\"Пауза\", 2")})};
    // Sets the flag whose column must read "да" in the row expected below.
    lessons[0].records[0].control = true;
    const std::string csv = ArchiveCsv(lessons);
    // A search backwards from position 0 can match only at the start, so this demands that the
    // file begin with the byte order mark and go straight on with the header.
    ASSERT_EQ(csv.rfind("\xEF\xBB\xBF\"Дата\",\"Обучающийся\"", 0), 0u);
    // Quotes inside a field are doubled, and its line break stays as it is within the quotes, so
    // one record may span several lines of the file. The two "2" fields are both the minutes: the
    // archived text before the control mark, and the time indicator near the end.
    EXPECT_NE(csv.find("\r\n\"2026-12-20 10:00\",\"Петров\",\"3А\",\"Смирнова\",\"Мельница\","
                       "\"2\",\"да\",\"Порог: 10\r\n\"\"Пауза\"\", 2\",\"\",\"0\","
                       "\"2\",\"\"\r\n"),
              std::string::npos)
        << csv;
}

// The boat's record as the boat writes it: per threshold its attempts.
constexpr const char* kBoatValues =
    R"({"controlSounds":[{"deviation":3,"frequency":262,"thresholds":[]}],)"
    R"("kind":10,"thresholds":[{"bad":0,"good":1,"threshold":10},)"
    R"({"bad":1,"good":0,"threshold":20}]})";

// Checks both the set of columns and where each exercise's numbers land. Fields that an exercise
// did not measure stay empty, so that the rows keep the same number of columns.
TEST(ArchiveExportTest, CsvHasOneColumnPerIndicatorOfTheExportedRecords) {
    std::vector<ArchivedLesson> lessons = TwoLessons();
    lessons[1].records.push_back(Record("Лодка на реке", kBoatValues));
    // Overrides the default minutes, so the boat's row shows "2,5" and the decimal comma can be
    // seen in the last indicator.
    lessons[1].records.back().minutes = "2,5";
    const std::string csv = ArchiveCsv(lessons);
    // The union of the records' indicators, in the charts' order; no raw numbers.
    EXPECT_NE(csv.find("\"Тип упражнения\",\"Удачные попытки\",\"Неудачные попытки\","
                       "\"Максимальный выдох\",\"Нижняя граница\",\"Верхняя граница\","
                       "\"Наибольший порог\",\"Время упражнения, мин\",\"Рабочее место\"\r\n"),
              std::string::npos)
        << csv;
    // The word "kind" occurs in each stored JSON of these lessons but in no column title, so
    // finding it would mean that the raw values had leaked into the file.
    EXPECT_EQ(csv.find("kind"), std::string::npos) << csv;
    struct Case {
        const char* exercise;
        const char* fields;  // from the exercise type to the workstation
    };
    // The fields are derived by the same rules as the charts. For the boat, attempts are added
    // over its thresholds, 1 + 0 good and 0 + 1 bad, and the highest threshold is 20. For the
    // windmill and the cake the figures are those of the first lesson.
    const Case cases[] = {
        {"Мельница", "\"0\",\"\",\"\",\"\",\"\",\"\",\"10\",\"2\",\"\"\r\n"},
        {"Торт", "\"0\",\"2\",\"3\",\"2,5\",\"\",\"\",\"20\",\"2\",\"\"\r\n"},
        {"Вертолёт", "\"0\",\"\",\"\",\"\",\"220\",\"600\",\"\",\"2\",\"\"\r\n"},
        {"Лодка на реке", "\"0\",\"1\",\"1\",\"\",\"\",\"\",\"20\",\"2,5\",\"\"\r\n"},
    };
    for (const Case& c : cases) {
        // Finds the first row of the exercise, so for the windmill and the cake the row of
        // 20.12.2026 is compared.
        const size_t row = csv.find(std::string("\"") + c.exercise + "\"");
        ASSERT_NE(row, std::string::npos) << c.exercise;
        // A row ends where the next one starts with its year. The two extra characters keep the
        // line break in the piece, because the expected fields end with it too. The boat is the
        // last record and has no next row, so the rest of the file is taken.
        const size_t end = csv.find("\r\n\"2026", row);
        const std::string line = csv.substr(row, end == std::string::npos ? end : end + 2 - row);
        EXPECT_TRUE(line.ends_with(c.fields)) << c.exercise << ": " << line;
    }
    // Without any numbers only the workstation follows the exercise type.
    std::vector<ArchivedLesson> bareLessons = {Lesson("1", "2026-12-20", {Record("Сад", "")})};
    // The default minutes alone would add a time column, so they have to go before the record is
    // really without indicators.
    bareLessons[0].records[0].minutes = "";
    const std::string bare = ArchiveCsv(bareLessons);
    EXPECT_NE(bare.find(",\"Тип упражнения\",\"Рабочее место\"\r\n"), std::string::npos) << bare;
}

TEST(ProgressSeriesTest, TheBoatsAttemptsAreItsIndicators) {
    const std::vector<ArchivedLesson> lessons = {
        Lesson("1", "2026-12-20", {Record("Лодка на реке", kBoatValues)})};
    const std::vector<ProgressChart> charts = ProgressCharts(lessons, "Лодка на реке");
    // Three charts, in the same order as the CSV columns. The frequency and deviation under
    // controlSounds draw no chart, and the two thresholds of the record are added up to one
    // success and one failure.
    ASSERT_EQ(charts.size(), 3u);
    EXPECT_EQ(charts[0].measure, Measure::Attempts);
    EXPECT_EQ(charts[0].lines[0].values, Values({1}));
    EXPECT_EQ(charts[0].lines[1].values, Values({1}));
    EXPECT_EQ(charts[1].measure, Measure::Threshold);
    EXPECT_EQ(charts[2].measure, Measure::Minutes);
}

TEST(ArchiveExportTest, CsvGivesWhatDateAStoredLessonHas) {
    // The date is shown up to the minutes, with a space for the T. A shorter stored text gives as
    // much as it has, and a T with nothing after it is dropped, so no length may be assumed when
    // cutting.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2026-12-20T10:00:00.000", "2026-12-20 10:00"},
        {"2026-12-20T10", "2026-12-20 10"},
        {"2026-12-20T", "2026-12-20"},
        {"2026-12-20", "2026-12-20"},
        {"2026", "2026"},
        {"", ""},
    };
    for (const auto& [stored, shown] : cases) {
        ArchivedLesson lesson = Lesson("1", "", {Record("Мельница", "")});
        lesson.dateTime = stored;
        // The line break and the opening quote tie the match to the start of a row, so a date that
        // is only partly right cannot match.
        EXPECT_NE(ArchiveCsv({lesson}).find("\r\n\"" + shown + "\",\"Петров\""), std::string::npos)
            << stored;
    }
}

TEST(ArchiveExportTest, BothExportsNameTheWorkstationOfEachLesson) {
    ArchivedLesson lesson = Lesson("1", "2026-12-20", {Record("Мельница", "")});
    lesson.workstation = "smirnova@room-2";
    const std::string csv = ArchiveCsv({lesson});
    EXPECT_NE(csv.find(",\"Время упражнения, мин\",\"Рабочее место\"\r\n"), std::string::npos)
        << csv;
    // The workstation is a property of the lesson, yet the CSV has one row per record, so it is
    // repeated as the last field of the row.
    EXPECT_NE(csv.find(",\"smirnova@room-2\"\r\n"), std::string::npos) << csv;
    // The JSON is parsed again rather than searched as text, so the check does not depend on
    // spacing or the order of the keys.
    const QJsonObject read =
        QJsonDocument::fromJson(QByteArray::fromStdString(ArchiveJson({lesson})))
            .object()["lessons"]
            .toArray()[0]
            .toObject();
    EXPECT_EQ(read["workstation"].toString().toStdString(), "smirnova@room-2");
}

TEST(ArchiveExportTest, CsvFieldsThatASpreadsheetWouldRunStayText) {
    // Spreadsheets take a field that begins with =, +, - or @ as a formula, even when it is
    // quoted. An apostrophe in front makes it text, and a leading tab is treated the same way.
    // Only the first character counts: "молодец = 5" is left as it was. Quotes are still doubled
    // after the apostrophe.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=HYPERLINK(\"http://x\";\"y\")", "'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")"},
        {"+7 999", "'+7 999"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tтабуляция", "'\tтабуляция"},
        {"молодец = 5", "молодец = 5"},
        {"", ""},
    };
    for (const auto& [note, written] : cases) {
        ArchivedLesson lesson = Lesson("1", "2026-12-20", {Record("Мельница", "")});
        lesson.learner = note;
        lesson.records[0].note = note;
        const std::string csv = ArchiveCsv({lesson});
        // The same text is put in two fields, and the neighbour tells them apart: "3А" follows the
        // learner's name, and the exercise type "0" follows the note.
        EXPECT_NE(csv.find(",\"" + written + "\",\"3А\""), std::string::npos) << note;
        EXPECT_NE(csv.find(",\"" + written + "\",\"0\","), std::string::npos) << note;
    }
}

TEST(ArchiveExportTest, JsonKeepsTheNumbersAsObjects) {
    ArchivedLesson tuned =
        Lesson("1", "2026-12-20", {Record("Мельница", R"({"kind":4})"), Record("Торт", "")});
    tuned.records[1].tuning = {AcceptedVoiceRange{196, 523}, AcceptedControlSound{8, 3}};
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromStdString(ArchiveJson({tuned})));
    const QJsonObject lesson = json.object()["lessons"].toArray()[0].toObject();
    EXPECT_EQ(lesson["learner"].toString().toStdString(), "Петров");
    const QJsonArray records = lesson["records"].toArray();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].toObject()["values"].toObject()["kind"].toInt(), 4);
    // In Qt a missing key reads as undefined, for which isNull() is false. The key must therefore
    // be written with an explicit null when a record has no numbers.
    EXPECT_TRUE(records[1].toObject()["values"].isNull());
    // Only what the tuning dialogs accepted is written.
    EXPECT_FALSE(records[0].toObject().contains("voiceRangeAccepted"));
    // The accepted range {196, 523} is written as an object with named bounds, and the accepted
    // sound {8, 3} has its first number under "note". toInt() gives 0 for a missing key, so these
    // checks fail if one is renamed.
    EXPECT_EQ(records[1].toObject()["voiceRangeAccepted"].toObject()["high"].toInt(), 523);
    EXPECT_EQ(records[1].toObject()["controlSoundAccepted"].toObject()["note"].toInt(), 8);
}

TEST(ProgressSummaryTest, OnePageWithTheLatestLessonsAndATrendPerExercise) {
    std::vector<ArchivedLesson> lessons = TwoLessons();
    const std::string twoLessons = BuildProgressSummary(lessons, "22.12.2026");
    EXPECT_NE(twoLessons.find("Сводка занятий: Петров"), std::string::npos);
    // The cake was recorded twice in that lesson but is named once. The braces are RTF for bold,
    // so the date is searched for together with its markup.
    EXPECT_NE(twoLessons.find("{\\b 21.12.2026} Мельница, Торт"), std::string::npos);
    EXPECT_NE(twoLessons.find(
                  "Мельница: 2 занятия; наибольший порог: 10 на первом, 30 на последнем (рост)."),
              std::string::npos);
    EXPECT_NE(platform::Utf8ToCp1251(twoLessons), "0");  // WriteReportFile can store it

    // Two lessons and twenty copies make 22. The page lists the latest 12 and only counts the
    // other 10, which is how the summary keeps to one page.
    for (int i = 0; i < 20; ++i) lessons.push_back(lessons.back());
    const std::string many = BuildProgressSummary(lessons, "22.12.2026");
    EXPECT_NE(many.find("Более ранних занятий: 10"), std::string::npos);
}

// GoogleTest makes a new fixture for each test, so the message list starts empty, and a test can
// expect an exact number of messages from its own actions.
class HistoryFormTest : public ::testing::Test {
protected:
    // Stores three lessons of two learners: six records of Петров and one of Иванова. The archive
    // object is local, so it is gone before a test opens a window on the same file.
    void SetUp() override {
        LessonArchive archive(folder_.File("history.db"));
        for (const ArchivedLesson& lesson : TwoLessons()) archive.Store(lesson);
        archive.Store(Lesson("3", "2026-12-19", {Record("Сад", "")}, "Иванова"));
    }

    QString ArchivePath() { return QString::fromStdString(folder_.File("history.db")); }

    TestFolder folder_;
    platform::MessageRecorder messages_;
};

TEST_F(HistoryFormTest, ChoosingALearnerShowsTheLessonsAndTheChartOfAnExercise) {
    THistoryForm form(ArchivePath());
    // The learners are listed, not the lessons: the three stored lessons belong to two people.
    ASSERT_EQ(form.ListLearners->count(), 2);
    // Picks the row by its text, so the test does not depend on how the two learners are sorted.
    form.ListLearners->setCurrentRow(
        form.ListLearners->item(0)->text().startsWith(QStringLiteral("Петров")) ? 0 : 1);
    EXPECT_EQ(form.GridLessons->rowCount(), 2);
    // Lessons run from the oldest to the newest, so row 1 is the later day.
    EXPECT_EQ(form.GridLessons->item(1, 0)->text().toStdString(), "21.12.2026");
    EXPECT_EQ(form.ComboExercise->itemText(0).toStdString(), "Мельница");

    const auto series = form.ChartView->chart()->series();
    ASSERT_EQ(series.size(), 1);
    EXPECT_EQ(static_cast<QLineSeries*>(series[0])->count(), 2);  // two lessons, two points
    EXPECT_EQ(form.ChartView->chart()->title().toStdString(), "Мельница: порог чувствительности");
    EXPECT_EQ(form.ChartPictureSubject().toStdString(), "Петров — Мельница");

    // ORVENA_HISTORY_KEEP=<folder> keeps a picture of the window to look at.
    if (const QString keep = qEnvironmentVariable("ORVENA_HISTORY_KEEP"); !keep.isEmpty()) {
        form.show();
        for (const QSize size : {QSize(1920, 1080), QSize(1280, 800), QSize(800, 600)}) {
            form.resize(size);
            // The new size reaches the child widgets only when the events are handled; without
            // this the picture could show the old layout.
            QApplication::processEvents();
            form.grab().save(keep + QStringLiteral("/history-%1.png").arg(size.width()));
        }
    }

    // The exercises keep the order of ExercisesOf, so index 1 is the cake. Its charts are
    // attempts, longest exhalation, threshold and time, which makes index 1 of the second box the
    // exhalation.
    form.ComboExercise->setCurrentIndex(1);
    EXPECT_EQ(form.ComboChart->count(), 4);
    form.ComboChart->setCurrentIndex(1);
    EXPECT_EQ(form.ChartView->chart()->title().toStdString(), "Торт: максимальный выдох");
}

// The files go to ORVENA_HISTORY_KEEP when set, to be opened and looked at.
std::string OutputFolder(TestFolder& folder) {
    const QString keep = qEnvironmentVariable("ORVENA_HISTORY_KEEP");
    // The path has no slash at its end in the code that uses it; the caller adds one.
    return keep.isEmpty() ? folder.Path() : keep.toStdString();
}

TEST_F(HistoryFormTest, OnAnEightHundredBySixHundredScreenTheLeftColumnReadsWhole) {
    // Long names are chosen on purpose: the widest learner and the longest words of the exercise
    // column decide whether the column can be read on a small screen.
    ArchivedLesson lesson = Lesson("4", "2026-12-22",
                                   {Record("Праздничный пирог", ""),
                                    Record("Словесное ударение", ""), Record("Звуковой след", "")},
                                   "Константинопольская Александра");
    lesson.teacher = "Смирнова О. И.";
    LessonArchive(folder_.File("history.db")).Store(lesson);
    testing::MemoryKeptRecordings source;
    source.Add(testing::SpokenRecording(
        {LearnerKey(lesson.learner), "4", lesson.dateTime, "Мама пришла, а папа ещё на работе?"}));
    THistoryForm form(ArchivePath());
    form.SetRecordingSource(&source);
    // The widths checked below hold only for a window fitted to a small screen, so on a larger one
    // the test stops here and says why.
    ASSERT_LE(form.width(), 800) << "the test screen is larger than 800x600";
    form.show();
    QApplication::processEvents();
    EXPECT_LE(form.width(), 800);  // the recordings page fits as well
    for (int row = 0; row < form.ListLearners->count(); ++row) {
        const QString text = form.ListLearners->item(row)->text();
        // The whole text must fit the visible part of the list in pixels; otherwise a name would
        // be cut off or need scrolling.
        EXPECT_LE(form.ListLearners->fontMetrics().horizontalAdvance(text),
                  form.ListLearners->viewport()->width())
            << text.toStdString();
    }
    for (int row = 0; row < form.ListLearners->count(); ++row)
        if (form.ListLearners->item(row)->text().startsWith(QStringLiteral("Констант")))
            form.ListLearners->setCurrentRow(row);
    ASSERT_EQ(form.GridLessons->rowCount(), 1);
    const QFontMetrics metrics = form.GridLessons->fontMetrics();
    constexpr int kCellPadding = 6;  // the style's text margins
    for (int column = 0; column < form.GridLessons->columnCount(); ++column) {
        // The text may use the column only without its margins, so they are taken off before a
        // word is compared with it.
        const int width = form.GridLessons->columnWidth(column) - kCellPadding;
        // Cells wrap at spaces: every word must fit its column.
        const QString header = form.GridLessons->horizontalHeaderItem(column)->text();
        const int headerMargin =
            form.GridLessons->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, nullptr);
        // A header has its own margin on both sides, taken from the current style, so it is added
        // twice to the width of the text.
        EXPECT_LE(metrics.horizontalAdvance(header) + 2 * headerMargin,
                  form.GridLessons->columnWidth(column))
            << header.toStdString();
        for (const QString& text : {header, form.GridLessons->item(0, column)->text()})
            for (const QString& word : text.split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts))
                EXPECT_LE(metrics.horizontalAdvance(word), width) << word.toStdString();
    }
    EXPECT_GE(form.ChartView->width(), 360);  // room for the axes and the title
    form.Pages->setCurrentIndex(1);
    QApplication::processEvents();
    // The lesson table stays visible beside the recordings page, so the two widths must fit the
    // screen together. Before that the events are handled, since a page just switched to has not
    // been laid out yet.
    EXPECT_LE(form.Recordings->width() + form.GridLessons->width(), 800);
}

TEST_F(HistoryFormTest, ChartSummaryAndExportsAreWrittenToTheChosenFiles) {
    const std::string out = OutputFolder(folder_) + "/";
    THistoryForm form(ArchivePath());
    form.ListLearners->setCurrentRow(
        form.ListLearners->item(0)->text().startsWith(QStringLiteral("Петров")) ? 0 : 1);
    QString proposed;
    std::string target;
    // Stands in for the file dialog. It captures target by reference, so a test sets target before
    // each action, and proposed keeps the name offered by the last one.
    form.SetFileChooser([&](const QString& name, const QString&) {
        proposed = name;
        return QString::fromStdString(target);
    });

    target = out + "мельница.png";
    form.SaveChartClick();
    EXPECT_EQ(proposed.toStdString(), "Петров Мельница.png");
    const QImage picture(QString::fromStdString(target));
    // The saved picture has a fixed size that does not follow the window, which is not even shown
    // in this test.
    EXPECT_EQ(picture.size(), QSize(1200, 800));

    target = out + "сводка.rtf";
    form.SaveSummaryClick();
    // The RTF is stored in code page 1251, so the expected text has to be converted before its
    // bytes are searched for.
    EXPECT_NE(ReadBytes(target).find(platform::Utf8ToCp1251("Сводка занятий: Петров")),
              std::string::npos);

    target = out + "петров.csv";
    form.ExportCsvClick();
    target = out + "все.json";
    // Ticked only now, so the CSV above holds the chosen learner alone, while the JSON below holds
    // the whole archive and is offered under a general name.
    form.CheckAllLearners->setChecked(true);
    form.ExportJsonClick();
    EXPECT_EQ(proposed.toStdString(), "архив занятий.json");
    const std::string csv = ReadBytes(out + "петров.csv");
    // Counting line feeds counts rows only because none of these record texts contains a line
    // break.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 6);  // header and six records
    const QJsonDocument all = QJsonDocument::fromJson(QByteArray::fromStdString(ReadBytes(target)));
    EXPECT_EQ(all.object()["lessons"].toArray().size(), 3);

    const QString pdf = QString::fromStdString(out + "печать.pdf");
    {
        // The inner scope destroys the writer before the size of its file is read, so the PDF has
        // been finished by then.
        QPdfWriter writer(pdf);
        form.PaintChart(writer);
    }
    EXPECT_GT(QFile(pdf).size(), 1000);

    target = folder_.File("нет такой папки/x.csv");
    form.ExportCsvClick();
    // Exactly one message also proves that none of the successful actions above reported anything.
    // The text carries the full path that could not be written.
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Не удалось записать файл:\r\n" + target);
}

TEST_F(HistoryFormTest, ALessonWithAShortDateExportsAndAFailingActionOnlyTellsIt) {
    ArchivedLesson shortDate = Lesson("4", "", {Record("Сад", "")}, "Сидоров");
    // A date without a time part: the export must not count on the characters after the day.
    shortDate.dateTime = "2026-12-22";
    LessonArchive(folder_.File("history.db")).Store(shortDate);
    THistoryForm form(ArchivePath());
    form.ListLearners->setCurrentRow(
        form.ListLearners->item(0)->text().startsWith(QStringLiteral("Петров")) ? 0 : 1);
    // The short date belongs to another learner than the chosen one, so it reaches the export only
    // when all learners are included.
    form.CheckAllLearners->setChecked(true);
    const std::string target = folder_.File("все.csv");
    form.SetFileChooser(
        [&](const QString&, const QString&) { return QString::fromStdString(target); });
    form.BtnCsv->click();
    EXPECT_NE(ReadBytes(target).find("\"2026-12-22\",\"Сидоров\""), std::string::npos);
    EXPECT_TRUE(messages_.Messages().empty());

    // Whatever an action throws, the window tells it and the program goes on.
    form.SetFileChooser([](const QString&, const QString&) -> QString {
        throw std::out_of_range("basic_string::substr");
    });
    // The chooser that throws is reached from all four buttons, and the list is cleared before
    // each click, so each must give one message of its own. An exception that left the handler
    // would end the test instead.
    for (QPushButton* button : {form.BtnCsv, form.BtnJson, form.BtnSummary, form.BtnSaveChart}) {
        messages_.Clear();
        button->click();
        ASSERT_EQ(messages_.Messages().size(), 1u) << button->text().toStdString();
        EXPECT_NE(messages_.Messages()[0].text.find("Действие не выполнено"), std::string::npos)
            << messages_.Messages()[0].text;
    }
}

TEST_F(HistoryFormTest, AMissingOrDamagedArchiveIsShownAsSuchAndNeverCreated) {
    // Undoes what SetUp stored, leaving the folder without an archive.
    QFile::remove(ArchivePath());
    {
        THistoryForm form(ArchivePath());
        EXPECT_FALSE(form.ListLearners->isEnabled());
        EXPECT_EQ(form.ListLearners->item(0)->text().toStdString(), "В архиве пока нет занятий");
        // Checked while the window is still open, since opening a database for writing would be
        // enough to create the file. A missing archive is an ordinary state: a line in the list
        // tells it, and no message appears.
        EXPECT_FALSE(QFile::exists(ArchivePath()));
        EXPECT_TRUE(messages_.Messages().empty());
        // With no lesson to size them by, the headers still read whole.
        form.show();
        QApplication::processEvents();
        const int margin =
            form.GridLessons->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, nullptr);
        for (const int column : {0, 2}) {
            const QString header = form.GridLessons->horizontalHeaderItem(column)->text();
            EXPECT_LE(form.GridLessons->fontMetrics().horizontalAdvance(header) + 2 * margin,
                      form.GridLessons->columnWidth(column))
                << header.toStdString();
        }
    }
    // The first window is closed by its scope before the file is replaced. A block of "x" does not
    // begin like a database, so reading it fails, and unlike a missing file that is reported with
    // the path and the reason.
    testing::WriteBytes(folder_.File("history.db"), std::string(4096, 'x'));
    THistoryForm damaged(ArchivePath());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Не удалось прочитать архив занятий " + folder_.File("history.db") +
                  ": файл архива повреждён или не является базой данных.");
}

TEST_F(HistoryFormTest, TheSummaryNamesTheKeptRecordingsAndIsWrittenWhenTheyCannotBeRead) {
    // Declared before the form, which is given its address, so it is destroyed after the form.
    testing::MemoryKeptRecordings source;
    source.Add(testing::SpokenRecording(
        {LearnerKey("Петров"), "2", "2026-12-21T10:00:00.000", "Мама пришла?"}));
    THistoryForm form(ArchivePath());
    form.SetRecordingSource(&source);
    form.ListLearners->setCurrentRow(
        form.ListLearners->item(0)->text().startsWith(QStringLiteral("Петров")) ? 0 : 1);
    const std::string target = folder_.File("сводка.rtf");
    form.SetFileChooser(
        [&](const QString&, const QString&) { return QString::fromStdString(target); });
    form.BtnSummary->click();
    // The recording belongs to lesson "2" of the learner, so the summary gets its phrase and, as
    // \pngblip shows, a picture in the RTF.
    EXPECT_NE(ReadBytes(target).find(platform::Utf8ToCp1251("Интонограф: «Мама пришла?»")),
              std::string::npos);
    EXPECT_NE(ReadBytes(target).find("\\pngblip"), std::string::npos);

    source.failing = true;
    // Writes over the same file. The picture was there after the first click, so its absence now
    // proves that the summary was written anew without the recordings and not just left as it was.
    form.BtnSummary->click();
    EXPECT_NE(ReadBytes(target).find(platform::Utf8ToCp1251("Сводка занятий: Петров")),
              std::string::npos);
    EXPECT_EQ(ReadBytes(target).find("\\pngblip"), std::string::npos);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Записи голоса не вошли в сводку: связь с сервером потеряна");
}

// The recordings page of the learner Петров, on screen.
void ShowRecordingsOfPetrov(THistoryForm& form) {
    // Goes through the rows to the end, because the tests that call this may have other learners
    // in the list.
    for (int row = 0; row < form.ListLearners->count(); ++row)
        if (form.ListLearners->item(row)->text().startsWith(QStringLiteral("Петров")))
            form.ListLearners->setCurrentRow(row);
    form.Pages->setCurrentIndex(1);
    form.show();
    // Showing the window and handling its events lets the page fill and lay itself out before the
    // caller looks at it.
    QApplication::processEvents();
}

// As the report program opens it: the recordings of the window's own archive.
TEST_F(HistoryFormTest, TheArchivesOwnRecordingsAreListedAndRead) {
    {
        LessonArchive archive(folder_.File("history.db"));
        // Lesson "2" is already in the archive from SetUp and is stored again under the same key,
        // now with a recording in the form the archive keeps.
        ArchivedLesson lesson = TwoLessons().back();
        lesson.recordings = std::vector<ArchivedRecording>{testing::StoredForm(
            testing::SpokenRecording({LearnerKey("Петров"), "", "", "Мама пришла?"}))};
        archive.Store(lesson);
    }
    THistoryForm form(ArchivePath());
    form.UseArchiveRecordings();
    EXPECT_TRUE(form.Pages->isTabVisible(1));
    ShowRecordingsOfPetrov(form);
    ASSERT_EQ(form.Recordings->GridRecordings->rowCount(), 1);
    EXPECT_EQ(form.Recordings->GridRecordings->item(0, 1)->text(), QStringLiteral("Мама пришла?"));
    form.Recordings->GridRecordings->selectRow(0);
    // Selecting the row makes the page read the recording from the archive; a failure would have
    // left a message.
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(HistoryFormTest, ALearnerWithAThousandRecordingsOpensWithoutReadingContoursOrSamples) {
    testing::MemoryKeptRecordings source;
    // Three recordings fall on each day, so the last, number 999, is 333 days after the first, on
    // 2026-11-30. They alternate between the keys of the learner's two lessons.
    for (int i = 0; i < 1000; ++i)
        source.Add(testing::SpokenRecording(
            {LearnerKey("Петров"), i % 2 ? "1" : "2",
             QDate(2026, 1, 1).addDays(i / 3).toString(Qt::ISODate).toStdString() + "T10:00:00.000",
             "Фраза " + std::to_string(i)}));
    THistoryForm form(ArchivePath());
    EXPECT_FALSE(form.Pages->isTabVisible(1));  // without a source, the window as it was
    form.SetRecordingSource(&source);
    EXPECT_TRUE(form.Pages->isTabVisible(1));
    ShowRecordingsOfPetrov(form);
    EXPECT_EQ(form.Recordings->GridRecordings->rowCount(), 1000);
    // Filling a thousand rows may use only the list of recordings. Reading contours or samples for
    // each row would make opening slow as the archive grows.
    EXPECT_EQ(source.contoursCalls, 0);
    EXPECT_EQ(source.samplesCalls, 0);

    form.Recordings->GridRecordings->selectRow(999);
    // Selecting one row costs one read of contours. The samples are still not fetched, as showing
    // the recording does not need them.
    EXPECT_EQ(source.contoursCalls, 1);
    EXPECT_EQ(source.samplesCalls, 0);
    if (const QString keep = qEnvironmentVariable("ORVENA_HISTORY_KEEP"); !keep.isEmpty()) {
        form.Recordings->ChooseRows({0, 999});
        for (const QSize size : {QSize(1920, 1080), QSize(800, 600)}) {
            form.resize(size);
            QApplication::processEvents();
            form.grab().save(keep + QStringLiteral("/history-recordings-%1.png").arg(size.width()));
        }
    }
}

}  // namespace
}  // namespace report

// Kept recordings in the history window and the documents: where the voice
// starts, the WAV and PNG files, the panel's on-demand reading, playing and
// removal, the summary's list and pictures, the report's embedded picture.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <random>

#include "ContourCompare.h"
#include "ContourView.h"
#include "MemoryKeptRecordings.h"
#include "OnsetAlignment.h"
#include "ProgressSummary.h"
#include "RecordingExport.h"
#include "RecordingsPanel.h"
#include "ReportRecordings.h"
#include "ReportRtf.h"
#include "ReportTestSupport.h"
#include "platform/system/Clock.h"
#include "platform/system/CodePage.h"
#include "platform/system/MessageService.h"

namespace report {
namespace {

using testing::MemoryKeptRecordings;
using testing::ReadBytes;
using testing::Spoken;
using testing::SpokenRecording;
using testing::TestFolder;

// An empty list stands for a curve that was not drawn, and an empty onset for a recording in which
// no voice is found.
struct OnsetCase {
    const char* name;
    std::vector<double> loudnessDb;
    std::vector<double> pitchHz;
    double thresholdDb;
    std::optional<size_t> onset;
};

class VoiceOnsetTest : public ::testing::TestWithParam<OnsetCase> {};

TEST_P(VoiceOnsetTest, IsTheFirstStepAboveTheThresholdOrWithAPitch) {
    const OnsetCase& c = GetParam();
    const KeptContours contours{10, c.pitchHz, c.loudnessDb};
    EXPECT_EQ(VoiceOnsetStep(contours, c.thresholdDb), c.onset);
    // At 10 ms a step, onset 4 must give 40 ms. Without an onset the answer is 0 ms, the same as
    // for a voice from the first step; VoiceOnsetStep tells the two apart.
    EXPECT_DOUBLE_EQ(VoiceOnsetMs(contours, c.thresholdDb), c.onset ? *c.onset * 10.0 : 0.0);
}

// Steps count from 0: in the first case 39 is still below the threshold of 40 and 45 is above it,
// so the onset is 4, although the pitch begins at 5. The names become parts of the test names, so
// they may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceOnsetTest,
    ::testing::Values(
        OnsetCase{
            "LoudnessRisesAtTheFourthStep", {20, 25, 30, 39, 45, 50}, {0, 0, 0, 0, 0, 200}, 40, 4},
        OnsetCase{"AtTheThresholdIsNotAbove", {20, 40, 40.5}, {}, 40, 2},
        OnsetCase{"VoiceFromTheFirstStep", {50, 50}, {}, 40, 0},
        // Loudness decides when the window drew it, whatever the pitch did.
        OnsetCase{"NeverLoudEnough", {20, 30, 35}, {0, 180, 190}, 40, std::nullopt},
        OnsetCase{"WithoutLoudnessThePitchStarts", {}, {0, 0, 0, 210, 0, 220}, 40, 3},
        OnsetCase{"NothingDrawn", {}, {}, 40, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Two recordings of one sentence, the voice starting after different
// silences, drawn at different steps: their onsets, taken from the contours,
// lie within one step of the true starts.
TEST(VoiceOnsetTest, TwoRecordingsAlignWithinOneContourStep) {
    struct Take {
        double stepMs;
        double trueOnsetMs;
    };
    // The pairs cover equal and different steps, a voice from the very start, and true onsets that
    // fall between two steps.
    for (const auto& [first, second] :
         {std::pair{Take{10, 215}, Take{10, 1234}}, std::pair{Take{12.5, 0}, Take{20, 777}},
          std::pair{Take{5, 3001}, Take{25, 60}}}) {
        std::vector<double> offsets;
        for (const Take& take : {first, second}) {
            // The pitch is left empty, so the loudness alone decides the onset.
            KeptContours contours{take.stepMs, {}, {}};
            // The loudness rises over 30 ms from the room's noise to the voice.
            for (double t = 0; t < take.trueOnsetMs + 2000; t += take.stepMs) {
                // At the true onset the rise is 0.5 and the loudness 42.5 dB, so 40 dB is crossed
                // about 2 ms earlier. For steps of 10 ms and an onset at 215, step 210 has 36.7 dB
                // and step 220 has 48.3 dB: the answer is 220, 5 ms late.
                const double rise = std::clamp((t - take.trueOnsetMs) / 30.0 + 0.5, 0.0, 1.0);
                contours.loudnessDb.push_back(25 + 35 * rise);
            }
            // The offset is signed, because the onset can be found early: with steps of 5 ms and a
            // voice from 3001, step 3000 already has 41.3 dB, which gives -1.
            offsets.push_back(VoiceOnsetMs(contours, 40) - take.trueOnsetMs);
        }
        EXPECT_LE(std::abs(offsets[0]), first.stepMs);
        EXPECT_LE(std::abs(offsets[1]), second.stepMs);
        // This is what the eye sees when two contours are laid over each other: the error left
        // between them may not exceed the coarser of the two steps.
        EXPECT_LE(std::abs(offsets[0] - offsets[1]), std::max(first.stepMs, second.stepMs));
    }
}

TEST(RecordingExportTest, WavReadsBackSampleForSampleAtItsRate) {
    TestFolder folder;
    // Both ends of the 16-bit range are included, where scaling or clipping on the way to the file
    // would show.
    std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 12345, -12345};
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 noise(7);
    for (int i = 0; i < 44100; ++i) samples.push_back(static_cast<int16_t>(noise()));
    const std::string path = folder.File("запись.wav");
    ASSERT_TRUE(ExportRecordingWav(path, samples, 22050));

    SF_INFO format{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &format);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(format.samplerate, 22050);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // The buffer has room for 16 samples more than were written, so a file that is too long shows
    // up as a longer list instead of being cut to the expected length.
    std::vector<int16_t> read(samples.size() + 16);
    read.resize(static_cast<size_t>(
        sf_read_short(file, read.data(), static_cast<sf_count_t>(read.size()))));
    sf_close(file);
    EXPECT_EQ(read, samples);

    // A folder that does not exist must be answered with false, not with an exception.
    EXPECT_FALSE(ExportRecordingWav(folder.File("нет папки/запись.wav"), samples, 22050));
}

// The source with a learner's three recordings of one sentence, September to
// December, the later ones said after a longer pause and rising higher.
class RecordingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the panel is shown a learner, since the periods offered for removal are
        // counted back from today.
        platform::SetTestClock(46391.5, 0);  // 04.01.2027, noon
        // The source numbers what it is given from 1, so the rows 0, 1 and 2 of this learner hold
        // the ids 1, 2 and 3. The last two numbers are the pitch at the start and at the end.
        source_.Add(SpokenRecording(
            {"петров", "a", "2026-05-10T10:00:00.000", "Мама пришла?", 10, 80, 220, 240}));
        source_.Add(SpokenRecording(
            {"петров", "b", "2026-09-14T10:00:00.000", "Мама пришла?", 40, 90, 220, 300}));
        source_.Add(
            SpokenRecording({"петров", "c", "2026-12-21T10:00:00.000", "", 70, 120, 220, 360}));
        // Another learner's recording, which must stay out of the list and the totals.
        source_.Add(SpokenRecording({"иванова", "d", "2026-12-21T11:00:00.000", "Дом", 5, 50}));
        panel_.SetSource(&source_);
        panel_.ShowLearner("петров", QStringLiteral("Петров"));
        panel_.resize(900, 600);
    }
    // The test clock is shared by the whole process, so it would otherwise stay set for the tests
    // that follow.
    void TearDown() override { platform::ResetTestClock(); }

    TestFolder folder_;
    platform::MessageRecorder messages_;
    MemoryKeptRecordings source_;
    // The path the panel gets when it asks where to save; a test sets it before it clicks.
    std::string target_;
    QString proposed_;
    // Declared last, so it is destroyed first, while the source it points to and the strings its
    // callback uses still exist. The callback reads the path at the moment of the click, not when
    // the panel is made.
    TRecordingsPanel panel_{[this](const QString& name, const QString&) {
        proposed_ = name;
        return QString::fromStdString(target_);
    }};
};

TEST_F(RecordingsPanelTest, ListsByDateWithLabelLengthAndSizeAndReadsContoursWhenChosen) {
    ASSERT_EQ(panel_.GridRecordings->rowCount(), 3);
    EXPECT_EQ(panel_.GridRecordings->item(0, 0)->text().toStdString(), "10.05.2026");
    EXPECT_EQ(panel_.GridRecordings->item(0, 1)->text().toStdString(), "Мама пришла?");
    EXPECT_EQ(panel_.GridRecordings->item(0, 2)->text().toStdString(), "Интонограф");
    // 10 silent and 80 voiced steps of 10 ms make 0.9 s, written with a decimal comma.
    EXPECT_EQ(panel_.GridRecordings->item(0, 3)->text().toStdString(), "0,9 с");
    EXPECT_EQ(panel_.GridRecordings->item(0, 4)->text().toStdString(), "9 КБ");
    EXPECT_EQ(panel_.LabelSizes->text().toStdString(), "Всего записей: 3, 39 КБ.");
    // Filling the list and the totals must manage with the summaries; contours and samples are
    // larger and wait until they are needed.
    EXPECT_EQ(source_.contoursCalls, 0);
    EXPECT_EQ(source_.samplesCalls, 0);

    panel_.GridRecordings->selectRow(2);
    ASSERT_EQ(panel_.Contours->Traces().size(), 1u);
    // This recording has 70 silent steps of 10 ms before the voice. Its label is empty, so the
    // title below ends with the exercise's name.
    EXPECT_DOUBLE_EQ(panel_.Contours->Traces()[0].onsetMs, 700);
    EXPECT_EQ(panel_.Contours->Traces()[0].title.toStdString(), "21.12.2026 Интонограф");
    EXPECT_NE(panel_.LabelSizes->text().indexOf(QStringLiteral("Занятие 21.12.2026: 1, 18 КБ.")),
              -1)
        << panel_.LabelSizes->text().toStdString();
    panel_.ChooseRows({2});
    EXPECT_EQ(source_.contoursCalls, 1);  // read once, then kept
    EXPECT_EQ(source_.samplesCalls, 0);
}

TEST_F(RecordingsPanelTest, PlaysWithAMovingCursorAndStops) {
    panel_.ChooseRows({1});
    panel_.BtnPlay->click();
    // The samples are fetched when playing starts; choosing the row reads the contours.
    EXPECT_EQ(source_.samplesCalls, 1);
    EXPECT_TRUE(panel_.BtnStop->isEnabled());
    QElapsedTimer waited;
    waited.start();
    // The events must be processed here, or the cursor would never move. The recording lasts 1.3 s
    // (40 and 90 steps), so at 100 ms it is still playing when Stop is clicked. The limit of 20 s
    // keeps a silent failure from hanging the run, and the check after the loop tells which of the
    // two ended it.
    while (panel_.Contours->Cursor().value_or(0) < 100 && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(panel_.Contours->Cursor().value_or(0), 100);
    panel_.BtnStop->click();
    // Stopping takes the cursor away altogether; it does not return to 0.
    EXPECT_FALSE(panel_.Contours->Cursor());
    EXPECT_FALSE(panel_.BtnStop->isEnabled());
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(RecordingsPanelTest, SavesOneAsWavAndAPairAsAPictureWithBothContours) {
    panel_.ChooseRows({0});
    target_ = folder_.File("сентябрь.wav");
    panel_.BtnWav->click();
    // The name is made of learner, date and label. The question mark is dropped, as Windows does
    // not allow it in file names.
    EXPECT_EQ(proposed_.toStdString(), "Петров 10.05.2026 Мама пришла.wav");
    const std::string wav = ReadBytes(target_);
    const std::vector<int16_t> samples = source_.Samples(1).value();
    // A plain PCM WAV file has a header of 44 bytes, then 2 bytes a sample. The samples are
    // compared as bytes in memory, which relies on a little-endian machine, the order WAV uses.
    ASSERT_EQ(wav.size(), 44 + samples.size() * 2);
    EXPECT_EQ(wav.compare(44, std::string::npos, reinterpret_cast<const char*>(samples.data()),
                          samples.size() * 2),
              0);

    panel_.ChooseRows({0, 2});
    ASSERT_EQ(panel_.Contours->Traces().size(), 2u);
    target_ = folder_.File("пара.png");
    panel_.BtnPng->click();
    const QImage picture(QString::fromStdString(target_));
    ASSERT_FALSE(picture.isNull());
    // Both traces' colours are in the picture: the blue first, the orange second.
    int blue = 0, orange = 0;
    // The colours are compared exactly, so pixels blended at the edges of a line do not count.
    // That is why a generous minimum is asked for and not an exact number.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            blue += c == QColor(0x1f, 0x5f, 0xbf);
            orange += c == QColor(0xd9, 0x48, 0x0f);
        }
    EXPECT_GT(blue, 500);
    EXPECT_GT(orange, 500);
    if (const QString keep = qEnvironmentVariable("ORVENA_HISTORY_KEEP"); !keep.isEmpty())
        picture.save(keep + QStringLiteral("/recordings-pair.png"));
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(RecordingsPanelTest, RemovingOlderAsksAndRemovesOnlyThoseBeforeThePeriod) {
    QStringList asked;
    bool answer = false;
    // The answer is captured by reference, so the same question can be refused first and accepted
    // later in the test.
    panel_.SetQuestion([&](const QString& question) {
        asked << question;
        return answer;
    });
    panel_.ComboAge->setCurrentIndex(1);  // six months: before 04.07.2026
    panel_.BtnRemove->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].toStdString(),
              "Удалить записи, сохранённые до 04.07.2026 (1 шт.)? Вернуть их будет нельзя.");
    // A refusal must leave both the source and the list untouched.
    EXPECT_TRUE(source_.removedBefore.empty());
    EXPECT_EQ(panel_.GridRecordings->rowCount(), 3);

    answer = true;
    panel_.BtnRemove->click();
    // The limit is the midnight that begins 04.07.2026, in the form the lesson times have, so the
    // two can be compared as text. One entry shows that the refused click removed nothing.
    EXPECT_EQ(source_.removedBefore, std::vector<std::string>{"2026-07-04T00:00:00.000"});
    ASSERT_EQ(panel_.GridRecordings->rowCount(), 2);
    EXPECT_EQ(panel_.GridRecordings->item(0, 0)->text().toStdString(), "14.09.2026");
    EXPECT_EQ(source_.Recordings("иванова").size(), 1u);

    panel_.ComboAge->setCurrentIndex(2);  // a year: nothing that old is left
    panel_.BtnRemove->click();
    // Still two questions: with nothing older than 04.01.2026 the panel tells so in a message and
    // does not ask.
    EXPECT_EQ(asked.size(), 2);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Записей старше года нет.");
}

TEST_F(RecordingsPanelTest, ARecordingGoneFromTheArchiveIsToldNotShown) {
    MemoryKeptRecordings other;
    panel_.SetSource(&other);
    panel_.ShowLearner("петров", QStringLiteral("Петров"));
    EXPECT_EQ(panel_.GridRecordings->rowCount(), 0);
    EXPECT_EQ(panel_.LabelSizes->text().toStdString(), "Записей нет.");

    // Listed, then removed by another program before it was chosen.
    other.Add(SpokenRecording({"петров", "a", "2026-12-01T10:00:00.000", ""}));
    panel_.ShowLearner("петров", QStringLiteral("Петров"));
    // The year alone is enough as a limit, since "2026-12-01T10:00:00.000" sorts before "2027" as
    // text. The panel is not shown the learner again, so its row still names the id that is gone.
    other.RemoveKeptBefore("петров", "2027");
    panel_.ChooseRows({0});
    EXPECT_TRUE(panel_.Contours->Traces().empty());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Записи 01.12.2026 Интонограф больше нет в архиве.");
}

// The keys and times are those of the learner's recordings in SetUp, so each lesson has exactly
// one recording.
std::vector<ArchivedLesson> LessonsAtoC() {
    std::vector<ArchivedLesson> lessons;
    for (const auto& [key, time] :
         {std::pair{"a", "2026-05-10T10:00:00.000"}, std::pair{"b", "2026-09-14T10:00:00.000"},
          std::pair{"c", "2026-12-21T10:00:00.000"}})
        lessons.push_back({key, time, "Петров", "3А", "Смирнова", "", {}, ""});
    return lessons;
}

TEST_F(RecordingsPanelTest, TheSummaryNamesTheRecordingsOfItsLessonsAndDrawsTheFirstAndTheLast) {
    std::vector<ArchivedLesson> lessons = LessonsAtoC();
    lessons.erase(lessons.begin());  // the period from September
    const SummaryRecordings recordings = SummaryRecordingsOf(source_, "петров", lessons);
    ASSERT_EQ(recordings.kept.size(), 2u);
    // Two contours, one for each picture; the samples play no part in a summary.
    EXPECT_EQ(source_.contoursCalls, 2);
    EXPECT_EQ(source_.samplesCalls, 0);
    const std::string summary = BuildProgressSummary(lessons, "04.01.2027", recordings);
    EXPECT_NE(summary.find("{\\b Записи голоса}"), std::string::npos);
    EXPECT_NE(summary.find("{\\b 14.09.2026} Интонограф: «Мама пришла?»"), std::string::npos);
    EXPECT_NE(summary.find("{\\b 21.12.2026} Интонограф\\par"), std::string::npos);
    EXPECT_EQ(summary.find("10.05.2026"), std::string::npos);
    size_t pictures = 0;
    // The first search asks for the full picture header, 640 by 320 pixels shown at 4800 by 2400
    // twips, and the following ones for any picture. A first picture of another size would thus
    // give a count of 0, and an extra picture a count above 2.
    for (size_t at = summary.find("{\\pict\\pngblip\\picw640\\pich320\\picwgoal4800\\pichgoal2400");
         at != std::string::npos; at = summary.find("{\\pict", at + 1))
        ++pictures;
    EXPECT_EQ(pictures, 2u);
    EXPECT_NE(summary.find("Первая запись: 14.09.2026 «Мама пришла?»; последняя: 21.12.2026 "
                           "Интонограф"),
              std::string::npos);
    EXPECT_NE(platform::Utf8ToCp1251(summary), "0");
    // Without recordings, the summary it always was.
    EXPECT_EQ(BuildProgressSummary(lessons, "04.01.2027", {}),
              BuildProgressSummary(lessons, "04.01.2027"));
    EXPECT_EQ(BuildProgressSummary(lessons, "04.01.2027").find("Записи голоса"), std::string::npos);

    // ORVENA_HISTORY_KEEP=<folder> keeps the summary to open in a word processor.
    if (const QString keep = qEnvironmentVariable("ORVENA_HISTORY_KEEP"); !keep.isEmpty())
        WriteReportFile(keep.toStdString() + "/summary-recordings.rtf", summary);
}

// The PNG bytes as the hexadecimal text of an RTF picture.
std::string HexOf(const std::string& bytes) {
    std::string hex;
    // The bytes must be unsigned: the first byte of a PNG is 0x89, which as a negative char would
    // give a negative index. Here it becomes "89", the high half first.
    for (const unsigned char byte : bytes) {
        static constexpr char kDigits[] = "0123456789abcdef";
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

TEST(ReportPictureTest, APictureParagraphHoldsThePngWholeAndLeavesTheReportAsItWas) {
    MemoryKeptRecordings source;
    const int64_t id =
        source.Add(SpokenRecording({"петров", "c", "2026-12-21T10:00:00.000", "Дом"}));
    const KeptRecordingInfo info = source.Recordings("петров").at(0);
    ASSERT_EQ(info.id, id);
    // The size has the same proportions as the picture in the paragraph below, so nothing is
    // stretched.
    const std::optional<ContourPng> png = KeptContourPng(source, info, QSize(800, 400));
    ASSERT_TRUE(png);
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(png->png), "PNG").isNull());

    const std::string table = BuildReportHeader({"21.12.2026", "Петров", "3А", "Смирнова"}) +
                              BuildReportRow("Интонограф", "3", "Итог", "", false, false);
    // The paragraph is given the width in twips, 7200 or 5 inches, and the height follows from the
    // pixels: 7200 * 400 / 800 = 3600.
    const std::string paragraph =
        BuildPictureParagraph({{png->png, 800, 400, 7200}}, "Интонограф: «Дом»");
    const std::string report = table + paragraph + ReportEnd();
    EXPECT_EQ(report.substr(0, table.size()), table);  // text and table as without a picture
    EXPECT_EQ(
        paragraph.find("\\pard\\qc\\sb120\\sa60 {\\pict\\pngblip\\picw800\\pich400\\picwgoal7200"
                       "\\pichgoal3600\r\n"),
        0u);
    std::string hex = paragraph;
    // The digits begin after the line break that ends the picture's header and run to the first
    // closing brace, which cannot occur among them. The line breaks that wrap them are taken out
    // before comparing.
    hex.erase(0, hex.find("\r\n") + 2);
    hex.erase(hex.find('}'));
    std::erase(hex, '\r');
    std::erase(hex, '\n');
    EXPECT_EQ(hex, HexOf(png->png));
    EXPECT_NE(paragraph.find("\\pard\\qc\\sa120 Интонограф: «Дом»\\par"), std::string::npos);
    EXPECT_NE(platform::Utf8ToCp1251(report), "0");

    if (const QString keep = qEnvironmentVariable("ORVENA_HISTORY_KEEP"); !keep.isEmpty())
        WriteReportFile(keep.toStdString() + "/report-recording.rtf", report);
}

TEST(ReportPictureTest, TheReportDrawsOnlyTheRecordingsOfItsOwnLesson) {
    MemoryKeptRecordings source;
    const std::string lesson = "written 2026-12-21T10:00:00.000";
    // The stored key is an origin, a space and the lesson's own key, while the report asks with
    // the lesson's key alone.
    source.Add(SpokenRecording({"петров", "origin-1 " + lesson, "2026-12-21T10:00:00.000", "Дом"}));
    source.Add(SpokenRecording({"петров", "origin-1 " + lesson, "2026-12-21T10:00:00.000", ""}));
    // This key also ends with the lesson's text, but an "x" stands directly before it, so
    // comparing the endings without the space would wrongly take it in.
    source.Add(
        SpokenRecording({"петров", "origin-1 x" + lesson, "2026-12-21T10:00:00.000", "Чужая"}));
    source.Add(SpokenRecording({"петров", "origin-1 written 2026-12-20T10:00:00.000",
                                "2026-12-20T10:00:00.000", "Вчера"}));
    const std::string pictures = ReportRecordingPictures(source, "петров", lesson);
    EXPECT_NE(pictures.find("Интонограф: «Дом»\\par"), std::string::npos);
    EXPECT_NE(pictures.find("\\pard\\qc\\sa120 Интонограф\\par"), std::string::npos);
    EXPECT_EQ(pictures.find("Чужая"), std::string::npos);
    EXPECT_EQ(pictures.find("Вчера"), std::string::npos);
    // Two of the four belong to the lesson; the others must be passed over by their keys, before
    // their contours are read.
    EXPECT_EQ(source.contoursCalls, 2);
    EXPECT_EQ(source.samplesCalls, 0);
    // No recording of the lesson: nothing is added to the report.
    EXPECT_EQ(ReportRecordingPictures(source, "петров", "written 2026-12-22T10:00:00.000"), "");
    // The lesson's key is right but the learner is not, so again nothing may be added.
    EXPECT_EQ(ReportRecordingPictures(source, "иванова", lesson), "");
}

}  // namespace
}  // namespace report

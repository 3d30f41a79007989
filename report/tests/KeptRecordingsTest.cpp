// Recordings kept with a lesson in the lesson archive, on the file and on a
// PostgreSQL server the test starts: stored with the lesson, read back on a
// fresh connection bit for bit, replaced by a resave, removed by age, sent on
// through the outbox, and listed without a byte of samples or contours read.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ArchiveKeptRecordings.h"
#include "ArchiveLocation.h"
#include "KeptRecordingBytes.h"
#include "LessonArchiving.h"
#include "LessonOutbox.h"
#include "MemoryKeptRecordings.h"
#include "PostgresServer.h"
#include "ReportTestSupport.h"
#include "SqliteArchiveSql.h"

namespace report {
namespace {

using testing::PostgresServer;
using testing::TestFolder;

constexpr int32_t kRate = 23438;
// 5000 ms spread over the 94 points that Recording() gives each contour, about 53.19 ms a step. It
// is no whole number, so a store that rounded the step would fail the comparison of stepMs.
constexpr double kStepMs = 5000.0 / 94;

// A voice-like signal that uses the whole 16-bit range, ends included.
std::vector<int16_t> Samples(size_t count, int seed) {
    std::vector<int16_t> samples(count);
    // The seed sets the frequency: the phase grows by 0.03 * (seed + 1) a sample. The XOR with 0
    // to 6 touches only the lowest three bits, so a value stays in its own group of eight: 32767
    // can only drop, to 32761 at least, and -32767 reaches -32768 at the lowest. The cast to 16
    // bits therefore never overflows.
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(
            std::lround(32767 * std::sin(0.03 * static_cast<double>(i) * (seed + 1))) ^
            static_cast<long>(i % 7));
    // Sets both ends by hand, since the sine need not land on them. The guard also keeps an empty
    // or one-sample vector from being written past its end.
    if (count > 2) {
        samples[0] = -32768;
        samples[1] = 32767;
    }
    return samples;
}

// Steps of 2.5 from a whole start are exact in a 32-bit float, so the tests may compare contours
// with plain equality after PackContour has narrowed them. Contour(94, 200) runs from 200 to
// 432.5, Contour(94, -50) from -50 to 182.5.
std::vector<double> Contour(size_t count, double from) {
    std::vector<double> values(count);
    for (size_t i = 0; i < count; ++i) values[i] = from + 2.5 * static_cast<double>(i);
    return values;
}

// Builds a recording in its stored form. The signal's seed is the label's length in bytes, so a
// test can compute the expected samples again from the label alone, and two labels of equal length
// share one signal. The id, the lesson's key and time and storedBytes are not set here: the tests
// expect them from the listing. Without loudness the packed string stays empty.
ArchivedRecording Recording(const std::string& label, size_t samples, bool loudness = true) {
    ArchivedRecording recording;
    recording.info.exercise = "Интонограф";
    recording.info.label = label;
    recording.info.box = 1;
    recording.info.sampleRate = kRate;
    const std::vector<int16_t> values = Samples(samples, static_cast<int>(label.size()));
    recording.info.sampleCount = static_cast<int64_t>(values.size());
    recording.info.loudnessThresholdDb = 20;
    recording.info.rangeLowHz = 180;
    recording.info.rangeHighHz = 520;
    recording.stepMs = kStepMs;
    recording.flac = EncodeFlac(values, kRate);
    recording.pitch = PackContour(Contour(94, 200));
    if (loudness) recording.loudness = PackContour(Contour(94, -50));
    return recording;
}

ArchivedLesson Lesson(const std::string& key, const std::string& time, const std::string& learner,
                      std::vector<ArchivedRecording> recordings) {
    ArchivedLesson lesson{key, time, learner, "3А", "Смирнова", "", {}, ""};
    lesson.records.push_back({"Интонограф", "3", "Пороги: 20", "", false, 9, "", {}});
    // Assigning even an empty vector gives the optional a value, which a save takes as "this
    // lesson has no recordings". A test that means "nothing said about recordings" has to call
    // reset() on it afterwards.
    lesson.recordings = std::move(recordings);
    return lesson;
}

// Counts what a connection reads: blob columns, and the statements run.
class ProbeSql : public ArchiveSql {
public:
    explicit ProbeSql(std::unique_ptr<ArchiveSql> inner) : inner_(std::move(inner)) {}
    int64_t bytesRead = 0;  // blob bytes, and one for each blob column read
    std::vector<std::string> statements;

    void Execute(const std::string& sql, const SqlValues& values) override {
        // Noted before it is passed on, so a statement that throws is in the list as well.
        statements.push_back(sql);
        inner_->Execute(sql, values);
    }
    void Query(const std::string& sql, const SqlValues& values,
               const std::function<void(const SqlRow&)>& eachRow) override {
        statements.push_back(sql);
        // The wrapper lives only for one call of eachRow and holds plain references to the row and
        // the counter, so a callback must not keep the row it is given.
        inner_->Query(sql, values, [&](const SqlRow& row) {
            const CountingRow counting(row, bytesRead);
            eachRow(counting);
        });
    }
    // These calls carry neither SQL text nor rows, so they go straight through and leave both
    // counters alone.
    bool TableExists(const std::string& name) override { return inner_->TableExists(name); }
    void Begin(SqlLock lock) override { inner_->Begin(lock); }
    void Commit() override { inner_->Commit(); }
    void Rollback() override { inner_->Rollback(); }
    const char* SerialKey() const override { return inner_->SerialKey(); }
    const char* RandomId() const override { return inner_->RandomId(); }
    const char* BlobType() const override { return inner_->BlobType(); }

private:
    class CountingRow : public SqlRow {
    public:
        CountingRow(const SqlRow& row, int64_t& bytes) : row_(row), bytes_(bytes) {}
        bool IsNull(int column) const override { return row_.IsNull(column); }
        std::string Text(int column) const override { return row_.Text(column); }
        int64_t Int(int column) const override { return row_.Int(column); }
        std::string Bytes(int column) const override {
            std::string bytes = row_.Bytes(column);
            // The extra one makes a read of an empty blob visible too; with the size alone it
            // would add 0 and pass for no read at all.
            bytes_ += static_cast<int64_t>(bytes.size()) + 1;
            return bytes;
        }

    private:
        const SqlRow& row_;
        int64_t& bytes_;
    };

    std::unique_ptr<ArchiveSql> inner_;
};

enum class Engine { File, Server };

// One archive per test, on the engine of the parameter; Fresh() is a new
// connection to it, as another program would open it.
class KeptRecordingsTest : public ::testing::TestWithParam<Engine> {
protected:
    // Starts a server only for the runs that need one; the file runs need no more than folder_.
    void SetUp() override {
        if (GetParam() == Engine::Server) {
            server_ = std::make_unique<PostgresServer>();
            server_->CreateDatabase("centre");
        }
    }

    // Both branches lead to the same data each time within one test, the database "centre" or
    // history.db in folder_, so what one connection stored another can read.
    std::unique_ptr<ArchiveSql> Connection() {
        if (GetParam() == Engine::Server) return ConnectToServer(server_->ServerFor("centre"));
        return std::make_unique<SqliteArchiveSql>(folder_.File("history.db"), 3000,
                                                  SqliteArchiveSql::Mode::ReadWrite);
    }
    // In Fresh().Store(...) the archive is a temporary and is gone at the end of the statement. A
    // later Fresh() thus sees only what really reached the file or the server.
    LessonArchive Fresh() { return LessonArchive(Connection()); }

    // Null in the file runs; Connection() uses it only on the server branch.
    std::unique_ptr<PostgresServer> server_;
    TestFolder folder_;
};

TEST_P(KeptRecordingsTest, KeptWithTheLessonAndReadBackWholeOnAFreshConnection) {
    const ArchivedRecording question = Recording("Мама пришла?", 360000);
    const ArchivedRecording plain = Recording("", 12345, false);
    Fresh().Store(Lesson("written 1", "2027-01-04T10:00:00.000", "Петров Петя", {question, plain}));

    LessonArchive archive = Fresh();
    ArchiveKeptRecordings source(archive);
    // Lower case and two spaces on purpose: the lesson was stored for "Петров Петя", and
    // LearnerKey has to bring both spellings to one key.
    const std::vector<KeptRecordingInfo> listed = source.Recordings(LearnerKey("петров  петя"));
    ASSERT_EQ(listed.size(), 2u);
    const KeptRecordingInfo& first = listed[0];
    EXPECT_EQ(first.lessonKey, "written 1");
    EXPECT_EQ(first.lessonTime, "2027-01-04T10:00:00.000");
    EXPECT_EQ(first.exercise, "Интонограф");
    EXPECT_EQ(first.label, "Мама пришла?");
    EXPECT_EQ(first.box, 1);
    EXPECT_EQ(first.sampleRate, kRate);
    EXPECT_EQ(first.sampleCount, 360000);
    EXPECT_EQ(first.loudnessThresholdDb, 20);
    EXPECT_EQ(first.rangeLowHz, 180);
    EXPECT_EQ(first.rangeHighHz, 520);
    // Two contours of 94 points at 4 bytes a point make 752 bytes on top of the FLAC stream.
    EXPECT_EQ(first.storedBytes, static_cast<int64_t>(question.flac.size() + 2 * 94 * 4));
    EXPECT_LT(first.storedBytes, 360000 * 2) << "FLAC is smaller than the raw samples";
    EXPECT_EQ(listed[1].label, "");

    const auto samples = source.Samples(first.id);
    ASSERT_TRUE(samples);
    // Computed anew with the seed Recording() used, the label's byte count, so the stored samples
    // are compared with the signal and not merely with another decoding of the same stream.
    EXPECT_TRUE(*samples == Samples(360000, static_cast<int>(question.info.label.size())));
    const auto contours = source.Contours(first.id);
    ASSERT_TRUE(contours);
    EXPECT_DOUBLE_EQ(contours->stepMs, kStepMs);
    EXPECT_EQ(contours->pitchHz, Contour(94, 200));
    EXPECT_EQ(contours->loudnessDb, Contour(94, -50));
    // The second recording was stored with an empty loudness string. It must still be found, with
    // an empty contour in place of a failure.
    const auto withoutLoudness = source.Contours(listed[1].id);
    ASSERT_TRUE(withoutLoudness);
    EXPECT_TRUE(withoutLoudness->loudnessDb.empty());

    // Well past both ids just listed. An unknown id gives an empty optional, and an unknown
    // learner below gives an empty list; neither throws.
    EXPECT_FALSE(source.Samples(first.id + 1000));
    EXPECT_FALSE(source.Contours(first.id + 1000));
    EXPECT_TRUE(source.Recordings(LearnerKey("Сидоров")).empty());
}

// Goes through the three things a resave can say: other recordings (they replace the old ones), an
// optional without a value (the kept ones stay), and an empty list (they are removed).
TEST_P(KeptRecordingsTest, AResaveReplacesTheRecordingsAndASaveWithoutThemLeavesThem) {
    const std::string time = "2027-01-04T10:00:00.000";
    Fresh().Store(
        Lesson("written 1", time, "Петров", {Recording("раз", 100), Recording("два", 100)}));
    Fresh().Store(Lesson("written 1", time, "Петров", {Recording("три", 100)}));
    ArchivedLesson untouched = Lesson("written 1", time, "Петров", {});
    untouched.recordings.reset();  // as an import of an exported archive stores it
    Fresh().Store(untouched);

    LessonArchive archive = Fresh();
    ArchiveKeptRecordings source(archive);
    std::vector<KeptRecordingInfo> listed = source.Recordings(LearnerKey("Петров"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].label, "три");
    // Counted in the table itself, because Recordings() would look right even if sample rows of
    // replaced recordings were left behind. Three were stored in all, two of them replaced, so one
    // must remain.
    int64_t data = 0;
    archive.Sql().Query("SELECT count(*) FROM kept_recording_data", {},
                        [&](const SqlRow& row) { data = row.Int(0); });
    EXPECT_EQ(data, 1) << "the replaced recordings' samples went with them";

    // An empty list, unlike the reset() above, removes the last recording. The archive opened
    // earlier has to see this change made over another connection.
    Fresh().Store(Lesson("written 1", time, "Петров", {}));
    EXPECT_TRUE(source.Recordings(LearnerKey("Петров")).empty());
}

TEST_P(KeptRecordingsTest, RemovingOldRecordingsTakesOnlyTheLearnersEarlierLessons) {
    Fresh().Store(
        Lesson("written 1", "2026-09-01T10:00:00.000", "Петров", {Recording("сентябрь", 50)}));
    Fresh().Store(
        Lesson("written 2", "2026-12-01T10:00:00.000", "Петров", {Recording("декабрь", 50)}));
    Fresh().Store(
        Lesson("written 3", "2026-09-01T11:00:00.000", "Сидоров", {Recording("чужая", 50)}));

    LessonArchive archive = Fresh();
    ArchiveKeptRecordings source(archive);
    // The cutoff lies between Петров's two lessons, so one of his recordings goes. Сидоров's
    // lesson is also older than the cutoff and shows that the learner's key limits the removal.
    EXPECT_EQ(source.RemoveKeptBefore(LearnerKey("Петров"), "2026-10-01T00:00:00"), 1);
    const std::vector<KeptRecordingInfo> left = source.Recordings(LearnerKey("Петров"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].label, "декабрь");
    EXPECT_EQ(source.Recordings(LearnerKey("Сидоров")).size(), 1u);
    EXPECT_EQ(archive.Lessons(LearnerKey("Петров")).size(), 2u) << "the lessons stay";
    // The same cutoff again finds nothing left to take, so repeating a removal does no harm and
    // reports 0.
    EXPECT_EQ(source.RemoveKeptBefore(LearnerKey("Петров"), "2026-10-01T00:00:00"), 0);
}

TEST_P(KeptRecordingsTest, AThousandRecordingsAreListedWithoutReadingSamplesOrContours) {
    constexpr int kLessons = 100;
    constexpr int kPerLesson = 10;
    {
        LessonArchive archive = Fresh();
        // Encoded once and copied ten times, as encoding a thousand would only slow the test.
        // Being alike also lets the sum of sizes below be checked as ten times the first.
        const std::vector<ArchivedRecording> ten(kPerLesson, Recording("фраза", 4000));
        for (int i = 0; i < kLessons; ++i)
            archive.Store(Lesson("written " + std::to_string(i),
                                 "2026-" + std::to_string(1000 + i) + "T10:00:00.000", "Петров",
                                 ten));
    }
    auto probe = std::make_unique<ProbeSql>(Connection());
    // The archive takes ownership of the probe, so this plain pointer is the only way to its
    // counters, and it is valid only as long as the archive lives.
    ProbeSql* seen = probe.get();
    LessonArchive archive(std::move(probe));
    ArchiveKeptRecordings source(archive);
    // Drops the statements run while opening, so the loop below judges the listing alone.
    // bytesRead is not reset: its zero covers the opening too.
    seen->statements.clear();

    const std::vector<KeptRecordingInfo> listed = source.Recordings(LearnerKey("Петров"));
    ASSERT_EQ(listed.size(), static_cast<size_t>(kLessons * kPerLesson));
    EXPECT_EQ(seen->bytesRead, 0);
    // Stricter than counting bytes: the listing may not even name the table of samples and
    // contours, so storedBytes has to come from elsewhere.
    for (const std::string& statement : seen->statements)
        EXPECT_EQ(statement.find("kept_recording_data"), std::string::npos) << statement;
    int64_t perLesson = 0;
    for (const KeptRecordingInfo& info : listed)
        if (info.lessonKey == "written 7") perLesson += info.storedBytes;
    EXPECT_EQ(perLesson, kPerLesson * listed[0].storedBytes) << "sizes sum per lesson";

    // One recording looked at reads that one only.
    ASSERT_TRUE(source.Samples(listed[500].id));
    // The FLAC stream's bytes plus the one that the probe adds per blob column. Reading a contour
    // along with it, or a neighbour's samples, would raise the sum.
    EXPECT_EQ(seen->bytesRead, static_cast<int64_t>(Recording("фраза", 4000).flac.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, KeptRecordingsTest,
                         ::testing::Values(Engine::File, Engine::Server), [](const auto& info) {
                             // Gives each run a readable suffix, /File or /Server, where
                             // googletest would otherwise number them.
                             return info.param == Engine::File ? "File" : "Server";
                         });

TEST(KeptRecordingsOnTheWay, HeldLessonsReachTheServerWithTheirRecordings) {
    PostgresServer server;
    server.CreateDatabase("centre");
    TestFolder folder;
    const ArchivedRecording kept = Recording("Мама пришла?", 20000);
    {
        LessonArchive local(folder.File("history.db"));
        local.Store(Lesson("written 1", "2027-01-04T10:00:00.000", "Петров", {kept}));
        LessonOutbox outbox(local);
        outbox.Hold("written 1");
        LessonArchive centre(ConnectToServer(server.ServerFor("centre")));
        EXPECT_EQ(outbox.SendTo(centre), 1);
        // A lesson that has been delivered is no longer held, so a second sending finds nothing.
        EXPECT_EQ(outbox.SendTo(centre), 0);
    }
    LessonArchive centre(ConnectToServer(server.ServerFor("centre")));
    ArchiveKeptRecordings source(centre);
    const std::vector<KeptRecordingInfo> listed = source.Recordings(LearnerKey("Петров"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].label, "Мама пришла?");
    EXPECT_EQ(*source.Samples(listed[0].id), *DecodeFlac(kept.flac));
}

TEST(KeptRecordingsOnTheWay, AnArchiveOfTheLastVersionGainsTheTablesAndKeepsItsLessons) {
    TestFolder folder;
    {
        // The 3 makes this archive one of schema version 3, before the tables for recordings; the
        // plain constructor further down brings the same file to 4.
        LessonArchive old(std::make_unique<SqliteArchiveSql>(folder.File("history.db"), 3000,
                                                             SqliteArchiveSql::Mode::ReadWrite),
                          3);
        ArchivedLesson lesson = Lesson("written 1", "2026-12-01T10:00:00.000", "Петров", {});
        lesson.recordings.reset();
        old.Store(lesson);
        ArchiveKeptRecordings before(old);
        // Listing and removing on the older schema answer with nothing instead of failing on the
        // absent tables. The cutoff "2027" sorts after the lesson's time, so the 0 is not owed to
        // the date.
        EXPECT_TRUE(before.Recordings(LearnerKey("Петров")).empty());
        EXPECT_EQ(before.RemoveKeptBefore(LearnerKey("Петров"), "2027"), 0);
    }
    LessonArchive archive(folder.File("history.db"));
    EXPECT_EQ(archive.SchemaVersion(), 4);
    EXPECT_EQ(archive.Lessons("").size(), 1u);
    EXPECT_TRUE(ArchiveKeptRecordings(archive).Recordings(LearnerKey("Петров")).empty());
}

void KeepInStore(TestFolder& folder, const std::string& writtenAt, const ArchivedRecording& r) {
    testing::KeepInLessonStore(folder.File("user_data"), writtenAt, r);
}

TEST(KeptRecordingsOnTheWay, ArchivingALessonTakesItsRecordingsAndASecondSaveKeepsThemOnce) {
    TestFolder folder;
    folder.Insert({"Интонограф", "3", "Пороги: 20", std::nullopt, false});
    // Both go into user_data, the store of the running lesson, and only ArchiveLesson carries them
    // into history.db.
    KeepInStore(folder, "2027-01-04T10:05:00.000", Recording("Мама пришла?", 30000));
    KeepInStore(folder, "2027-01-04T10:06:00.000", Recording("Мама пришла.", 30000));
    const LessonHeader header{"Петров Петя", "3А", "Смирнова", "", "2027-01-04T10:30:00.000"};
    // A result that tests false means that the lesson was archived. The second round saves the
    // same lesson again and must replace its two recordings, not bring them to four.
    for (int save = 0; save < 2; ++save)
        EXPECT_FALSE(ArchiveLesson(folder.File("user_data"), folder.File("history.db"), header));

    LessonArchive archive(folder.File("history.db"));
    ArchiveKeptRecordings source(archive);
    const std::vector<KeptRecordingInfo> listed = source.Recordings(LearnerKey("Петров Петя"));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].label, "Мама пришла?");
    EXPECT_EQ(listed[1].label, "Мама пришла.");
    EXPECT_EQ(listed[0].lessonKey, archive.Lessons("")[0].key);
    EXPECT_EQ(source.Contours(listed[1].id)->pitchHz, Contour(94, 200));
}

TEST(KeptRecordingsOnTheWay, ALessonOfRecordingsAloneIsArchivedByTheFirstOfThem) {
    TestFolder folder;
    KeepInStore(folder, "2027-01-04T10:05:00.000", Recording("только запись", 3000));
    const LessonHeader header{"Петров", "3А", "Смирнова", "", "2027-01-04T10:30:00.000"};
    EXPECT_FALSE(ArchiveLesson(folder.File("user_data"), folder.File("history.db"), header));
    // The same key has to come out of the second save, although there is no exercise record to
    // take it from; otherwise the archive would hold two lessons.
    EXPECT_FALSE(ArchiveLesson(folder.File("user_data"), folder.File("history.db"), header));
    LessonArchive archive(folder.File("history.db"));
    const std::vector<ArchivedLesson> lessons = archive.Lessons("");
    ASSERT_EQ(lessons.size(), 1u);
    // The time of the first recording, 10:05, and not the header's 10:30.
    EXPECT_EQ(lessons[0].dateTime, "2027-01-04T10:05:00.000");
    EXPECT_EQ(ArchiveKeptRecordings(archive).Recordings(LearnerKey("Петров")).size(), 1u);
}

TEST(KeptRecordingBytes, SamplesAndContoursComeBackAsTheyWere) {
    struct Case {
        const char* name;
        std::vector<int16_t> samples;
    };
    const Case cases[] = {{"one", {-32768}},
                          {"ends and zero", {-32768, 32767, 0, 1, -1}},
                          {"15 s of voice", Samples(360000, 3)}};
    for (const Case& c : cases) {
        const auto decoded = DecodeFlac(EncodeFlac(c.samples, kRate));
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_TRUE(*decoded == c.samples) << c.name;
    }
    const std::vector<double> contour{0, 212.5, 1e-3, -48.25, 12000};
    const std::vector<double> back = UnpackContour(PackContour(contour));
    ASSERT_EQ(back.size(), contour.size());
    // A contour is kept as 32-bit floats: 212.5 comes back exactly, 1e-3 only as the float nearest
    // to it. So the expected value makes the same trip through float.
    for (size_t i = 0; i < contour.size(); ++i)
        EXPECT_EQ(back[i], static_cast<double>(static_cast<float>(contour[i])));
    EXPECT_EQ(PackContour(contour).size(), contour.size() * 4);
}

TEST(KeptRecordingBytes, BytesThatAreNoFlacStreamGiveNothing) {
    const std::string flac = EncodeFlac(Samples(5000, 1), kRate);
    // Nothing at all, the start of another format, a cut stream and zeros of full length. The cut
    // one begins just like a real stream, so looking at the opening bytes alone would not be
    // enough to refuse it.
    for (const std::string& bytes : {std::string(), std::string("RIFF....WAVEfmt "),
                                     flac.substr(0, 20), std::string(flac.size(), '\0')})
        EXPECT_FALSE(DecodeFlac(bytes)) << bytes.size() << " bytes";
}

}  // namespace
}  // namespace report

// "В архив" in a lesson: the virtual unit speaks a known glide into the
// intonograph, the teacher keeps the live box with a label, the report
// program archives the lesson, and a fresh connection to the archive gives
// back the samples bit for bit and the contour the window drew. Without a
// learner for the lesson nothing is offered.
#include <SQLiteCpp/SQLiteCpp.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>

#include "host/LessonLearner.h"
#include "host/StatisticsStore.h"
#include "platform/forms/SpeedButton.h"
#include "report/ArchiveKeptRecordings.h"
#include "report/LessonArchiving.h"
#include "support/ExerciseFixture.h"
#include "support/RecordingLessonServices.h"
#include "support/WaveLesson.h"
#include "voice/IntonographGameForm.h"
#include "voice/Wave2GameForm.h"

namespace {

// The using-declarations make the live recording and the contour ring public, so a test can hold
// the window's own values against what was kept.
class Intonograph : public WaveProbe<TIntonographGameForm> {
public:
    using TIntonographGameForm::LiveRecording;
    using TIntonographGameForm::pitchValues;
};

// The same opening-up for the second window, which the tests here drive through fed values instead
// of a simulated signal.
class Wave2 : public WaveProbe<TWave2GameForm> {
public:
    using TWave2GameForm::freqValues;
    using TWave2GameForm::recordBuffer;
};

constexpr const char* kUserData = "sessreport/user_data";

// The lesson's store as the launcher opens it, for the learner given.
void OpenLesson(const std::string& learner) {
    // SQLite creates a missing database file but not a missing directory, so the directory has to
    // come first. The CREATE TABLE has no IF NOT EXISTS and throws on a second run over the same
    // file.
    std::filesystem::create_directories("sessreport");
    {
        // The inner braces close this connection before the store opens the same file.
        SQLite::Database db(kUserData, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(
            "CREATE TABLE min_stats (id INTEGER PRIMARY KEY, exercise_int INTEGER,"
            " exercise_text VARCHAR(255), timer VARCHAR(32), full_text TEXT, note TEXT,"
            " is_gtest INTEGER)");
    }
    // A fatal assertion returns from the function it stands in, so this helper has to be void, and
    // a failure here leaves the learner unset.
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
    vox::SetLessonLearner(learner);
}

// Counts through a new read-only connection, so it sees what has been committed to the file rather
// than what the store holds in memory. OpenLesson creates just min_stats. The query throws if the
// store has not added kept_recordings.
int KeptInStore() {
    SQLite::Database db(kUserData, SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT count(*) FROM kept_recordings").getInt();
}

// Answers the label dialog with text, or with Esc.
void AnswerLabelSoon(std::optional<QString> text) {
    // Schedule the answer before the key or click that opens the dialog, because that call does
    // not return while the dialog is up. The text is captured by value since the lambda runs after
    // this function has ended.
    AnswerModalWindowSoon([text](QWidget* window) {
        // No value means Esc, while an empty string is a real answer and accepts the dialog with
        // an empty label.
        if (!text) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(window, &esc);
            return;
        }
        // The edit is found by object name. Renaming it in the dialog would give a null pointer
        // here.
        window->findChild<QLineEdit*>(QStringLiteral("KeptLabel"))->setText(*text);
        static_cast<QDialog*>(window)->accept();
    });
}

class KeepRecordingTest : public WaveLesson {
protected:
    // The learner and the store are set through free functions and outlive the fixture object, so
    // both are reset here or the next test would inherit them.
    void TearDown() override {
        vox::SetLessonLearner("");
        vox::CloseActiveStore();
        WaveLesson::TearDown();
    }
};

// Rounds each value to single precision and back, as the archived contour comes back: 0.1 turns
// into about 0.10000000149. With this the contours can be compared exactly, without a tolerance.
std::vector<double> AsFloats(std::vector<double> values) {
    for (double& v : values) v = static_cast<float>(v);
    return values;
}

TEST_F(KeepRecordingTest, AKeptGlideComesBackFromTheArchiveAsTheWindowHadIt) {
    OpenLesson("Петров Петя");
    ASSERT_TRUE(Open("silence 0.3 s; sweep 250-550 Hz -12 dB 3 s; silence", "TIntonographGameForm",
                     [] { return TGameForm::Create<Intonograph>(); }));
    auto* form = static_cast<Intonograph*>(Window());
    std::vector<int16_t> recorded;
    std::vector<double> contour;
    bool offered = false;
    // The script starts a recording, waits for it to end by itself, keeps it and leaves. The
    // samples and the contour are copied before Ctrl+S, so the expected values do not depend on
    // the keeping code and stay valid after the window has closed.
    RunType(31, {{0.2, [&] { form->Press(forms::kVkSpace); }},
                 {0.1, [] {}, [&] { return !form->recording; }},
                 {0.1,
                  [&] {
                      offered = form->SpeedButtonKeep->isVisible();
                      const RecordBuffer& live = form->LiveRecording();
                      recorded.assign(live.Data(), live.Data() + live.Count());
                      contour = form->pitchValues.InTimeOrder();
                      AnswerLabelSoon(QStringLiteral("Мама пришла?"));
                      form->Ctrl('S');
                  }},
                 {0.1, [&] { form->SpeedButtonExitClick(); }}});
    EXPECT_TRUE(offered);
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(KeptInStore(), 1);
    // At 23438 samples a second this asks for more than about 2.1 s of sound, so an empty or
    // broken-off recording cannot pass.
    ASSERT_GT(recorded.size(), 50000u);
    ASSERT_EQ(contour.size(), 94u);

    const report::LessonHeader header{"Петров Петя", "3А", "Смирнова", "",
                                      "2027-01-04T10:30:00.000"};
    // A false result means success. The archive is read only after this call has copied the lesson
    // over.
    ASSERT_FALSE(report::ArchiveLesson(kUserData, "sessreport/history.db", header));

    report::LessonArchive archive("sessreport/history.db");  // a connection of its own
    report::ArchiveKeptRecordings source(archive);
    const std::vector<report::KeptRecordingInfo> kept =
        source.Recordings(report::LearnerKey("Петров Петя"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].exercise, "Интонограф");
    EXPECT_EQ(kept[0].label, "Мама пришла?");
    EXPECT_EQ(kept[0].box, 1);
    EXPECT_EQ(kept[0].sampleRate, 23438);
    EXPECT_EQ(kept[0].loudnessThresholdDb, -59) << "the zero line of threshold 10";
    EXPECT_GT(kept[0].rangeHighHz, kept[0].rangeLowHz);
    const auto samples = source.Samples(kept[0].id);
    ASSERT_TRUE(samples);
    // Compared inside EXPECT_TRUE so that a mismatch reports the two lengths instead of printing
    // sample values.
    EXPECT_TRUE(*samples == recorded)
        << samples->size() << " samples back, " << recorded.size() << " recorded";
    const auto contours = source.Contours(kept[0].id);
    ASSERT_TRUE(contours);
    EXPECT_EQ(contours->pitchHz, AsFloats(contour));
    EXPECT_TRUE(contours->loudnessDb.empty()) << "the contour view draws no bars";
    // 94 values over 5000 ms are about 53.19 ms apart.
    EXPECT_NEAR(contours->stepMs, 5000.0 / 94, 1e-9);
}

TEST_F(KeepRecordingTest, EscKeepsNothingAndAnEmptyBoxIsNotKept) {
    OpenLesson("Петров");
    Wave2* form = Make<Wave2>();
    Run(form, 30);
    ASSERT_TRUE(form->SpeedButtonKeep->isVisible());
    // With an empty box Ctrl+S answers with a message and opens no label dialog, so no answer is
    // scheduled for it.
    form->Ctrl('S');
    ASSERT_EQ(messages.Messages().size(), 1u) << "nothing recorded yet";
    EXPECT_EQ(KeptInStore(), 0);

    form->Press(forms::kVkSpace);
    // 94 values fill the box, and the tick after them ends the recording.
    Feed(form, std::vector<double>(94, -30.0), std::vector<double>(94, 300.0));
    form->GameTimerTimer();
    ASSERT_FALSE(form->recording);
    AnswerLabelSoon(std::nullopt);
    form->SpeedButtonKeep->Click();
    EXPECT_EQ(KeptInStore(), 0);

    AnswerLabelSoon(QString());
    form->SpeedButtonKeep->Click();
    ASSERT_EQ(KeptInStore(), 1);
    SQLite::Database db(kUserData, SQLite::OPEN_READONLY);
    // Each contour is a blob of 94 four-byte floats, 376 bytes. A NULL in one column would make
    // the whole concatenation NULL, so the match also shows that the empty label was stored as an
    // empty string.
    EXPECT_EQ(db.execAndGet("SELECT label || '|' || exercise || '|' || length(pitch_hz) || '|' || "
                            "length(loudness_db) FROM kept_recordings")
                  .getString(),
              "|Звуковой след|376|376");
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(KeepRecordingTest, TheIntonographKeepsTheContourOnlyWithTheRecordingItWasDrawnFrom) {
    RecordingLessonServices lesson;
    lesson.keepsRecordings = true;
    Intonograph* form = Make<Intonograph>();
    Run(form, 31);
    // Sings one box full. The bound of 47 ticks turns a recording that never ends into a failed
    // assertion instead of a hang.
    const auto sing = [&](double hz) {
        form->Press(forms::kVkSpace);
        for (int i = 0; i < 47 && form->recording; ++i) {
            Feed(form, {-20}, {}, {hz});
            form->GameTimerTimer();
        }
        ASSERT_FALSE(form->recording);
    };
    // Returns a copy of the newest draft, so it stays valid when later keeps make the vector grow.
    const auto keep = [&] {
        AnswerLabelSoon(QString());
        form->Ctrl('S');
        return lesson.kept.back();
    };
    sing(600);  // into A
    form->Ctrl('A');
    sing(300);  // into B; the contours are B's now
    EXPECT_EQ(keep().pitchHz, std::vector<double>(94, 300));
    // Back in the box sung at 600 Hz. The window has one contour, now that of the 300 Hz
    // recording, so the draft carries samples and no contour.
    form->Ctrl('A');
    const KeptRecordingDraft a = keep();
    EXPECT_FALSE(a.samples.empty());
    EXPECT_TRUE(a.pitchHz.empty()) << "B's contour is not A's";

    form->Ctrl('A');
    form->Ctrl('C');  // B's recording copied into A's box, its contour with it
    form->Ctrl('A');
    EXPECT_EQ(keep().pitchHz, std::vector<double>(94, 300));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(KeepRecordingTest, AnUnlimitedRecordingLongerThanItsContourIsKeptWithoutIt) {
    RecordingLessonServices lesson;
    lesson.keepsRecordings = true;
    Intonograph* form = Make<Intonograph>();
    Run(form, 31);
    form->SpeedButtonControlTimePlusClick();
    form->SpeedButtonControlTimePlusClick();  // 5, 10, then without a limit
    form->Press(forms::kVkSpace);
    // A 5 s box takes at most 47 such ticks, so 400 ticks run past 40 s, well over the 15 s that
    // are kept.
    for (int i = 0; i < 400; ++i) {
        Feed(form, {-20}, {}, {250.0 + i});
        form->GameTimerTimer();
    }
    form->Press(forms::kVkSpace);
    ASSERT_FALSE(form->recording);
    AnswerLabelSoon(QString());
    form->Ctrl('S');
    ASSERT_EQ(lesson.kept.size(), 1u);
    // 15 s at 24000 samples a second. Samples come from the start and the contour from the end, so
    // they would not describe the same sound.
    EXPECT_EQ(lesson.kept[0].samples.size(), 360000u) << "the first 15 s";
    EXPECT_TRUE(lesson.kept[0].pitchHz.empty()) << "the contour shows the last 15 s";
}

// One case for each missing condition: a store without a learner, then a learner without a store.
struct NotOffered {
    const char* name;
    const char* learner;
    bool store;
};

TEST_F(KeepRecordingTest, WithoutALearnerOrAStoreNothingIsOffered) {
    const NotOffered cases[] = {{"no learner", "", true}, {"statistics off", "Петров", false}};
    for (const NotOffered& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.store) OpenLesson(c.learner);
        // Repeated outside OpenLesson because the case without a store skips that call but still
        // needs its learner set.
        vox::SetLessonLearner(c.learner);
        Wave2* form = Make<Wave2>();
        Run(form, 30);
        EXPECT_FALSE(form->SpeedButtonKeep->isVisible());
        form->Press(forms::kVkSpace);
        Feed(form, std::vector<double>(94, -30.0), std::vector<double>(94, 300.0));
        form->GameTimerTimer();
        ASSERT_FALSE(form->recording);
        form->Ctrl('S');  // no dialog opens: the test would hang in it
        form->SpeedButtonKeep->Click();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(messages.Messages().empty());
        if (c.store) {
            EXPECT_EQ(KeptInStore(), 0);
        }
        // Closing the store here is what lets the second case begin without one.
        vox::CloseActiveStore();
    }
}

}  // namespace

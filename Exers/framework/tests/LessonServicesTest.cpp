// What a window asks of the lesson through the lesson services: scanning,
// the statistics setting, the record, the report program, and the own-text
// hook of the windows that compose their record themselves.
#include "framework/StatisticsText.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/Clock.h"
#include "support/ExerciseFixture.h"
#include "support/RecordingLessonServices.h"

namespace {

// A window that writes its own text when it has one.
class TOwnTextForm : public TTestGameForm {
public:
    // The optional holds a value even when the text is empty, so an empty own text still takes the
    // place of the windmill's text and nothing is stored.
    std::optional<QString> OwnStatisticsText() const override { return ownText; }
    QString ownText;
};

class LessonServicesTest : public ExerciseFixture {
protected:
    void SetUp() override {
        ExerciseFixture::SetUp();
        // A fixed clock makes the minutes in a record depend only on how far a test advances it.
        platform::SetTestClock(46000.5, 1000);
        MakeFile("sessreport/sessreport");  // the report program is installed
        // The outcome of the check is remembered across windows, so it is forgotten once the file
        // exists, and again in TearDown so that the next test does not inherit it.
        TGameForm::ForgetReportProgramCheck();
        lesson.statisticsOn = true;
    }
    void TearDown() override {
        TGameForm::ForgetReportProgramCheck();
        ExerciseFixture::TearDown();
    }
    // A window with the statistics of a windmill, shown.
    TTestGameForm* ShownForm() {
        TTestGameForm* form = MakeForm();
        form->statKind = vox::kStatPauses;
        Show(form, 0);
        return form;
    }
    // Something a windmill at threshold 10, pause 0 would have counted.
    static void CountATurn(TTestGameForm* form) {
        form->statStarted = true;
        form->thresholdUsed[0] = true;
        form->pauseUsed[0][0] = true;
    }

    // GoogleTest builds a new fixture for each test, so records and counts start afresh; only the
    // loop over own texts has to clear them itself.
    RecordingLessonServices lesson;
};

TEST_F(LessonServicesTest, MeasuringStartsAndStopsTheScan) {
    TTestGameForm* form = MakeForm();
    form->RunExercise(0, 0, "test.html");
    EXPECT_TRUE(lesson.scanning);
    form->Close();
    EXPECT_FALSE(lesson.scanning);
    EXPECT_EQ(lesson.scanStarts, 1);
    EXPECT_EQ(lesson.scanStops, 1);
}

TEST_F(LessonServicesTest, ClosingSavesTheRecordAndStartsTheReport) {
    TTestGameForm* form = ShownForm();
    CloseModalDialogsSoon();
    form->SbContr->Click();  // the control slice, before anything is counted
    ASSERT_TRUE(form->InControlSlice());
    CountATurn(form);
    platform::AdvanceTestClock(61000);
    form->Close();
    ASSERT_EQ(lesson.records.size(), 1u);
    const LessonRecord& record = lesson.records[0];
    EXPECT_EQ(record.exercise, "Тестовое упражнение");
    EXPECT_EQ(record.minutes, "2");
    EXPECT_EQ(record.text, "\r\nПорог: 10\r\nПаузы: 0");
    EXPECT_TRUE(record.controlSlice);
    EXPECT_EQ(lesson.reportsDue, 1);
    EXPECT_EQ(lesson.reportStarts, 1);
}

TEST_F(LessonServicesTest, NoReportWhenAskedForNoneOrNothingWasWritten) {
    TTestGameForm* form = ShownForm();
    form->WriteStatistics(false);  // nothing counted yet
    EXPECT_TRUE(lesson.records.empty());
    EXPECT_EQ(lesson.reportStarts, 0);
    CountATurn(form);
    // The argument true stores the record but holds the report back; the own-text test passes
    // false and gets the report started.
    form->WriteStatistics(true);
    EXPECT_EQ(lesson.records.size(), 1u);
    EXPECT_EQ(lesson.reportStarts, 0);
}

TEST_F(LessonServicesTest, StatisticsOffStoresNothingOnClose) {
    lesson.statisticsOn = false;
    TTestGameForm* form = ShownForm();
    // With a turn counted, only the switched-off setting can be what keeps the record from being
    // stored.
    CountATurn(form);
    EXPECT_FALSE(TGameForm::IsUseStatistics());
    form->Close();
    EXPECT_TRUE(lesson.records.empty());
    EXPECT_EQ(lesson.reportStarts, 0);
}

TEST_F(LessonServicesTest, AnOwnTextIsStoredWithoutTheClosingReminder) {
    struct Case {
        bool statisticsOn;
        const char* ownText;
        size_t records;
        int reportStarts;
    } cases[] = {
        {true, "Режим работы: 1\r\n", 1, 1},
        {true, "", 0, 0},  // nothing to store
        {false, "Режим работы: 1\r\n", 0, 0},
    };
    for (const Case& c : cases) {
        lesson.records.clear();
        lesson.reportStarts = 0;
        lesson.statisticsOn = c.statisticsOn;
        TGameForm::ForgetReportProgramCheck();
        auto* form = MakeOnScreen<TOwnTextForm>();
        form->statKind = vox::kStatPauses;  // not used: the own text wins
        CountATurn(form);
        form->ownText = QString::fromUtf8(c.ownText);
        form->WriteStatistics(false);
        ASSERT_EQ(lesson.records.size(), c.records) << c.ownText;
        if (c.records) {
            EXPECT_EQ(lesson.records[0].text, c.ownText);
        }
        EXPECT_EQ(lesson.reportStarts, c.reportStarts) << c.ownText;
        EXPECT_EQ(lesson.reportsDue, 0) << c.ownText;
    }
}

TEST_F(LessonServicesTest, WithoutServicesStatisticsAreOffAndNothingScans) {
    // The previous services are kept and put back before the fixture is torn down. The checks in
    // between are EXPECTs, so a failure does not skip the restoring. The recorder itself lives on,
    // which lets the last two checks prove that nothing reached it.
    LessonServices* installed = SetLessonServices(nullptr);
    EXPECT_FALSE(Lesson().StatisticsOn());
    EXPECT_FALSE(Lesson().StartScan());
    TTestGameForm* form = ShownForm();
    CountATurn(form);
    form->Close();
    SetLessonServices(installed);
    EXPECT_TRUE(lesson.records.empty());
    EXPECT_EQ(lesson.scanStarts, 0);
}

}  // namespace

// The library's exports as the launcher calls them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "driver/OrvenaSoundProcessor.h"
#include "host/ExerciseCatalogue.h"
#include "host/ExerciseWindows.h"
#include "host/HostState.h"
#include "host/StatisticsStore.h"
#include "host/UnitWatch.h"
#include "host/VoxSound.h"
#include "platform/forms/FormRegistry.h"
#include "platform/usblink/VirtualUnitControl.h"
#include "support/HostFixture.h"

namespace {

using hosttest::HostFixture;
using Texts = std::vector<std::string>;

const std::string kNotImplemented =
    "Обратитесь к разработчику: Данная игра не реализована в этой версии программы";

class ExportsTest : public HostFixture {
protected:
    ExportsTest() : HostFixture({"TTeacupGameForm", "TWave2GameForm", "TMatroskaGameForm"}) {}
};

TEST_F(ExportsTest, NothingRunsWhileTheUnitIsClosed) {
    InitExers();  // before ProcessorOpen: creates nothing
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(ProcessorCreateTest(2), 0);
    // A type beyond the catalogue also gives 0 without a message, so the closed unit is noticed
    // before the type is looked at.
    EXPECT_EQ(ProcessorCreateTest(vox::ExerciseCount()), 0);
    EXPECT_EQ(ProcessorTest(), 0);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ExportsTest, UnknownAndMissingTypesShowTheNotImplementedMessage) {
    ASSERT_TRUE(OpenUnit());
    EXPECT_EQ(ProcessorTest(), 1);
    InitExers();
    // The first type is one past the last row and the second lies before the first row. 17 is a
    // valid row, but its class has no window here. All three end in the same message.
    for (int32_t type : {vox::ExerciseCount(), -1, 17 /* class not registered */}) {
        SCOPED_TRACE(type);
        messages.Clear();
        EXPECT_EQ(ProcessorCreateTest(type), 1);
        EXPECT_EQ(MessageTexts(), Texts{kNotImplemented});
        // The type is recorded even when nothing can be run for it.
        EXPECT_EQ(vox::currentType.load(), type);
    }
}

TEST_F(ExportsTest, VersionAndPortBitGoToTheDriver) {
    EXPECT_EQ(ProcessorVersion(), -1);  // unit closed
    ASSERT_TRUE(OpenUnit());
    EXPECT_EQ(ProcessorVersion(), 7);  // the virtual unit's version byte
    // Bit 0 works the other way round: switching on clears it and switching off sets it. The third
    // case returns to the first state, so a bit that can only be cleared would be noticed.
    const std::pair<bool, int32_t> cases[] = {{false, 1}, {true, 0}, {false, 1}};
    for (auto [on, bit0] : cases) {
        SCOPED_TRACE(on);
        EXPECT_EQ(ChangeBT(on), 1);
        int32_t port = -1;
        ASSERT_EQ(GetP2(&port), 1);
        EXPECT_EQ(port & 1, bit0);
    }
}

TEST_F(ExportsTest, WithoutASoundCardTheUnitStillOpensAfterAMessage) {
    // The variable has to be set before ProcessorOpen, which starts the sound output. The folder
    // does not exist, so the output file cannot be made.
    setenv("ORVENA_AUDIO", "file:/nonexistent-folder/out.wav", 1);
    EXPECT_EQ(ProcessorOpen(), 1);
    EXPECT_FALSE(vox::soundReady);
    EXPECT_EQ(MessageTexts(),
              Texts{"Орвена-7: Ошибка при инициализации звуковой карты компьютера. Звук в "
                    "упражнениях \"Звуковой след\" и \"Словесное ударение\" воспроизводиться "
                    "не будет!"});
    // Missing sound leaves soundReady false but does not keep the unit from opening.
    EXPECT_EQ(ProcessorTest(), 1);
}

TEST_F(ExportsTest, RunExerciseGetsTheRowsWordsAndHelpPage) {
    struct Case {
        bool onScreen;
        int32_t type;
        const char* className;
        int32_t buttons;
        int16_t keys;
        const char* helpPage;
    };
    // With on-screen input bit 15 is added to the row's keys: 0x001F becomes 0x801F, and a row
    // without keys becomes 0x8000. These values exceed the largest int16_t, 32767, so braces
    // accept them only with the cast; 0x801F is then held as -32737.
    const Case cases[] = {
        {true, 22, "TWave2GameForm", 0xF6, static_cast<int16_t>(0x801F), "wave2.html"},
        {true, 2, "TTeacupGameForm", 0xC2, static_cast<int16_t>(0x8000), "teacup.html"},
        {true, 0, "TMatroskaGameForm", 0xD1, static_cast<int16_t>(0x8001), "matrosca.html"},
        {false, 22, "TWave2GameForm", 0xF6, 0x001F, "wave2.html"},
        {false, 2, "TTeacupGameForm", 0xC2, 0, "teacup.html"},
    };
    ASSERT_TRUE(OpenUnit());
    InitExers();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + (c.onScreen ? " on-screen" : ""));
        SetSettings(c.onScreen);
        auto* window = Window(c.className);
        ASSERT_NE(window, nullptr);
        // The windows live on from case to case, and two of them are used twice, so earlier runs
        // must go before exactly one is expected.
        window->runs.clear();
        EXPECT_EQ(ProcessorCreateTest(c.type), 1);
        ASSERT_EQ(window->runs.size(), 1u);
        EXPECT_EQ(window->runs[0].buttons, c.buttons);
        EXPECT_EQ(window->runs[0].keys, c.keys);
        // The on-screen setting changes the keys alone; buttons and help page are the same in both
        // modes.
        EXPECT_EQ(window->runs[0].helpPage, c.helpPage);
        EXPECT_EQ(vox::currentType.load(), c.type);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ExportsTest, WindowsAreMadeInCreationOrderAndDestroyedAtClose) {
    ASSERT_TRUE(OpenUnit());
    InitExers();
    // The creator is asked for every one of these names, including those for which it has no
    // window to give.
    const std::vector<std::string> order = {
        "TTeacupGameForm",        "TCakeGameForm",         "TFireGameForm",
        "TChristmasTreeGameForm", "TRepkaGameForm",        "TRostokGameForm",
        "TButterflyGameForm",     "TCastleGameForm",       "TWindmillGameForm",
        "TKolobokGameForm",       "THippoGameForm",        "TVolcanoGameForm",
        "TSaluteGameForm",        "TSpaceFighterGameForm", "TRailtrainGameForm",
        "TKiteGameForm",          "TWaveGameForm",         "TWave2GameForm",
        "TSpectreGameForm",       "THelicopterGameForm",   "TSubmarineGameForm",
        "TBellsGameForm",         "TGardenGameForm",       "TBoatGameForm",
        "TVoiceLevelForm",        "TControlSoundForm",     "TElevatorGameForm",
        "TSwingGameForm",         "TCityGameForm",         "TCarsGameForm",
        "TThreadsGameForm",       "TIntonographGameForm",  "TLighthouseGameForm",
        "TMatroskaGameForm",      "TMatroskaConfigForm"};
    EXPECT_EQ(requested, order);
    ASSERT_NE(Window("TTeacupGameForm"), nullptr);

    EXPECT_EQ(ProcessorClose(), 1);
    // Windows belong to the library between InitExers and ProcessorClose, so a pointer obtained
    // earlier is invalid from here on.
    EXPECT_EQ(Window("TTeacupGameForm"), nullptr);  // destroyed
    EXPECT_EQ(ProcessorTest(), 0);
}

// BlockClose stops the unit but, unlike ProcessorClose, destroys no window. After BlockOpen
// exercises run again without another InitExers.
TEST_F(ExportsTest, BlockCloseKeepsWindowsAndBlockOpenResumes) {
    ASSERT_TRUE(OpenUnit());
    InitExers();
    EXPECT_EQ(BlockClose(), 1);
    EXPECT_EQ(ProcessorTest(), 0);
    EXPECT_EQ(ProcessorCreateTest(2), 0);
    ASSERT_NE(Window("TTeacupGameForm"), nullptr);

    ASSERT_EQ(BlockOpen(), 1);
    EXPECT_EQ(ProcessorCreateTest(2), 1);
    // One run, not two: the call refused while the unit was closed never reached the window.
    EXPECT_EQ(Window("TTeacupGameForm")->runs.size(), 1u);
}

TEST_F(ExportsTest, APulledCableIsToldOnceAndTheNextExerciseOpensTheUnitAfresh) {
    ASSERT_TRUE(OpenUnit());
    InitExers();
    ASSERT_EQ(StartScan(), 1);  // as a running exercise does
    usblink::SetVirtualUnitCablePulled(true);
    // The loop pumps events for the full two seconds instead of stopping at the first message, so
    // a repeated message would be caught as well.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(MessageTexts(), Texts{std::string("Орвена-7: ") + vox::UnitWatch::kLinkLost});

    usblink::SetVirtualUnitCablePulled(false);
    messages.Clear();
    EXPECT_EQ(ProcessorCreateTest(2), 1);
    EXPECT_EQ(Window("TTeacupGameForm")->runs.size(), 1u);
    EXPECT_EQ(ProcessorTest(), 1);
    // The loss is forgotten after the new opening; otherwise the next exercise would be taken for
    // one with a broken link.
    EXPECT_EQ(AcquisitionLost(), 0);
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(ExportsTest, StatisticsOnAtInitOpensAndEmptiesTheStore) {
    folder.Execute("INSERT INTO min_stats (exercise_int, exercise_text) VALUES (0, 'old')");
    // The setting must be on before InitExers, since that is the call that opens the store.
    SetStatSettings(true);
    ASSERT_TRUE(OpenUnit());
    InitExers();
    ASSERT_NE(vox::ActiveStore(), nullptr);
    EXPECT_TRUE(folder.Rows().empty());

    vox::ActiveStore()->InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false);
    ProcessorClose();
    // Closing empties the table too, so the record inserted above does not remain for the next
    // lesson.
    EXPECT_TRUE(folder.Rows().empty());
}

TEST_F(ExportsTest, StatisticsSwitchedOnAfterInitOpensNoStore) {
    ASSERT_TRUE(OpenUnit());
    InitExers();
    SetStatSettings(true);
    // Even with records marked as pending OnClosing agrees to close, because without a store there
    // is nothing to put in a report.
    vox::statsPending = true;
    EXPECT_EQ(vox::ActiveStore(), nullptr);
    EXPECT_TRUE(OnClosing());
}

TEST_F(ExportsTest, WithoutAStandInTheFormRegistryMakesTheWindows) {
    // A class that registers itself plugs into its row; the others stay empty.
    auto& registry = forms::FormRegistry::Instance();
    // The registry is shared by the whole process, so a class that is already registered keeps its
    // own maker.
    if (!registry.Contains("TIntonographGameForm"))
        registry.Register("TIntonographGameForm", [] {
            // The cast gives the lambda the return type QWidget*, whatever form class it creates.
            return static_cast<QWidget*>(TGameForm::Create<hosttest::RecordingGameForm>());
        });
    vox::ExerciseWindows::Instance().SetCreator({});
    ASSERT_TRUE(OpenUnit());
    InitExers();
    for (int32_t type = 0; type < vox::ExerciseCount(); ++type) {
        const std::string name(vox::ExerciseOfType(type)->className);
        SCOPED_TRACE(name);
        EXPECT_EQ(vox::ExerciseWindows::Instance().ExerciseWindow(type) != nullptr,
                  registry.Contains(name));
    }
    // The loop would also pass if the registry and the windows agreed on nothing at all; this row
    // is certain to have one.
    EXPECT_NE(vox::ExerciseWindows::Instance().ExerciseWindow(
                  vox::ExerciseOfClass("TIntonographGameForm")->type),
              nullptr);
}

class NoDatabaseTest : public HostFixture {
protected:
    NoDatabaseTest() : HostFixture({"TTeacupGameForm"}, /*withDatabase=*/false) {}
};

TEST_F(NoDatabaseTest, TheLessonRunsWithoutStatisticsAfterOneMessage) {
    SetStatSettings(true);
    ASSERT_TRUE(OpenUnit());
    InitExers();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("sessreport\\user_data"), std::string::npos);
    EXPECT_EQ(vox::ActiveStore(), nullptr);
    // The failed opening switches statistics off for the lesson, so the calls below do not try the
    // database again and the message count stays at one.
    EXPECT_FALSE(vox::statsEnabled);

    EXPECT_EQ(ProcessorCreateTest(2), 1);
    EXPECT_TRUE(OnClosing());
    EXPECT_EQ(ProcessorClose(), 1);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

class OnClosingTest : public HostFixture {};

TEST_F(OnClosingTest, RemindsOnlyWithStatisticsPendingRowsAndAStore) {
    struct Case {
        const char* name;
        bool enabled, pending, store, rows;
        bool mayClose;
    };
    // Each of the first four cases lacks exactly one condition for the reminder, and the last has
    // them all. A condition that is not checked would therefore fail in the case named after it.
    const Case cases[] = {
        {"statistics off", false, true, true, true, true},
        {"nothing pending", true, false, true, true, true},
        {"no store", true, true, false, true, true},
        {"empty table", true, true, true, false, true},
        {"rows pending", true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        folder.Execute("DELETE FROM min_stats");
        if (c.rows)
            folder.Execute("INSERT INTO min_stats (exercise_int, exercise_text) VALUES (0, 'a')");
        // The store of the previous case has to go first, or the case without a store would still
        // find one.
        vox::CloseActiveStore();
        if (c.store) {
            ASSERT_NE(vox::OpenActiveStore(), nullptr);
        }
        if (c.rows)  // opening emptied the table
            folder.Execute("INSERT INTO min_stats (exercise_int, exercise_text) VALUES (0, 'a')");
        vox::statsEnabled = c.enabled;
        vox::statsPending = c.pending;
        // The folder counts starts over the whole test, so only the difference made by this case
        // is compared.
        const int startsBefore = folder.ReportStarts();

        EXPECT_EQ(OnClosing(), c.mayClose);
        if (c.mayClose) {
            EXPECT_TRUE(messages.Messages().empty());
            // A call that gives no reminder leaves the pending mark as it was.
            EXPECT_EQ(vox::statsPending, c.pending);
        } else {
            EXPECT_EQ(MessageTexts(), Texts{"Орвена-7: Не забудьте сохранить отчёт"});
            EXPECT_EQ(folder.ReportStarts(startsBefore + 1), startsBefore + 1);
            // Clearing the mark is what lets the next call close the launcher.
            EXPECT_FALSE(vox::statsPending);
        }
    }
}

TEST_F(OnClosingTest, TheSecondCallInARowLetsTheLauncherClose) {
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
    vox::ActiveStore()->InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false);
    vox::statsEnabled = true;
    vox::statsPending = true;
    // The first call shows the reminder, starts the report program and clears statsPending. The
    // second finds the mark cleared and agrees, though the row is still in the table, so there is
    // one message and one start.
    EXPECT_FALSE(OnClosing());
    EXPECT_TRUE(OnClosing());
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(folder.ReportStarts(1), 1);
}

// The stand-in report program ends at once; a loaded machine may take a while.
std::optional<int> ReportEnded() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // An empty status means the program has not ended yet. After 30 s the loop gives up and
    // returns the empty value, which the callers' assertions then report instead of hanging.
    while (!vox::LastReportExitStatus() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return vox::LastReportExitStatus();
}

TEST_F(OnClosingTest, AReportSavedAfterTheLastRecordNeedsNoReminder) {
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
    vox::statsEnabled = true;
    vox::statsPending = true;
    vox::ActiveStore()->InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false);
    // The exit code has to be set before the program starts.
    folder.ReportEndsWith(0);  // the teacher saves the report
    vox::StartReportProgram();
    ASSERT_EQ(ReportEnded(), std::optional(0));
    // Statistics are on, marked as pending and in the table, so the exit status 0 is what makes
    // the reminder unnecessary.
    EXPECT_TRUE(OnClosing());
    EXPECT_TRUE(messages.Messages().empty());

    // A record after the saved report is in no report yet.
    vox::ActiveStore()->InsertStatistics(0, "Торт", "2", "y", std::nullopt, false);
    // Inserting a record throws the old exit status away. Without that the earlier saved report
    // would hide the new row from the reminder.
    EXPECT_EQ(vox::LastReportExitStatus(), std::nullopt);
    EXPECT_FALSE(OnClosing());
    EXPECT_EQ(MessageTexts(), Texts{"Орвена-7: Не забудьте сохранить отчёт"});
}

TEST_F(OnClosingTest, AReportClosedWithoutSavingStillGetsTheReminder) {
    ASSERT_NE(vox::OpenActiveStore(), nullptr);
    vox::statsEnabled = true;
    vox::statsPending = true;
    vox::ActiveStore()->InsertStatistics(0, "Мельница", "1", "x", std::nullopt, false);
    vox::StartReportProgram();  // the stand-in ends as closed unsaved
    // Status 1 counts as not saved, so OnClosing answers as if no report had been made.
    ASSERT_EQ(ReportEnded(), std::optional(1));
    EXPECT_FALSE(OnClosing());
    EXPECT_EQ(MessageTexts(), Texts{"Орвена-7: Не забудьте сохранить отчёт"});
}

class RecordsTest : public HostFixture {
protected:
    // The record exports read through the active store and return null without one.
    void SetUp() override {
        HostFixture::SetUp();
        ASSERT_NE(vox::OpenActiveStore(), nullptr);
    }
    static std::string Field(const char* record, int offset, int width) {
        return std::string(record + offset, width);
    }
    static std::string Padded(std::string text, size_t width) {
        // Growing the string fills it with zero bytes, the way a short text is filled up in its
        // field.
        text.resize(width, '\0');
        return text;
    }
};

// A record is a 4-byte key, three fields of 40 bytes at offsets 4, 44 and 84, and one of 256 at
// 124, which gives 124 + 256 = 380.
TEST_F(RecordsTest, PupilsArePackedAs380ByteRecordsInWindows1251) {
    const std::string forty(40, 'A');
    const std::string long300(300, 'n');
    folder.Execute("INSERT INTO pupils VALUES (7, 'Пётр', '" + forty + "', 'Г1', '" + long300 +
                   "')");
    folder.Execute("INSERT INTO pupils VALUES (9, '', NULL, 'x', 'y')");
    int32_t count = -1;
    char* records = static_cast<char*>(GetAllPupils(&count));
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(count, 2);

    int32_t key;
    // The records are packed bytes, so the key is copied out instead of being read through an int
    // pointer.
    std::memcpy(&key, records, 4);
    EXPECT_EQ(key, 7);
    // Windows-1251 uses one byte per letter, so the name takes four bytes and 36 zeros follow.
    EXPECT_EQ(Field(records, 4, 40), Padded("\xCF\xB8\xF2\xF0", 40));  // "Пётр"
    // A text that fills its field leaves no room for a zero, so readers must go by the width and
    // not by strlen.
    EXPECT_EQ(Field(records, 44, 40), forty);                          // no terminating zero
    // The literal is split because a hex escape takes in every hex digit that follows: "\xC31"
    // would be read as a single character too large for a char.
    EXPECT_EQ(Field(records, 84, 40), Padded("\xC3"
                                             "1",
                                             40));
    EXPECT_EQ(Field(records, 124, 256), std::string(256, 'n'));  // cut at the field

    const char* second = records + 380;
    std::memcpy(&key, second, 4);
    EXPECT_EQ(key, 9);
    // The two fields are checked at once: an empty text and a database null both become zeros, so
    // a reader cannot tell them apart.
    EXPECT_EQ(Field(second, 4, 80), std::string(80, '\0'));
    EXPECT_EQ(Field(second, 84, 40), Padded("x", 40));
    // The block belongs to the caller, who releases it with free.
    std::free(records);
}

TEST_F(RecordsTest, UsersArePackedAs124ByteRecords) {
    folder.Execute("INSERT INTO users VALUES (1, 'a', 'b', 'c')");
    folder.Execute("INSERT INTO users VALUES (2, 'd', 'e', 'f')");
    int32_t count = 0;
    char* records = static_cast<char*>(GetAllUsers(&count));
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(count, 2);
    int32_t key;
    // Three fields of 40 bytes after the 4-byte key make 124, so the second record starts there
    // and its last field lies at 124 + 84.
    std::memcpy(&key, records + 124, 4);
    EXPECT_EQ(key, 2);
    EXPECT_EQ(Field(records, 124 + 4, 40), Padded("d", 40));
    EXPECT_EQ(Field(records, 124 + 84, 40), Padded("f", 40));
    std::free(records);
}

TEST_F(RecordsTest, EmptyTablesAndErrorsGiveNull) {
    // Starting at -1 shows that the export writes the count even when it returns null.
    int32_t count = -1;
    EXPECT_EQ(GetAllPupils(&count), nullptr);
    EXPECT_EQ(count, 0);
    // An empty table and a failed query both give null and a count of 0; only the failure shows a
    // message.
    EXPECT_TRUE(messages.Messages().empty());

    folder.Execute("DROP TABLE users");
    count = -1;
    EXPECT_EQ(GetAllUsers(&count), nullptr);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("users"), std::string::npos);

    vox::CloseActiveStore();
    // With the store closed the answer is null again, so callers need no check of their own before
    // asking.
    EXPECT_EQ(GetAllPupils(&count), nullptr);
}

}  // namespace

// Saving the statistics record, the control slice and the voice-range list
// of the base exercise window, against a real SQLite file.
#include <QLabel>
#include <atomic>
#include <thread>

#include "framework/ControlSliceDialog.h"
#include "framework/StatisticsText.h"
#include "host/HostState.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/Clock.h"
#include "support/ExerciseFixture.h"

namespace {

// Every test starts with statistics on, the clock under its control and a window already shown,
// with a record kind that stores thresholds and pauses. Tests needing another kind change statKind
// before writing.
class StatisticsFixture : public ExerciseFixture {
protected:
    void SetUp() override {
        ExerciseFixture::SetUp();
        // With the clock fixed, time passes only through AdvanceTestClock, so durations in the
        // records are exact.
        platform::SetTestClock(46000.5, 1000);
        // Must come before Show, as a showing resets the counters and starts the record only with
        // statistics on.
        EnableStatistics();
        form = MakeForm();
        form->statKind = vox::kStatPauses;
        Show(form, 218);
    }

    // Something a Windmill at threshold 10, pause 0 would have counted.
    void CountWindmillTurn() {
        form->statStarted = true;
        // Index 0 stands for threshold 10, index 2 for 30. In pauseUsed the first index is again
        // the threshold and the second the pause in steps of 2, so [0][0] is pause 0 at threshold
        // 10.
        form->thresholdUsed[0] = true;
        form->pauseUsed[0][0] = true;
    }

    TTestGameForm* form = nullptr;
};

TEST_F(StatisticsFixture, WriteStatisticsStoresOneRecord) {
    CountWindmillTurn();
    // 121 seconds is one past two full minutes and is stored as 3.
    platform::AdvanceTestClock(121000);
    form->WriteStatistics(true);

    const auto rows = StoredRecords();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].exercise, "Тестовое упражнение");
    EXPECT_EQ(rows[0].timer, "3");
    // Each line of the text starts with its line break, so a record begins with an empty line.
    EXPECT_EQ(rows[0].text, "\r\nПорог: 10\r\nПаузы: 0");
    EXPECT_TRUE(rows[0].noteIsNull);
    EXPECT_EQ(rows[0].isGtest, 0);
    EXPECT_TRUE(form->StatisticsWritten());
    EXPECT_TRUE(vox::statsPending);
}

TEST_F(StatisticsFixture, NothingCountedWritesNothing) {
    // Used flags alone do not count; statStarted decides whether there is anything to save.
    form->thresholdUsed[0] = true;  // not started: nothing countable happened
    form->WriteStatistics(false);
    EXPECT_TRUE(StoredRecords().empty());
    EXPECT_FALSE(form->StatisticsWritten());
    EXPECT_FALSE(vox::statsPending);
}

TEST_F(StatisticsFixture, KindsWithoutBaseTextWriteNothing) {
    CountWindmillTurn();
    // Even with something counted these kinds produce no text in the base window, and an empty
    // text stores no record and leaves statsPending unset.
    for (int8_t kind : {0, 3, 10, 11}) {
        form->statKind = kind;
        form->WriteStatistics(true);
    }
    EXPECT_TRUE(StoredRecords().empty());
    EXPECT_FALSE(vox::statsPending);
}

TEST_F(StatisticsFixture, TitleZeroIsRefusedWithAMessage) {
    form->SetCaption(QStringLiteral("0"));
    CountWindmillTurn();
    form->WriteStatistics(true);
    EXPECT_TRUE(StoredRecords().empty());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Надо задать название упражнения!");
    // The flag is set although nothing was stored, so StatisticsWritten tells that saving was gone
    // through and not that a record exists.
    EXPECT_TRUE(form->StatisticsWritten());
}

TEST_F(StatisticsFixture, DurationCountsFromTheShowing) {
    struct Case {
        // The results fit whole seconds with the rest dropped, then minutes rounded up: 120999 ms
        // is 120 s and gives 2, 121000 ms is 121 s and gives 3, and 59999 ms already gives 1.
        uint32_t ms;
        const char* minutes;
    } cases[] = {{0, "0"}, {59999, "1"}, {120000, "2"}, {120999, "2"}, {121000, "3"}};
    for (const Case& c : cases) {
        // The clock is set back before each showing, so every case starts from the same moment and
        // the earlier advances do not add up.
        platform::SetTestClock(46000.5, 1000);
        Show(form, 218);
        platform::AdvanceTestClock(c.ms);
        EXPECT_EQ(form->DurationMinutes(), c.minutes) << c.ms;
    }
}

TEST_F(StatisticsFixture, ShowingStartsFromEmptyStatistics) {
    CountWindmillTurn();
    // The showing in SetUp came before this test, so the counter starts again from zero.
    form->statResets = 0;
    Show(form, 218);
    EXPECT_EQ(form->statResets, 1);
    EXPECT_FALSE(form->statStarted);
    EXPECT_FALSE(form->thresholdUsed[0]);

    vox::statsEnabled = false;
    Show(form, 218);
    // The count stays at 1: with statistics off a showing does not touch the counters.
    EXPECT_EQ(form->statResets, 1);
}

TEST_F(StatisticsFixture, RefusedControlSliceChangesNothing) {
    form->allowSliceChange = false;
    CountWindmillTurn();
    for (int i = 0; i < 2; ++i) form->SbContr->Click();
    // Both questions ask to switch on, since the first refusal left the slice off. With no change
    // made, nobody is told and nothing is saved.
    EXPECT_EQ(form->asked, (std::vector<bool>{true, true}));
    EXPECT_TRUE(form->told.empty());
    EXPECT_FALSE(form->InControlSlice());
    EXPECT_FALSE(form->SbContr->Down());
    EXPECT_TRUE(StoredRecords().empty());
    EXPECT_TRUE(form->statStarted);
}

TEST_F(StatisticsFixture, LockedControlSliceDoesNothing) {
    form->LockControlSlice(true);
    EXPECT_FALSE(form->SbContr->isEnabled());
    // Called directly because a disabled button would swallow a click; the handler itself has to
    // respect the lock, without even asking.
    form->SbContrClick();
    EXPECT_TRUE(form->asked.empty());
    EXPECT_FALSE(form->InControlSlice());
    EXPECT_FALSE(form->SbContr->Down());
    form->LockControlSlice(false);
    EXPECT_TRUE(form->SbContr->isEnabled());
}

TEST_F(StatisticsFixture, ControlSliceSavesUnderEachFlag) {
    CountWindmillTurn();
    // Has to be arranged before the click, which opens a modal dialog and returns only when that
    // is closed.
    CloseModalDialogsSoon();
    form->SbContr->Click();
    EXPECT_TRUE(form->InControlSlice());
    EXPECT_TRUE(form->SbContr->Down());
    EXPECT_FALSE(form->SpeedButtonMode->isEnabled());
    EXPECT_EQ(form->told, (std::vector<bool>{true}));
    EXPECT_FALSE(form->statStarted);  // what was gathered went into the record

    // Practice under the slice, then close: saved with the flag, slice off again.
    form->statStarted = true;
    // Index 2 is threshold 30. No pause is marked, so the second record has no line of pauses.
    form->thresholdUsed[2] = true;
    form->Close();
    const auto rows = StoredRecords();
    ASSERT_EQ(rows.size(), 2u);
    // The first record was saved by the click that switched the slice on, yet it carries 0,
    // because its practice was done before the slice.
    EXPECT_EQ(rows[0].isGtest, 0);
    EXPECT_EQ(rows[0].text, "\r\nПорог: 10\r\nПаузы: 0");
    EXPECT_EQ(rows[1].isGtest, 1);
    EXPECT_EQ(rows[1].text, "\r\nПорог: 30");
    EXPECT_FALSE(form->InControlSlice());
    EXPECT_FALSE(form->SbContr->Down());
    EXPECT_TRUE(form->SpeedButtonMode->isEnabled());
}

TEST_F(StatisticsFixture, CloseWithoutStatisticsStoresNothing) {
    vox::statsEnabled = false;
    CountWindmillTurn();
    form->Close();
    EXPECT_TRUE(StoredRecords().empty());
}

TEST_F(StatisticsFixture, LongestExhalationPerThreshold) {
    // One millisecond as a fraction of a day, the unit in which the longest breath is kept.
    constexpr double kMs = 1.0 / 86400000.0;
    // A reference, so that each EndExhalation below compares with the stored value and updates it.
    double& longest = form->maxExhale[1];
    EXPECT_FALSE(form->EndExhalation(longest));  // none runs
    struct Breath {
        uint32_t ms;
        bool longer;
    } breaths[] = {{2500, true}, {1000, false}, {62500, true}, {62000, false}};
    for (const Breath& b : breaths) {
        form->StartExhalation();
        platform::AdvanceTestClock(b.ms / 2);
        // If this second start began a new breath, the first case would measure 1250 ms instead of
        // 2500. Advancing by ms - ms / 2 keeps the total exact for odd lengths too.
        form->StartExhalation();  // still the same breath
        platform::AdvanceTestClock(b.ms - b.ms / 2);
        // True only for a new record: 2500 beats 0, 1000 does not beat 2500, 62500 does, and 62000
        // falls short of it.
        EXPECT_EQ(form->EndExhalation(longest), b.longer) << b.ms;
        EXPECT_FALSE(form->Exhaling());
    }
    EXPECT_NEAR(longest, 62500 * kMs, 1e-3 * kMs);
}

TEST_F(StatisticsFixture, AttemptsCountInTheirCell) {
    form->threshold = 30;
    form->controlTime = 7;
    form->pause = 4;
    form->CountTimedAttempt(true);
    form->CountTimedAttempt(false);
    form->pause = 0;
    form->CountTimedAttempt(false);
    // Threshold 30 gives row 30 / 10 - 1 = 2 and control time 7 gives column 7 - 1 = 6. The pause
    // is not part of the address: both pauses fall in one cell, as flags at pause / 2, which is
    // why bad reaches 2.
    const AttemptCell& cell = form->attemptStat[2][6];
    EXPECT_TRUE(cell.used);
    EXPECT_EQ(cell.good, 1);
    EXPECT_EQ(cell.bad, 2);
    EXPECT_TRUE(cell.pauseUsed[0]);
    EXPECT_TRUE(cell.pauseUsed[2]);
    EXPECT_FALSE(form->attemptStat[2][5].used);

    form->MarkThresholdAndPauseUsed();
    EXPECT_TRUE(form->statStarted);
    EXPECT_TRUE(form->thresholdUsed[2]);
    EXPECT_TRUE(form->pauseUsed[2][0]);
}

TEST(ControlSliceDialogTest, NamesTheMode) {
    const std::pair<bool, QString> cases[] = {{false, QStringLiteral("Обычный режим")},
                                              {true, QStringLiteral("Контрольный срез")}};
    for (const auto& [state, caption] : cases) {
        TControlSliceDialog dialog(state);
        EXPECT_EQ(dialog.Label1->text(), caption);
        EXPECT_EQ(dialog.size(), QSize(555, 264));
    }
}

TEST_F(StatisticsFixture, CurrentVoiceRangeRecord) {
    std::vector<bool> made;
    auto mark = [&](int low, int high, int k) {
        form->ChangeCurrentWaveStat(low, high, [&](WaveStatData& record, bool isNew) {
            // The slot is set up only for a fresh record; a repeated range adds its threshold to
            // the record already there.
            if (isNew) record.slot[0].used = true;
            record.slot[0].thresholdUsed[k] = true;
            made.push_back(isNew);
        });
    };
    mark(220, 600, 0);
    mark(220, 600, 2);
    mark(131, 330, 1);
    // After the drop the same range starts another record instead of continuing, so 131 - 330
    // appears twice in the text below.
    form->DropCurrentWaveStat();
    mark(131, 330, 1);
    EXPECT_EQ(made, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(form->WaveStatCount(), 3);

    form->statKind = vox::kStatVoiceRanges;
    form->WriteStatistics(true);
    const auto rows = StoredRecords();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text,
              "Диапазон голоса: 220 - 600\r\n    Пороги: 10, 30"
              "\r\nДиапазон голоса: 131 - 330\r\n    Пороги: 20"
              "\r\nДиапазон голоса: 131 - 330\r\n    Пороги: 20");

    form->ResetExerStat();
    EXPECT_EQ(form->WaveStatCount(), 0);
    mark(131, 330, 0);  // the cleared record is no longer current
    EXPECT_EQ(made.back(), true);
}

// The polling thread adds records while the window thread saves and clears.
TEST_F(StatisticsFixture, VoiceRangeRecordsAcrossThreads) {
    form->statKind = vox::kStatVoiceRanges;
    std::atomic<bool> stop{false};
    std::thread polling([&] {
        for (int i = 0; !stop; ++i) {
            // The low bound differs from the one before on every pass, 100 to 106, so each call
            // adds a record instead of reusing the current one.
            form->ChangeCurrentWaveStat(100 + i % 7, 600, [](WaveStatData& record, bool) {
                record.slot[0].used = true;
                record.slot[0].thresholdUsed[0] = true;
            });
            if (i % 3 == 0) form->AppendWaveStat(std::make_unique<WaveStatData>());
        }
    });
    while (form->WaveStatCount() == 0) std::this_thread::yield();
    // Saving walks the list and resetting empties it while the other thread keeps adding, so a
    // missing lock would have many chances to show.
    for (int i = 0; i < 50; ++i) {
        form->WriteStatistics(true);
        form->ResetExerStat();
    }
    // Must be set before join, or the loop would never end; the thread uses the form and the
    // locals by reference, so it has to be finished before the test returns.
    stop = true;
    polling.join();
    // How many records there are depends on how the threads interleave, so only a lower bound can
    // be checked.
    EXPECT_GE(StoredRecords().size(), 1u);
}

}  // namespace

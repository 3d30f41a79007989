// Learner memory end to end: what the teacher accepts in the tuning dialogs
// goes beside the lesson's records, into the lesson archive with the
// report's learner, and is offered by the dialogs at that learner's next
// lesson, and only there.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <memory>

#include "PostgresServer.h"
#include "framework/ControlSoundForm.h"
#include "framework/LessonServices.h"
#include "framework/SampleFilePlayer.h"
#include "framework/VoiceLevelForm.h"
#include "host/LessonLearner.h"
#include "host/StatisticsStore.h"
#include "host/VoxSound.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageService.h"
#include "report/ArchiveImport.h"
#include "report/ArchiveLocation.h"
#include "report/ArchiveSettings.h"
#include "report/LessonArchiving.h"
#include "support/LessonFolder.h"

namespace {

using hosttest::LessonFolder;

constexpr double kDecember20 = 46376.4;  // 20.12.2026 09:36
const std::string kArchive = "sessreport/history.db";

// One lesson's tuning dialogs, made as the host makes them.
struct Dialogs {
    TVoiceLevelForm voiceRange;
    TControlSoundForm controlSound;

    // The lines the dialogs offer when they open ("" when hidden).
    std::pair<std::string, std::string> Offers() {
        voiceRange.PrepareShowing(1, 1, 0);
        controlSound.PrepareShowing(1, 1, 0);
        auto line = [](const vox::RememberedOffer& offer, QWidget* dialog) {
            return offer.label->isVisibleTo(dialog) ? offer.label->text().toStdString()
                                                    : std::string();
        };
        return {line(voiceRange.remembered, &voiceRange),
                line(controlSound.remembered, &controlSound)};
    }
};

class LearnerMemoryTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SetTestClock(kDecember20, 1000);
        vox::SetSampleFilePlayer([](const std::string&) { return true; });
        ASSERT_NE(vox::OpenActiveStore(), nullptr);
    }
    void TearDown() override {
        SetLearner(nullptr);
        vox::CloseActiveStore();
        vox::SetSampleFilePlayer({});
        platform::ResetTestClock();
    }

    // A lesson: the dialogs accept their values, one exercise is saved, the
    // report is saved for `learner`, and the lesson's table is emptied.
    void Lesson(const std::string& learner, int low, int high, int key) {
        Dialogs dialogs;
        dialogs.voiceRange.Edit1->setText(QString::number(low));
        dialogs.voiceRange.Edit2->setText(QString::number(high));
        dialogs.voiceRange.BitBtn1Click();
        platform::AdvanceTestClock(2000);
        dialogs.controlSound.Image1MouseDown(TControlSoundForm::keyX[key]);
        dialogs.controlSound.Button3Click();  // 2 tones
        dialogs.controlSound.BitBtn1Click();
        ::Lesson().SaveRecord({"Лодка на реке", "1", "Доплыл", false, "{}"});
        ASSERT_EQ(report::ArchiveLesson("sessreport/user_data", kArchive,
                                        {learner, "3А", "Смирнова", "", "2026-12-20T10:00:00"}),
                  std::nullopt);
        vox::ActiveStore()->ClearStatistics();
        platform::SetTestClock(platform::Now() + 1.0, platform::GetTickCount());  // a day later
    }

    LessonFolder folder;
    platform::MessageRecorder messages;
};

TEST_F(LearnerMemoryTest, TheLearnersLastLessonIsOfferedAtTheirNext) {
    Lesson("Петров Петя", 196, 523, 8);
    Lesson("Иванова Маша", 147, 392, 3);
    Lesson("петров  ПЕТЯ", 220, 659, 10);  // the same learner, his latest lesson

    Dialogs next;
    EXPECT_EQ(next.Offers(), (std::pair<std::string, std::string>{}));  // nobody chosen
    SetLearner(" Петров петя ");
    EXPECT_EQ(next.Offers().first, "С прошлого занятия: 220–659 Гц (22.12.2026)");
    EXPECT_EQ(next.Offers().second,
              "С прошлого занятия: 349 Гц — фа¹, отклонение 2 тона (22.12.2026)");
    // ORVENA_LEARNER_KEEP=<folder> keeps pictures of the two dialogs with their
    // offers (with their own pictures when ORVENA_STAGE_DIR names the stage).
    if (const QString keep = qEnvironmentVariable("ORVENA_LEARNER_KEEP"); !keep.isEmpty()) {
        if (const QString stage = qEnvironmentVariable("ORVENA_STAGE_DIR"); !stage.isEmpty())
            std::filesystem::copy((stage + "/forms").toStdString(), "forms",
                                  std::filesystem::copy_options::recursive);
        Dialogs pictured;
        pictured.Offers();
        for (QWidget* dialog : {static_cast<QWidget*>(&pictured.voiceRange),
                                static_cast<QWidget*>(&pictured.controlSound)}) {
            dialog->show();
            dialog->grab().save(keep + "/" + dialog->objectName() + ".png");
            dialog->hide();
        }
    }
    // The defaults stand until "Взять".
    EXPECT_EQ(TVoiceLevelForm::AcceptedRange(), (VoiceRange{220, 600}));
    EXPECT_EQ(TControlSoundForm::AcceptedTone(), TControlSoundForm::ToneOf(0, 3));
    next.controlSound.remembered.take->click();
    next.controlSound.BitBtn1Click();
    EXPECT_EQ(TControlSoundForm::AcceptedTone(), TControlSoundForm::ToneOf(10, 4));

    SetLearner("Иванова Маша");
    EXPECT_EQ(next.Offers().first, "С прошлого занятия: 147–392 Гц (21.12.2026)");
    SetLearner("Новенький");
    EXPECT_EQ(next.Offers(), (std::pair<std::string, std::string>{}));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LearnerMemoryTest, AnArchiveThatCannotBeReadNeverStopsADialog) {
    Lesson("Петров Петя", 196, 523, 8);
    SetLearner("Петров Петя");
    struct Case {
        const char* what;
        std::function<void()> harm;
        std::string note;
    };
    std::unique_ptr<SQLite::Database> holder;
    const Case cases[] = {
        {"locked beyond the wait",
         [&] {
             holder = std::make_unique<SQLite::Database>(kArchive, SQLite::OPEN_READWRITE);
             holder->exec("BEGIN EXCLUSIVE");
         },
         "Архив занятий не прочитан: архив занят другой программой дольше 1 с."},
        {"not a database",
         [&] {
             holder.reset();
             std::ofstream(kArchive, std::ios::trunc) << std::string(8192, 'x');
         },
         "Архив занятий не прочитан: файл архива повреждён или не является базой данных."},
        {"missing", [] { std::filesystem::remove(kArchive); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.harm();
        Dialogs dialogs;
        EXPECT_EQ(dialogs.Offers(), (std::pair<std::string, std::string>(c.note, c.note)));
        EXPECT_FALSE(dialogs.voiceRange.remembered.take->isVisibleTo(&dialogs.voiceRange));
        EXPECT_FALSE(dialogs.controlSound.remembered.take->isVisibleTo(&dialogs.controlSound));
        EXPECT_TRUE(messages.Messages().empty());  // no box in the teacher's way
    }
    EXPECT_FALSE(std::filesystem::exists(kArchive));  // looking creates nothing
}

// With the centre's archive chosen, what the centre's server holds is offered,
// not this computer's file; a server away is said in the dialog, never a box.
TEST_F(LearnerMemoryTest, WithTheCentresArchiveChosenTheServerRemembers) {
    report::testing::PostgresServer server;
    server.CreateDatabase("centre");
    report::ArchiveSettings settings;
    settings.onServer = true;
    settings.server = server.ServerFor("centre");
    Lesson("Петров Петя", 196, 523, 8);
    {
        report::LessonArchive local(kArchive);
        report::LessonArchive centre(report::ConnectToServer(settings.server));
        report::ImportArchive(local, centre);
    }
    std::filesystem::remove(kArchive);  // only the server has it now
    ASSERT_TRUE(report::WriteArchiveSettings(settings));
    SetLearner("Петров Петя");
    Dialogs dialogs;
    EXPECT_EQ(dialogs.Offers().first, "С прошлого занятия: 196–523 Гц (20.12.2026)");

    server.Stop();
    const std::string away = "Архив занятий не прочитан: сервер архива не отвечает (" +
                             report::ServerName(settings.server) + ").";
    Dialogs later;
    EXPECT_EQ(later.Offers(), (std::pair<std::string, std::string>(away, away)));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LearnerMemoryTest, TheReportStartsWithTheChosenLearnerOncePerChoice) {
    vox::StartReportProgram();  // nobody chosen: as always, no arguments
    SetLearner("Петров Петя");
    vox::StartReportProgram();
    vox::StartReportProgram();  // the teacher may have corrected the name since
    SetLearner("");
    vox::StartReportProgram();
    // The programs start on their own; their lines may come in any order.
    EXPECT_THAT(folder.ReportStartLines(4),
                testing::UnorderedElementsAre("started", "started --learner Петров Петя", "started",
                                              "started"));
}

}  // namespace

// "Ученик" in the launcher: off until the teacher chooses, the learners of the
// lesson archive grouped as the history window groups them, and what the
// choice hands to the exercise library.
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "ClickLabel.h"
#include "LearnerForm.h"
#include "PostgresServer.h"
#include "platform/forms/Screen.h"
#include "report/ArchiveLocation.h"
#include "report/LessonArchive.h"
#include "support/FormFixture.h"

namespace voxmenu::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same file as ArchiveFile() returns, but relative and with a backslash; the window has to
// translate the separator to find it.
constexpr const char* kArchive = "sessreport\\history.db";

// Keeps the row order, so comparisons check the sorting as well as the names.
QStringList Items(QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// Adds a lesson archive in the temporary launcher folder and a way to answer the modal window from
// inside the call that opens it.
class LearnerChoiceTest : public FormFixture {
protected:
    std::string ArchiveFile() { return folder.File("sessreport/history.db"); }

    // Stores one lesson for each learner and time given. The archive object is closed on return,
    // before any window reads the file.
    void ArchiveLessons(std::initializer_list<std::pair<const char*, const char*>> lessons) {
        std::filesystem::create_directories(folder.File("sessreport"));
        report::LessonArchive archive(ArchiveFile());
        int n = 0;
        for (const auto& [learner, dateTime] : lessons) {
            report::ArchivedLesson lesson;
            // Numbered keys keep the lessons apart even when the learner is the same.
            lesson.key = "lesson " + std::to_string(++n);
            lesson.dateTime = dateTime;
            lesson.learner = learner;
            archive.Store(lesson);
        }
    }

    // Copies the real pictures to the same relative places in the test folder. A missing source
    // makes copy_file throw, which fails the test rather than leaving a picture out.
    void CopyMenuPictures(const QString& stage) {
        for (const char* picture :
             {"JPG/MainMenu.bmp", "forms/TForm1/IScrollTop.bmp", "forms/TForm1/IScrollDown.bmp",
              "forms/TForm1/SbDontShowSplash.bmp", "forms/TForm1/SbUseStatistics.bmp",
              "forms/TForm1/SbShowVirtKb.bmp"}) {
            std::filesystem::create_directories(
                std::filesystem::path(folder.File(picture)).parent_path());
            std::filesystem::copy_file((stage + "/" + picture).toStdString(), folder.File(picture),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // Answers the next modal window with `answer` once it is shown.
    static void AnswerModal(std::function<void(TLearnerForm&)> answer) {
        // Call this before the click that opens the window: that click blocks in the window's own
        // event loop, and the zero timer fires inside it.
        QTimer::singleShot(0, [answer] {
            auto* choice = dynamic_cast<TLearnerForm*>(QApplication::activeModalWidget());
            ASSERT_NE(choice, nullptr);
            answer(*choice);
            // A window the answer left open is cancelled; otherwise the call that opened it would
            // never return.
            if (choice->isVisible()) choice->reject();
        });
    }
};

TEST_F(LearnerChoiceTest, WithoutAChoiceTheLessonHasNoLearner) {
    ArchiveLessons({{"Петров Петя", "2026-12-20T10:00:00.000"}});
    ShownForm();
    EXPECT_FALSE(form->LLearner->isVisible());  // splash
    form->ShowMenu();
    EXPECT_TRUE(form->LLearner->isVisible());
    EXPECT_EQ(form->LLearner->text(), "Ученик: не выбран");
    // Cancelling the window changes nothing either.
    AnswerModal([](TLearnerForm& choice) { choice.ButtonCancel->click(); });
    form->LearnerClick();
    EXPECT_TRUE(form->Learner().empty());
    // rfind with position 0 returns 0 just for calls that begin with the prefix, so this rules out
    // even a SetLearner with an empty name.
    for (const std::string& call : host.calls) EXPECT_NE(call.rfind("SetLearner", 0), 0u);
}

TEST_F(LearnerChoiceTest, ArchivedLearnersAreListedOnceAndOneIsChosen) {
    // The first two names differ in case and spacing and count as one learner. The spelling shown
    // is that of 20 December, the later of the two lessons.
    ArchiveLessons({{"петров  петя", "2026-12-19T10:00:00.000"},
                    {"Петров Петя", "2026-12-20T10:00:00.000"},
                    {"Иванова Маша", "2026-12-18T10:00:00.000"}});
    ShownForm();
    form->ShowMenu();
    AnswerModal([](TLearnerForm& choice) {
        // Grouped as the history window groups them, spelt as at the latest lesson.
        EXPECT_EQ(Items(choice.ListLearners), (QStringList{"Иванова Маша", "Петров Петя"}));
        // Row 1 is Петров Петя: the list goes by name, although Иванова Маша has the oldest
        // lesson.
        choice.ListLearners->setCurrentRow(1);
        choice.ButtonChoose->click();
    });
    form->LearnerClick();
    EXPECT_EQ(form->Learner(), "Петров Петя");
    EXPECT_EQ(host.calls.back(), "SetLearner Петров Петя");
    EXPECT_EQ(form->LLearner->text(), "Ученик: Петров Петя");

    // The window opens on the choice; "Без ученика" takes it back.
    AnswerModal([](TLearnerForm& choice) {
        EXPECT_EQ(choice.ListLearners->currentRow(), 1);
        choice.ButtonNone->click();
    });
    form->LearnerClick();
    // Taking the choice back sends an empty name, hence the trailing space; cancelling the window
    // sends nothing at all.
    EXPECT_EQ(host.calls.back(), "SetLearner ");
    EXPECT_EQ(form->LLearner->text(), "Ученик: не выбран");
}

// An archive that is absent or unreadable must not stop the teacher from typing a name. The list
// then shows a placeholder row, and a notice appears only when a file exists but cannot be read.
TEST_F(LearnerChoiceTest, ANewNameIsTypedWhateverTheArchive) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> archive;
        QStringList listed;
        bool noticeShown;
    };
    const Case cases[] = {
        {"no archive yet", [](const std::string&) {}, {"В архиве пока нет занятий"}, false},
        {"not a database",
         [](const std::string& path) {
             std::filesystem::create_directories(std::filesystem::path(path).parent_path());
             // 8192 bytes of text: a file of plausible size without a database header.
             std::ofstream(path) << std::string(8192, 'x');
         },
         {"В архиве пока нет занятий"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.archive(ArchiveFile());
        TLearnerForm choice(kArchive, "");
        EXPECT_EQ(Items(choice.ListLearners), c.listed);
        // The window is never shown, so isVisible would be false in both cases; isVisibleTo tells
        // whether the label would appear with it.
        EXPECT_EQ(choice.LabelNotice->isVisibleTo(&choice), c.noticeShown);
        if (c.noticeShown) {
            EXPECT_EQ(choice.LabelNotice->text(),
                      "Архив занятий не прочитан: файл архива повреждён или не является базой "
                      "данных. Имя можно ввести как нового ученика.");
        }
        choice.ButtonChoose->click();  // nothing to choose yet
        // The placeholder row is not a learner, so choosing it yields nothing and the window can
        // still take a typed name.
        EXPECT_FALSE(choice.Chosen());
        choice.EditNewLearner->setText("  Сидоров   Ваня ");
        choice.ButtonChoose->click();
        // Spaces at the ends are removed and inner runs become one, so the typed name is spelt
        // like the archived ones.
        EXPECT_EQ(choice.Chosen(), "Сидоров Ваня");
        // Applies to the case without an archive: opening the window must not create the file. In
        // the other case the file was put there by the setup.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(ArchiveFile())) && !c.noticeShown)
            << "looking created an archive";
    }
}

// The longest name the window lets one type fits the menu's learner line on
// the smallest and a large screen. ORVENA_LAUNCHER_KEEP=<folder> keeps
// pictures of the menu and the window (with the real pictures when
// ORVENA_STAGE_DIR names the staged installation).
TEST_F(LearnerChoiceTest, TheLongestNameFitsTheMenuLine) {
    const QString keep = qEnvironmentVariable("ORVENA_LAUNCHER_KEEP");
    const QString stage = qEnvironmentVariable("ORVENA_STAGE_DIR");
    if (!keep.isEmpty() && !stage.isEmpty()) CopyMenuPictures(stage);
    ArchiveLessons({{"Петров Петя", "2026-12-20T10:00:00.000"},
                    {"Иванова Мария Александровна", "2026-12-18T10:00:00.000"}});
    const std::string longest = "Константинопольская-Щедрина Александра Вячеславна";
    // Counted as a QString, in characters: the name has 49, while its UTF-8 form takes 95 bytes
    // because each Cyrillic letter needs two.
    ASSERT_LE(QString::fromStdString(longest).size(), TLearnerForm::kLongestName);
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        // Has to precede ShownForm, which builds the window for this screen size.
        forms::SetScreenSizeOverride(size.width(), size.height());
        ShownForm();
        form->ShowMenu();
        form->ChooseLearner(longest);
        ProcessEvents();
        // heightForWidth gives the height of the text once wrapped to the label's width; more than
        // the label's own height would mean a cut-off name.
        EXPECT_LE(form->LLearner->heightForWidth(form->LLearner->width()),
                  form->LLearner->height());
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            const QString suffix = QString("-%1.png").arg(size.width());
            form->grab().save(keep + "/menu-longest" + suffix);
            // The second picture of the menu shows a name of ordinary length.
            form->ChooseLearner("Иванова Мария Александровна");
            form->grab().save(keep + "/menu" + suffix);
            TLearnerForm choice(kArchive, form->Learner());
            choice.show();
            ProcessEvents();
            choice.grab().save(keep + "/learner" + suffix);
        }
        // The next size needs a window built anew.
        delete form.data();
    }
}

// With the centre's archive chosen, the learners are the whole centre's; a
// server away is said in the window, and a name can still be typed.
TEST(CentreLearnerChoiceTest, TheLearnersComeFromTheCentresServer) {
    report::testing::PostgresServer server;
    server.CreateDatabase("centre");
    report::ArchiveSettings settings;
    settings.onServer = true;
    settings.server = server.ServerFor("centre");
    {
        // The inner block ends this connection before the window opens its own and before the
        // server is stopped.
        report::LessonArchive archive(report::ConnectToServer(settings.server));
        for (const char* learner : {"Петров Петя", "Иванова Маша"}) {
            report::ArchivedLesson lesson;
            lesson.key = std::string("lesson ") + learner;
            lesson.dateTime = "2026-12-20T10:00:00.000";
            lesson.learner = learner;
            archive.Store(lesson);
        }
    }
    // The local path is still passed, but with onServer set the names come from the server. Items
    // copies the texts while the temporary window is alive.
    EXPECT_EQ(Items(TLearnerForm(kArchive, "", nullptr, settings).ListLearners),
              (QStringList{"Иванова Маша", "Петров Петя"}));

    // The settings stay the same and just the server goes away, so a new window has to cope with a
    // failed connection: the list is disabled and the notice names the server.
    server.Stop();
    TLearnerForm away(kArchive, "", nullptr, settings);
    EXPECT_FALSE(away.ListLearners->isEnabled());
    EXPECT_EQ(away.LabelNotice->text().toStdString(),
              "Архив занятий не прочитан: сервер архива не отвечает (" +
                  report::ServerName(settings.server) + "). Имя можно ввести как нового ученика.");
}

}  // namespace
}  // namespace voxmenu::testing

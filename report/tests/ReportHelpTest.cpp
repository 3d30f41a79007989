/*
 * Checks that pressing F1 in the report form or the history window ends in a request for the
 * report page of the help book. The fixture writes a two-page book into a working folder and
 * installs a presenter that records page paths instead of opening them. A test then sends a key
 * event straight to a widget and reads the record, or the recorded message when the book is
 * absent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>
#include <vector>

#include "Form1.h"
#include "HistoryForm.h"
#include "ReportHelp.h"
#include "ReportTestSupport.h"
#include "platform/system/MessageService.h"
#include "platform/system/Process.h"
#include "platform/system/tests/TempFolder.h"

namespace report {
namespace {

// The help book in the working folder, and a presenter that keeps what was asked.
class ReportHelpTest : public ::testing::Test {
protected:
    ReportHelpTest() {
        workingFolder_.Write("help/Orvena-7 v1.4/index.html", "<html>contents</html>");
        workingFolder_.Write("help/Orvena-7 v1.4/report.html", "<html>report</html>");
        // The lambda keeps a pointer to this fixture, so the destructor must put an empty
        // presenter in its place before shown_ goes away.
        platform::SetHelpPresenter([this](const platform::HelpPage& page) {
            shown_.push_back(page.page);
            return true;
        });
    }
    ~ReportHelpTest() override { platform::SetHelpPresenter({}); }

    static void Press(QWidget* target, Qt::Key key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }

    // Exactly one request is expected, so a key press handled twice fails as well. Only the end of
    // the path is compared, because its beginning depends on the working folder.
    bool ShownReportPage() const {
        return shown_.size() == 1 && shown_[0].ends_with("/help/Orvena-7 v1.4/report.html");
    }

    TempFolder workingFolder_;
    testing::TestFolder programFolder_;
    platform::MessageRecorder messages_;
    std::vector<std::string> shown_;
};

TEST_F(ReportHelpTest, F1InTheReportOpensTheReportPageEvenFromATypingField) {
    TForm1 form(QString::fromStdString(programFolder_.Path()));
    Press(form.Edit_obuch, Qt::Key_F2);
    // Neither F2 nor Shift+F1 may count as a request for help; the record is checked while still
    // empty, so the page found later can only come from the plain F1.
    Press(form.Edit_obuch, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(shown_.empty());
    Press(form.Edit_obuch, Qt::Key_F1);
    EXPECT_TRUE(ShownReportPage());
}

TEST_F(ReportHelpTest, F1InTheHistoryWindowOpensTheReportPage) {
    THistoryForm history(QString::fromStdString(programFolder_.File("history.db")));
    Press(&history, Qt::Key_F1);
    EXPECT_TRUE(ShownReportPage());
}

TEST_F(ReportHelpTest, AMissingHelpBookIsToldInRussian) {
    std::filesystem::remove_all(workingFolder_.Path() / "help");
    THistoryForm history(QString::fromStdString(programFolder_.File("history.db")));
    Press(&history, Qt::Key_F1);
    EXPECT_TRUE(shown_.empty());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Справка не найдена: нет папки help рядом с программой");
}

}  // namespace
}  // namespace report

/*
 * Opens help pages from a small book written to a temporary folder and checks which page the help
 * window shows. The fixture makes that folder the working directory, because the tests name the
 * book by a relative file name. Requests go through the platform's ShowHelp call, and the tests
 * then look up the resulting window among Qt's widgets and work it with keys and button clicks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/forms/HelpForm.h"
#include "platform/system/Process.h"

namespace forms {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the page is complete on disk when
// the function returns.
void Page(const fs::path& file, const std::string& title, const std::string& body) {
    std::ofstream(file) << "<!DOCTYPE html><html lang=\"ru\"><head><meta charset=\"utf-8\"><title>"
                        << title << "</title></head><body>" << body << "</body></html>";
}

void Press(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    // Lets work that the key only queued finish before the caller checks the result.
    QApplication::processEvents();
}

class HelpFormTest : public testing::Test {
protected:
    HelpFormTest() {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("orvena-help-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "help" / "Книга");
        Page(Book("index.html"), "Содержание", "<p><a href=\"windmill.html\">Мельница</a></p>");
        Page(Book("windmill.html"), "Мельница",
             "<p>Дуйте.</p><p><a href=\"index.html\">К содержанию</a></p>");
        // The book file holds only a placeholder word; the pages come from the folder of the same
        // name under help.
        std::ofstream(folder_ / "Книга.chm") << "book";
        // Must be read before the directory changes, or the destructor would have nothing to go
        // back to.
        previous_ = fs::current_path();
        fs::current_path(folder_);
        InstallHelpWindow();
    }
    ~HelpFormTest() override {
        platform::SetHelpPresenter({});
        for (QWidget* w : QApplication::topLevelWidgets()) delete w;
        // Leaves the folder before deleting it, so that later tests do not start in a directory
        // that is gone.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    std::string Book(const std::string& name) const {
        return (folder_ / "help" / "Книга" / name).string();
    }
    // Finds the help window only while it is visible, so nullptr also covers one that exists but
    // is hidden.
    static THelpForm* Window() {
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* form = dynamic_cast<THelpForm*>(w); form && form->isVisible()) return form;
        }
        return nullptr;
    }
    static std::string Shown(THelpForm* form) {
        return form->Browser->source().toLocalFile().toStdString();
    }

    fs::path folder_;
    fs::path previous_;
};

TEST_F(HelpFormTest, OpensTheNamedPageAboveTheAskingWindowAndEscReturnsThere) {
    auto* exercise = new QWidget;
    // An application-modal window blocks input to windows that are not its descendants, so the
    // help window has to be its child to be usable.
    exercise->setWindowModality(Qt::ApplicationModal);
    exercise->show();
    exercise->activateWindow();
    QApplication::processEvents();

    ASSERT_TRUE(platform::ShowHelp("Книга.chm", "windmill.html"));
    THelpForm* form = Window();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Shown(form), Book("windmill.html"));
    // The part after the dash is the title element of the page.
    EXPECT_EQ(form->windowTitle().toStdString(), "Справка — Мельница");
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->parentWidget(), exercise);
    EXPECT_TRUE(form->LabelNote->isHidden());
    // The first page opened has nothing before it to go back to.
    EXPECT_FALSE(form->ButtonBack->isEnabled());

    Press(form, Qt::Key_Escape);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(exercise->isVisible());
}

TEST_F(HelpFormTest, LinksBackAndContentsMoveBetweenPages) {
    ASSERT_TRUE(platform::ShowHelp("Книга.chm", "index.html"));
    THelpForm* form = Window();
    ASSERT_NE(form, nullptr);
    // Tab picks the first link, Enter follows it, as a keyboard user does.
    form->Browser->setFocus();
    Press(form->Browser, Qt::Key_Tab);
    Press(form->Browser, Qt::Key_Return);
    EXPECT_EQ(Shown(form), Book("windmill.html"));
    EXPECT_TRUE(form->ButtonBack->isEnabled());
    form->ButtonBack->click();
    EXPECT_EQ(Shown(form), Book("index.html"));
    ASSERT_TRUE(platform::ShowHelp("Книга.chm", "windmill.html"));
    // A second request reuses the open window and only changes its page.
    EXPECT_EQ(Window(), form);
    form->ButtonContents->click();
    EXPECT_EQ(Shown(form), Book("index.html"));
}

TEST_F(HelpFormTest, AMissingPageShowsTheContentsWithANote) {
    // A missing page still counts as success, since the contents can be shown instead; a missing
    // book, tried at the end, gives false.
    ASSERT_TRUE(platform::ShowHelp("Книга.chm", "castle.html"));
    THelpForm* form = Window();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Shown(form), Book("index.html"));
    EXPECT_FALSE(form->LabelNote->isHidden());
    EXPECT_NE(form->LabelNote->text().toStdString().find("«castle.html»"), std::string::npos);
    // Choosing the contents on purpose clears the note, although the page shown stays the same.
    form->ButtonContents->click();
    EXPECT_TRUE(form->LabelNote->isHidden());
    EXPECT_FALSE(platform::ShowHelp("Нет такой.chm", "castle.html"));
}

}  // namespace
}  // namespace forms

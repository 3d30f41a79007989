/*
 * Drives the real window through a whole installation and judges it by what the user and the
 * system would see: status text and colour, log, close signal, exit status and the packages left
 * in the store. The fixture builds a program folder with a link to the real store tool and points
 * the store at a temporary folder through an environment variable, so the tool and the test's own
 * store calls work on the same packages. Run starts the installation directly instead of waiting
 * for the window's timer; tests about closing then pump events themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Form1.h"
#include "platform/driverstore/DriverStore.h"
#include "platform/system/MessageService.h"
#include "platform/system/tests/TempFolder.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSiLabs = "Silicon Laboratories Inc.";

// The device pair is the same for each provider, so seeded packages differ by provider alone.
driverstore::InfPackage MakerPackage(const std::string& provider) {
    driverstore::InfPackage package;
    package.provider = provider;
    package.devices = {{"10c4", "ea61"}};
    return package;
}

// Runs the event loop until the condition holds or the time is up.
bool EventsUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested first, so one that already holds returns without processing an
    // event.
    while (!condition() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns as soon as nothing is pending; the pause keeps the wait from
        // spinning.
        usleep(5000);
    }
    // Asked again because the last round of events may have met the condition just as the time ran
    // out.
    return condition();
}

class Form1Test : public testing::Test {
protected:
    Form1Test() {
        setenv("ORVENA_DRIVER_STORE_ROOT", (folder_.Path() / "store").c_str(), 1);
        UseProgramFolder("drvsetup");
    }
    ~Form1Test() override {
        // The window goes first, while the variable and the counter its closed handler writes to
        // still exist.
        form_.reset();
        unsetenv("ORVENA_DRIVER_STORE_ROOT");
    }

    // The program folder with the store tool and, unless told, the package.
    void UseProgramFolder(const std::string& name, bool withPackage = true) {
        // Later calls move only the program folder; the store stays, so its packages carry over to
        // the next Run.
        programDir_ = folder_.Path() / name;
        fs::create_directories(programDir_);
        // Throws if the link already exists, so a folder name can be used once per test.
        fs::create_symlink(ORVENA_DRVSTORE, programDir_ / "drvstore");
        if (withPackage) fs::copy_file(ORVENA_PACKAGE_FILE, programDir_ / "SiUSBXp.inf");
    }

    // Adds through the store library, without the tool, and answers the published name that the
    // log is later searched for.
    std::string Seed(const std::string& provider) {
        std::string error, warning;
        return driverstore::OpenDriverStore().Add(MakerPackage(provider), "x.inf", error, warning);
    }

    std::vector<std::string> StoreProviders() const {
        std::vector<std::string> providers;
        // The store is opened anew on each call, to see what the tool's own process has changed.
        for (const auto& stored : driverstore::OpenDriverStore().Packages()) {
            providers.push_back(stored.package.provider);
        }
        return providers;
    }

    // The check and the closed handler are set before Start_Install, because a refusal closes the
    // window inside that call. The reference answered is good until the next Run replaces the
    // form.
    TForm1& Run(bool admin = true) {
        form_ = std::make_unique<TForm1>(QString::fromStdString(programDir_.string()));
        form_->SetAdminCheck([admin] { return admin; });
        QObject::connect(form_.get(), &TForm1::closed, [this] { ++closedCount_; });
        form_->show();
        form_->Start_Install();
        return *form_;
    }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        // An empty log gives one empty line here, not an empty list.
        for (const QString& line : form_->Memo1->toPlainText().split('\n')) {
            lines.push_back(line.toStdString());
        }
        return lines;
    }

    // Compares whole lines, so a text that is only part of a line does not count.
    bool Logged(const std::string& line) const {
        const std::vector<std::string> lines = LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::string Status() const { return form_->Label2->text().toStdString(); }
    QColor StatusColor() const { return form_->Label2->palette().color(QPalette::WindowText); }

    TempFolder folder_;
    fs::path programDir_;
    platform::MessageRecorder messages_;
    std::unique_ptr<TForm1> form_;
    int closedCount_ = 0;
};

// No events are processed here, so the one-second timer stays armed and the installation does not
// begin.
TEST_F(Form1Test, StartsCompactWithTheLogBehindThePicture) {
    form_ = std::make_unique<TForm1>(QString::fromStdString(programDir_.string()));
    EXPECT_EQ(form_->windowTitle().toStdString(), "Инсталятор драйвера блока");
    EXPECT_EQ(form_->height(), TForm1::kCompactHeight);
    EXPECT_EQ(form_->width(), TForm1::kWidth);
    EXPECT_EQ(Status(), "...");
    EXPECT_TRUE(form_->Memo1->isHidden());
    EXPECT_TRUE(form_->Button_Close->isHidden());
    EXPECT_TRUE(form_->Timer->isActive());
    EXPECT_EQ(form_->Timer->interval(), 1000);
    form_->Image2Click();
    EXPECT_EQ(form_->height(), TForm1::kHeight);
    EXPECT_FALSE(form_->Memo1->isHidden());
    EXPECT_FALSE(form_->Button_Close->isHidden());
}

TEST_F(Form1Test, AnEmptyStoreIsSaidSoAndTheUnitPackageIsInstalled) {
    TForm1& form = Run();
    const std::vector<std::string> lines = LogLines();
    // Stops the test here, as begin() + 3 would run past the end of a shorter log.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{
                  "Найденные inf драйверов:", "(Silicon Labs Software, Silicon Laboratories Inc.)",
                  "Не найдено ни одного драйвер"}));
    EXPECT_EQ(Status(), "Драйвер успешно установлен");
    EXPECT_EQ(StatusColor(), QColor(0, 128, 0));
    EXPECT_TRUE(form.Button_Close->isHidden());
    EXPECT_EQ(StoreProviders(), std::vector<std::string>{kSiLabs});
    EXPECT_TRUE(Logged("Установлено пакетов: 1"));
}

TEST_F(Form1Test, EachMakerPackageIsRemovedByItsOwnRunAndOthersStay) {
    const std::string first = Seed(kSiLabs);
    const std::string other = Seed("Other Maker");
    const std::string second = Seed("Silicon Labs Software");
    Run();
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 4),
              (std::vector<std::string>{first, second}));
    EXPECT_EQ(lines[4], "Хранилище драйверов Орвена-7");
    EXPECT_EQ(lines[6], "Пакет драйвера удалён: " + first);
    EXPECT_TRUE(Logged("Пакет драйвера удалён: " + second));
    EXPECT_FALSE(Logged("Пакет драйвера удалён: " + other));
    EXPECT_EQ(Status(), "Драйвер успешно установлен");
    EXPECT_EQ(StoreProviders(), (std::vector<std::string>{"Other Maker", kSiLabs}));
}

// The unit's package carries the maker's provider name, so the second run finds the first run's
// package as an old one and removes it before installing again.
TEST_F(Form1Test, RunningTwiceLeavesOneUnitRule) {
    Run();
    Run();
    EXPECT_EQ(Status(), "Драйвер успешно установлен");
    EXPECT_EQ(StoreProviders(), std::vector<std::string>{kSiLabs});
}

TEST_F(Form1Test, AProgramFolderWithSpacesInstalls) {
    UseProgramFolder("Орвена 7/drv setup");
    Run();
    EXPECT_EQ(Status(), "Драйвер успешно установлен");
    EXPECT_TRUE(Logged("Обработка файла: " + (programDir_ / "SiUSBXp.inf").string()));
    EXPECT_EQ(StoreProviders(), std::vector<std::string>{kSiLabs});
}

TEST_F(Form1Test, FailuresTurnTheStatusRedAndKeepTheWindowOpen) {
    struct Case {
        const char* folder;
        const char* package;  // nullptr: no package file
        const char* status;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, "Не найден файл SiUSBXp.inf"},
        {"broken", "[Version]\nProvider=Silicon Laboratories Inc.\n", "Драйвер не установлен"},
    };
    for (const Case& c : cases) {
        UseProgramFolder(c.folder, false);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the tool reads it.
        if (c.package) std::ofstream(programDir_ / "SiUSBXp.inf") << c.package;
        TForm1& form = Run();
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(StatusColor(), QColor(255, 0, 0));
        EXPECT_FALSE(form.Button_Close->isHidden());
        // Waits longer than the second after which a success closes the window, so a close wrongly
        // scheduled would be caught.
        EXPECT_FALSE(EventsUntil([this] { return closedCount_ > 0; }, 1500)) << c.folder;
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ExitStatus(), 1) << c.folder;
    }
    EXPECT_TRUE(StoreProviders().empty());
}

TEST_F(Form1Test, SuccessClosesTheWindowAboutASecondLater) {
    Run();
    EXPECT_EQ(closedCount_, 0);
    EXPECT_EQ(form_->ExitStatus(), 0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(EventsUntil([this] { return closedCount_ > 0; }, 5000));
    // Less than 1000 because the clock starts only after Run has returned, when part of the delay
    // may be gone, and a coarse Qt timer may fire slightly early.
    EXPECT_GE(clock.elapsed(), 900);
}

TEST_F(Form1Test, WithoutRootTheUserIsToldAndTheWindowCloses) {
    // This package must survive: it shows that the refusal comes before anything is removed.
    Seed(kSiLabs);
    Run(false);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Пожалуйста, запустите программу с правами администратора");
    // Already 1 without processing events, so the close happens within Start_Install.
    EXPECT_EQ(closedCount_, 1);
    EXPECT_EQ(form_->ExitStatus(), 1);
    EXPECT_EQ(Status(), "Проверка версии ОС...");
    EXPECT_EQ(StoreProviders(), std::vector<std::string>{kSiLabs});
}

TEST_F(Form1Test, AListingThatEndsTooSoonStopsWithAMessageInTheLog) {
    // drvstore is a link; removing it first keeps the next line from writing through it into the
    // real tool.
    fs::remove(programDir_ / "drvstore");
    std::ofstream(programDir_ / "drvstore") << "#!/bin/sh\necho 'Store'\n";
    fs::permissions(programDir_ / "drvstore", fs::perms::owner_all);
    TForm1& form = Run();
    EXPECT_EQ(LogLines(),
              std::vector<std::string>{"Не удалось прочитать список драйверов: нет строки 1 (всего "
                                       "строк: 1). Установка прервана."});
    EXPECT_EQ(Status(), "Получение списка драйверов...");
    EXPECT_EQ(form.height(), TForm1::kCompactHeight);
    EXPECT_EQ(form.ExitStatus(), 1);
    EXPECT_TRUE(form.Button_Close->isHidden());
    EXPECT_FALSE(EventsUntil([this] { return closedCount_ > 0; }, 1500));
    // This stop leaves the window compact and without its button; opening the log is what brings
    // the button up.
    form.Image2Click();
    EXPECT_FALSE(form.Button_Close->isHidden());
}

}  // namespace
}  // namespace installer

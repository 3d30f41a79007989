/*
 * Checks where a save dialog starts for each kind of file. RememberSaveFolder is given the path of
 * a saved file, and SaveStartFolder then answers its folder, or a documents folder when nothing
 * usable is remembered. The fixture points the home and settings paths at a temporary folder, so
 * each test begins with nothing remembered.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <cstdlib>
#include <filesystem>

#include "SaveFolders.h"
#include "platform/system/tests/TempFolder.h"

namespace report {
namespace {

namespace fs = std::filesystem;

// A home of its own, so the teacher's real settings and documents stay untouched.
class SaveFoldersTest : public testing::Test {
protected:
    // The old HOME is copied before the body replaces it, since the text getenv points to may not
    // survive setenv.
    SaveFoldersTest() : previousHome_(std::getenv("HOME") ? std::getenv("HOME") : "") {
        setenv("HOME", folder_.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_.Path() / "config").c_str(), 1);
        // QSettings is told its path directly as well, so user INI settings land in the temporary
        // folder whatever path it used before.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((folder_.Path() / "config").string()));
    }
    ~SaveFoldersTest() override {
        setenv("HOME", previousHome_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }

    // The folder is really created, because a remembered folder that does not exist is passed
    // over.
    QString Folder(const std::string& relative) const {
        fs::create_directories(folder_.Path() / relative);
        return QString::fromStdString((folder_.Path() / relative).string());
    }

    TempFolder folder_;
    std::string previousHome_;
};

TEST_F(SaveFoldersTest, AFirstSaveStartsInTheDocumentsFolderOfTheProgram) {
    const QString start = SaveStartFolder(QStringLiteral("report"));
    EXPECT_EQ(QDir(start).dirName().toStdString(), "Orvena-7");
    EXPECT_TRUE(QDir(start).exists());
    EXPECT_NE(start.toStdString(), fs::current_path().string()) << "not the program folder";
}

TEST_F(SaveFoldersTest, EachKindOfFileStartsWhereItsLastFileWasSaved) {
    // Taken before anything is remembered, so this is the fallback that the last check expects.
    const QString first = SaveStartFolder(QStringLiteral("report"));
    const QString reports = Folder("reports/Петров");
    const QString charts = Folder("charts");
    RememberSaveFolder(QStringLiteral("report"),
                       reports + QStringLiteral("/Петров 20.12.2026.rtf"));
    RememberSaveFolder(QStringLiteral("history-png"), charts + QStringLiteral("/Мельница.png"));
    RememberSaveFolder(QStringLiteral("history-csv"), QString());  // a cancelled dialog

    EXPECT_EQ(SaveStartFolder(QStringLiteral("report")), reports);
    EXPECT_EQ(SaveStartFolder(QStringLiteral("history-png")), charts);
    EXPECT_EQ(SaveStartFolder(QStringLiteral("history-csv")), first);
}

TEST_F(SaveFoldersTest, AFolderThatIsGoneGivesWayToTheDocumentsFolder) {
    const QString first = SaveStartFolder(QStringLiteral("report"));
    const QString usb = Folder("usb-stick");
    RememberSaveFolder(QStringLiteral("report"), usb + QStringLiteral("/a.rtf"));
    // The folder goes only after it was remembered, so the stored setting still names it when the
    // start folder is asked for.
    fs::remove_all(usb.toStdString());
    EXPECT_EQ(SaveStartFolder(QStringLiteral("report")), first);
}

}  // namespace
}  // namespace report

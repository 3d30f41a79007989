/*
 * Runs the driver store against a temporary folder that takes the place of the file system root,
 * and checks both the answers and the rules files on disk. A reloader that only counts its calls
 * replaces the device manager, so a test can tell whether a change was announced and can make the
 * announcement fail. The tests cover adding, listing and removing, files that belong to others,
 * refused values and folders that cannot be written. The last one goes through the environment
 * variable instead of the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/driverstore/DriverStore.h"
#include "platform/system/tests/SmallFileSystem.h"
#include "platform/system/tests/TempFolder.h"

namespace driverstore {
namespace {

// The store owns its reloader, so the count lives outside, in the fixture, where a test can still
// read it. The pointer must outlive the store.
class CountingReloader : public RuleReloader {
public:
    CountingReloader(int* count, bool works) : count_(count), works_(works) {}
    bool Reload(std::string& error) override {
        ++*count_;
        if (!works_) error = "udevadm control не выполнен";
        return works_;
    }

private:
    int* count_;
    bool works_;
};

// A package with every field filled, so that each optional part of the rule appears. The Cyrillic
// description also shows that bytes above 0x7F are not taken for control characters.
InfPackage UnitPackage(const std::string& provider = "Silicon Laboratories Inc.") {
    InfPackage package;
    package.provider = provider;
    package.className = "Ports";
    package.driverVersion = "12/21/2026,1.4.0.0";
    package.description = "Блок обработки сигнала";
    package.link = "orvena-unit";
    package.group = "dialout";
    package.devices = {{"10c4", "ea61"}};
    return package;
}

class DriverStoreTest : public testing::Test {
protected:
    // Every store made here adds to the same counter; false makes each reload fail with a message.
    DriverStore Store(bool reloads = true) {
        return DriverStore(folder_.Path().string(),
                           std::make_unique<CountingReloader>(&reloads_, reloads));
    }
    // Keeps the order of the listing, which some tests compare.
    std::vector<std::string> Names(const DriverStore& store) const {
        std::vector<std::string> names;
        for (const StorePackage& p : store.Packages()) names.push_back(p.publishedName);
        return names;
    }

    // GoogleTest builds a new fixture for each test, so the folder and the counter start afresh.
    TempFolder folder_;
    int reloads_ = 0;
};

TEST_F(DriverStoreTest, AddedPackageBecomesARulesFileThatListsAsItWasAdded) {
    DriverStore store = Store();
    std::string error, warning;
    ASSERT_EQ(store.Add(UnitPackage(), "SiUSBXp.inf", error, warning), "70-oem1.rules") << error;
    EXPECT_EQ(warning, "");
    EXPECT_EQ(reloads_, 1);
    const std::string text = folder_.Read("etc/udev/rules.d/70-oem1.rules");
    // The line breaks at both ends of the pattern make it match a whole line: the rule must not
    // sit behind a comment sign or carry anything more.
    EXPECT_NE(text.find("\nSUBSYSTEM==\"tty\", ATTRS{idVendor}==\"10c4\", "
                        "ATTRS{idProduct}==\"ea61\", TAG+=\"uaccess\", GROUP=\"dialout\", "
                        "MODE=\"0660\", SYMLINK+=\"orvena-unit\"\n"),
              std::string::npos)
        << text;

    const std::vector<StorePackage> packages = store.Packages();
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_EQ(packages[0].publishedName, "70-oem1.rules");
    EXPECT_EQ(packages[0].source, "SiUSBXp.inf");
    const InfPackage& listed = packages[0].package;
    const InfPackage added = UnitPackage();
    EXPECT_EQ(listed.provider, added.provider);
    EXPECT_EQ(listed.className, added.className);
    EXPECT_EQ(listed.driverVersion, added.driverVersion);
    EXPECT_EQ(listed.description, added.description);
    EXPECT_EQ(listed.link, added.link);
    EXPECT_EQ(listed.group, added.group);
    EXPECT_EQ(listed.devices, added.devices);
}

// Neither foreign file starts with the marker line, so neither is a package, although one has a
// name the store itself would give.
TEST_F(DriverStoreTest, OtherRulesFilesAreNeitherListedNorOverwrittenNorRemoved) {
    const std::string foreign = "SUBSYSTEM==\"tty\", GROUP=\"plugdev\"\n";
    folder_.Write("etc/udev/rules.d/70-oem1.rules", foreign);
    folder_.Write("etc/udev/rules.d/99-local.rules", foreign);
    DriverStore store = Store();
    EXPECT_TRUE(store.Packages().empty());
    std::string error, warning;
    // The foreign file holds number 1, so the first package gets 2.
    EXPECT_EQ(store.Add(UnitPackage(), "SiUSBXp.inf", error, warning), "70-oem2.rules");
    EXPECT_EQ(store.Add(UnitPackage("Other Maker"), "other.inf", error, warning), "70-oem3.rules");
    EXPECT_EQ(Names(store), (std::vector<std::string>{"70-oem2.rules", "70-oem3.rules"}));
    // Two existing foreign files, a path that climbs out of the rules folder and an empty name all
    // get the same answer.
    for (const char* name : {"70-oem1.rules", "99-local.rules", "../../../etc/passwd", ""}) {
        // Cleared so that the message for the previous name cannot satisfy the check for this one.
        error.clear();
        EXPECT_FALSE(store.Remove(name, error, warning)) << name;
        EXPECT_NE(error.find("не найден"), std::string::npos) << name;
    }
    EXPECT_EQ(folder_.Read("etc/udev/rules.d/70-oem1.rules"), foreign);
    EXPECT_EQ(folder_.Read("etc/udev/rules.d/99-local.rules"), foreign);
}

TEST_F(DriverStoreTest, RemovingTakesOnlyThatPackageAndReloads) {
    DriverStore store = Store();
    std::string error, warning;
    // Equal packages are not merged: ten adds give ten files. Ten is the smallest count at which
    // sorting by text differs, as it would put 70-oem10 right after 70-oem1.
    for (int i = 0; i < 10; ++i) store.Add(UnitPackage(), "SiUSBXp.inf", error, warning);
    ASSERT_EQ(Names(store).size(), 10u);
    EXPECT_EQ(Names(store)[9], "70-oem10.rules");  // numbers, not letters, order them
    // The adds have reloaded too; from here the counter shows the removal alone.
    reloads_ = 0;
    EXPECT_TRUE(store.Remove("70-oem2.rules", error, warning)) << error;
    EXPECT_EQ(reloads_, 1);
    EXPECT_EQ(Names(store).size(), 9u);
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "etc/udev/rules.d/70-oem2.rules"));
    // The gap at 2 is not filled: with 1 and 3 to 10 present, the next number is 11.
    EXPECT_EQ(store.Add(UnitPackage(), "SiUSBXp.inf", error, warning), "70-oem11.rules");
}

TEST_F(DriverStoreTest, AFailedReloadLeavesTheRuleInPlaceWithAWarning) {
    DriverStore store = Store(false);
    std::string error, warning;
    // The name still comes back, since the rule was written; only the warning tells of the failed
    // reload.
    EXPECT_EQ(store.Add(UnitPackage(), "SiUSBXp.inf", error, warning), "70-oem1.rules");
    EXPECT_NE(warning.find("после переподключения"), std::string::npos) << warning;
    EXPECT_EQ(store.Packages().size(), 1u);
}

TEST_F(DriverStoreTest, AStoreThatCannotBeWrittenSaysWhere) {
    // A plain file in the folder's place stops even root, whom permission bits would not.
    folder_.Write("etc/udev/rules.d", "a file where the folder should be");
    DriverStore store = Store();
    std::string error, warning;
    EXPECT_EQ(store.Add(UnitPackage(), "SiUSBXp.inf", error, warning), "");
    EXPECT_NE(error.find("etc/udev/rules.d"), std::string::npos) << error;
    EXPECT_EQ(reloads_, 0);
}

TEST_F(DriverStoreTest, AControlCharacterInAnyValueIsRefusedAndWritesNoRule) {
    struct Case {
        std::string field;
        std::string InfPackage::*member;  // nullptr: the package file's name
        std::string value;
    };
    // The first value would end its comment line and add a live rule, with the last # hiding the
    // rest. 0x7F is the one refused character above the low range. The explicit length 8 keeps the
    // zero byte in the group; without it the string would end at "dial" and be valid.
    const std::vector<Case> cases = {
        {"Source", nullptr, "evil.inf\nSUBSYSTEM==\"block\", MODE=\"0666\", GROUP=\"users\"\n#"},
        {"Source", nullptr, "tab\tname.inf"},
        {"Provider", &InfPackage::provider, "Silicon Labs\rSoftware"},
        {"Class", &InfPackage::className, "Ports\x7f"},
        {"Version", &InfPackage::driverVersion, "1.0\x1b[2J"},
        {"Description", &InfPackage::description, "Блок\nKERNEL==\"sda\""},
        {"Link", &InfPackage::link, "unit\n"},
        {"Group", &InfPackage::group, std::string("dial\0out", 8)},
    };
    DriverStore store = Store();
    for (const Case& c : cases) {
        InfPackage package = UnitPackage();
        // Each case spoils one value and leaves the others valid, so the refusal can only come
        // from that field.
        std::string source = "SiUSBXp.inf";
        (c.member ? package.*c.member : source) = c.value;
        std::string error, warning;
        EXPECT_EQ(store.Add(package, source, error, warning), "") << c.field;
        EXPECT_NE(error.find("управляющий символ"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    // Number 1 would be the first one given, so its absence shows that no case left a file.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "etc/udev/rules.d/70-oem1.rules"));
    EXPECT_EQ(reloads_, 0);
}

TEST_F(DriverStoreTest, ARuleFileOfOursIsListedWhateverItsCommentsHold) {
    // As an earlier install wrote a file name with a newline in it.
    folder_.Write("etc/udev/rules.d/70-oem1.rules",
                  "# Orvena-7 driver store package\n"
                  "# Source: evil.inf\n"
                  "SUBSYSTEM==\"block\", MODE=\"0666\"\n"
                  "#\n"
                  "# Provider: Silicon Laboratories Inc.\n"
                  "# Provider: Someone Else\n"
                  "# Devices: USB\\VID_10C4&PID_EA61\n");
    DriverStore store = Store();
    const std::vector<StorePackage> packages = store.Packages();
    // The bare rule and the lone # are skipped without ending the header, so the lines after them
    // still count. Of the two Provider lines the first wins.
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_EQ(packages[0].source, "evil.inf");
    EXPECT_EQ(packages[0].package.provider, "Silicon Laboratories Inc.");
    // The header has the ids in upper case; they are read as lower case.
    EXPECT_EQ(packages[0].package.devices, (std::vector<UsbId>{{"10c4", "ea61"}}));
    std::string error, warning;
    EXPECT_TRUE(store.Remove("70-oem1.rules", error, warning)) << error;
}

TEST_F(DriverStoreTest, AReadOnlyStoreIsToldInRussian) {
    const std::filesystem::path rules = folder_.Path() / "etc/udev/rules.d";
    std::filesystem::create_directories(rules);
    DriverStore store = Store();
    // The callback answers with an empty string on success and otherwise with what went wrong,
    // which the comparison at the end then prints.
    const std::string answer = SmallFileSystem::Run(rules.string(), 16, [&](SmallFileSystem& disk) {
        if (!disk.MakeReadOnly()) return std::string("no read-only remount");
        std::string error, warning;
        if (!store.Add(UnitPackage(), "SiUSBXp.inf", error, warning).empty())
            return std::string("added to a read-only store");
        // The whole message is compared here, folder and reason included, not just a fragment.
        return error == "Не удалось записать правило в папку " + rules.string() +
                            ": диск доступен только для чтения"
                   ? std::string()
                   : error;
    });
    EXPECT_EQ(answer, "");
}

TEST_F(DriverStoreTest, TheEnvironmentPutsTheStoreInAFolder) {
    setenv("ORVENA_DRIVER_STORE_ROOT", folder_.Path().c_str(), 1);
    EXPECT_EQ(OpenDriverStore().RulesFolder(), (folder_.Path() / "etc/udev/rules.d").string());
    // Removed before the second check, which needs the default folder, and so that later tests in
    // this process do not inherit it.
    unsetenv("ORVENA_DRIVER_STORE_ROOT");
    EXPECT_EQ(OpenDriverStore().RulesFolder(), "/etc/udev/rules.d");
}

}  // namespace
}  // namespace driverstore

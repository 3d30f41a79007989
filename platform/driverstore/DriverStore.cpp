/*
 * Keeps each package as one udev rules file with a number in its name; the folder itself is the
 * only index. Packages reads the files back, Add writes a new one under a number above those in
 * use, and Remove deletes one that Packages lists. Both changes end with a reload of the rules,
 * and a failed reload leaves the change in place and only adds to the warning.
 */
#include "DriverStore.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/system/FileWrite.h"

namespace driverstore {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRootVariable = "ORVENA_DRIVER_STORE_ROOT";
// Must stay relative: joining a path that starts with a slash would drop the root.
constexpr const char* kRulesFolder = "etc/udev/rules.d";
// Before 73-seat-late.rules, which turns the uaccess tag into the user's right.
constexpr const char* kNamePrefix = "70-oem";
constexpr const char* kNameSuffix = ".rules";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only root may change a rule, whatever the umask.
constexpr unsigned kRuleFileMode = 0644;

// The N of 70-oemN.rules, or 0.
int OemNumber(const std::string& fileName) {
    // The whole name must match: "70-oem12.rules" gives 12, "70-oem12.rules.bak" gives 0. Six
    // digits at most keep stoi within an int's range.
    static const std::regex pattern(R"(70-oem([0-9]{1,6})\.rules)");
    std::smatch match;
    return std::regex_match(fileName, match, pattern) ? std::stoi(match[1].str()) : 0;
}

}  // namespace

DriverStore::DriverStore(std::string root, std::unique_ptr<RuleReloader> reloader)
    : rulesFolder_((fs::path(root) / kRulesFolder).string()), reloader_(std::move(reloader)) {}

std::string DriverStore::PathOf(const std::string& publishedName) const {
    return (fs::path(rulesFolder_) / publishedName).string();
}

std::vector<StorePackage> DriverStore::Packages() const {
    std::vector<StorePackage> packages;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(rulesFolder_, error)) {
        const std::string name = entry.path().filename().string();
        // The number is not required here: any .rules file is read, and ParseRuleFile decides
        // whether it is a package.
        if (!entry.is_regular_file() || !name.ends_with(kNameSuffix)) continue;
        if (auto stored = ParseRuleFile(ReadFile(entry.path()), name)) {
            packages.push_back(std::move(*stored));
        }
    }
    // Sorts by number, so 70-oem2 comes before 70-oem10, which text order would reverse. Names
    // without a number count as 0 and come first, in text order among themselves.
    std::sort(packages.begin(), packages.end(), [](const StorePackage& a, const StorePackage& b) {
        const int na = OemNumber(a.publishedName);
        const int nb = OemNumber(b.publishedName);
        return na != nb ? na < nb : a.publishedName < b.publishedName;
    });
    return packages;
}

std::string DriverStore::Add(const InfPackage& package, const std::string& sourceName,
                             std::string& error, std::string& warning) {
    StorePackage stored{{}, sourceName, package};
    // Checked before the disk is touched, so a refused package leaves neither folder nor file
    // behind.
    if (const std::string field = FieldWithControlCharacter(stored); !field.empty()) {
        error = "Недопустимый управляющий символ в поле " + field + ": пакет не добавлен";
        return {};
    }
    std::error_code fsError;
    fs::create_directories(rulesFolder_, fsError);
    int next = 1;
    for (const fs::directory_entry& entry : fs::directory_iterator(rulesFolder_, fsError)) {
        // One above the highest number, gaps left unused: with 1 and 4 present the next is 5.
        // Other file names count as 0 and change nothing.
        next = std::max(next, OemNumber(entry.path().filename().string()) + 1);
    }
    // A folder that could not be created is caught here as well, since opening it for the scan
    // then fails and sets fsError again.
    if (fsError) {
        error = "Нет доступа к папке правил " + rulesFolder_ + ": " +
                platform::SystemErrorText(fsError.value());
        return {};
    }
    // A name another install took meanwhile is skipped, never overwritten.
    int failure = 0;
    for (int attempt = 0; attempt < 100; ++attempt, ++next) {
        stored.publishedName = kNamePrefix + std::to_string(next) + kNameSuffix;
        if (platform::WriteFileWhole(PathOf(stored.publishedName), FormatRuleFile(stored), &failure,
                                     platform::FileWriteMode::NewOnly, kRuleFileMode)) {
            if (!reloader_->Reload(warning))
                warning += "; правило начнёт действовать после переподключения блока";
            return stored.publishedName;
        }
        // Only a name already taken is worth another number; any other failure would meet the next
        // name too.
        if (failure != EEXIST) break;
    }
    error = "Не удалось записать правило в папку " + rulesFolder_ + ": " +
            platform::SystemErrorText(failure);
    return {};
}

bool DriverStore::Remove(const std::string& publishedName, std::string& error,
                         std::string& warning) {
    const std::vector<StorePackage> packages = Packages();
    const bool known = std::any_of(packages.begin(), packages.end(), [&](const StorePackage& p) {
        return p.publishedName == publishedName;
    });
    // A rules file that Packages does not accept as a package is refused here, even though it
    // exists in the folder.
    if (!known) {
        error = "Пакет " + publishedName + " не найден в хранилище драйверов";
        return false;
    }
    if (::unlink(PathOf(publishedName).c_str()) != 0) {
        error =
            "Не удалось удалить " + PathOf(publishedName) + ": " + platform::SystemErrorText(errno);
        return false;
    }
    if (!reloader_->Reload(warning))
        warning += "; блок получит прежние права после переподключения";
    return true;
}

DriverStore OpenDriverStore() {
    // A variable that is set but empty counts as unset and opens the system's store.
    if (const char* root = std::getenv(kRootVariable); root != nullptr && *root != '\0') {
        return DriverStore(root, MakeNoReloader());
    }
    return DriverStore("/", MakeUdevReloader());
}

}  // namespace driverstore

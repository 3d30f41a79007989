/*
 * Tells an installed program from one run out of a plain folder, by folder names and the presence
 * of a share folder, and prepares the user's working folder. FindInstallation builds the record
 * the later steps take, and its installed flag switches them between the two layouts.
 * EnterWorkingFolder changes the current folder and the path fallbacks of the whole process, so it
 * has to run before code that opens relative paths.
 */
#include "Installation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Paths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "orvena-7";
constexpr const char* kReportFolder = "sessreport";
constexpr const char* kDefaults = "defaults";
// Made on first start from the defaults; never overwritten.
constexpr const char* kUserFiles[] = {"orvena.ini", "sessreport/user_data"};

std::string HomeFolder() {
    // A relative HOME is passed over, since its meaning would change with the current folder. The
    // password database comes next, then /tmp.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "/tmp";
}

// <folder>/../../share/orvena-7 when folder is .../lib/orvena-7.
std::string ShareFolderBeside(const fs::path& folder) {
    // /opt/lib/orvena-7 leads to /opt/share/orvena-7. The empty result for other folders is what
    // FindInstallation takes as no match.
    if (folder.filename() != kName || folder.parent_path().filename() != "lib") return {};
    const fs::path share = folder.parent_path().parent_path() / "share" / kName;
    std::error_code error;
    return fs::is_directory(share, error) ? share.string() : std::string();
}

bool CopyDefault(const Installation& installation, const std::string& name, std::string& error) {
    const fs::path target = fs::path(installation.workingFolder) / name;
    std::error_code fsError;
    if (fs::exists(target, fsError)) return true;
    fs::create_directories(target.parent_path(), fsError);
    // Only the last component is looked up among the defaults: "sessreport/user_data" is copied
    // from defaults/user_data.
    const fs::path source =
        fs::path(installation.shareFolder) / kDefaults / fs::path(name).filename();
    if (!fsError) fs::copy_file(source, target, fsError);
    // The copy takes over the mode of its source, which may be read-only, so the owner is given
    // write access here; group and others get none.
    if (!fsError) fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fsError);
    if (fsError) {
        error = "Не удалось создать файл " + target.string() + ": " + fsError.message();
        return false;
    }
    return true;
}

}  // namespace

std::string ProgramFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // The link leads to the real executable even when the program was started through a symbolic
    // link. If it cannot be read, the current folder stands in.
    return error ? fs::current_path(error).string() : executable.parent_path().string();
}

Installation FindInstallation(const std::string& programFolder) {
    const fs::path folder(programFolder);
    // The folder itself is tried before its parent, so a program in lib/orvena-7/sessreport finds
    // the same installation. programFolder in the result is then the folder that matched, not the
    // argument.
    for (const fs::path& candidate : {folder, folder.parent_path()}) {
        if (std::string share = ShareFolderBeside(candidate); !share.empty()) {
            return {true, candidate.string(), std::move(share), UserWorkingFolder()};
        }
    }
    return {false, programFolder, {}, {}};
}

std::string UserWorkingFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const fs::path base = dataHome != nullptr && *dataHome == '/'
                              ? fs::path(dataHome)
                              : fs::path(HomeFolder()) / ".local" / "share";
    return (base / kName).string();
}

bool EnterWorkingFolder(const Installation& installation, std::string& error) {
    if (!installation.installed) return true;
    std::error_code fsError;
    fs::create_directories(installation.workingFolder, fsError);
    if (fsError) {
        error = "Не удалось создать рабочую папку " + installation.workingFolder + ": " +
                fsError.message();
        return false;
    }
    for (const char* name : kUserFiles) {
        if (!CopyDefault(installation, name, error)) return false;
    }
    if (chdir(installation.workingFolder.c_str()) != 0) {
        error = "Не удалось перейти в рабочую папку " + installation.workingFolder;
        return false;
    }
    // ResolvePath tries the current folder first and these in order after it, so a user's own file
    // hides a shipped one of the same name.
    SetFallbackFolders({installation.shareFolder, installation.programFolder});
    return true;
}

std::string ReportFolder(const Installation& installation, const std::string& programFolder) {
    return installation.installed ? (fs::path(installation.workingFolder) / kReportFolder).string()
                                  : programFolder;
}

}  // namespace platform

#pragma once
// Where the programs' files are. Run from the build's stage folder, everything
// lies beside the programs, as on Windows. Installed under a prefix, the
// programs are in <prefix>/lib/orvena-7, the read-only pictures, sounds, help
// and defaults in <prefix>/share/orvena-7, and each user's database,
// settings and recordings in the working folder $XDG_DATA_HOME/orvena-7.
#include <string>

namespace platform {

// The programs' icon, among the pictures.
inline constexpr const char* kWindowIcon = "icons\\256\\orvena-7.png";

struct Installation {
    bool installed = false;
    std::string programFolder;  // <prefix>/lib/orvena-7 (the stage folder when not installed)
    std::string shareFolder;    // <prefix>/share/orvena-7; empty when not installed
    std::string workingFolder;  // $XDG_DATA_HOME/orvena-7; empty when not installed
};

// The folder of the running program's executable.
std::string ProgramFolder();

// The installation a program in programFolder (or one folder below it, like
// sessreport) belongs to.
Installation FindInstallation(const std::string& programFolder);

// $XDG_DATA_HOME/orvena-7, or ~/.local/share/orvena-7 when it is unset or
// not absolute.
std::string UserWorkingFolder();

// Installed: makes the working folder on first start (the empty database
// sessreport/user_data and orvena.ini from the defaults), enters it, and lets
// relative paths fall back on the share and program folders. Not installed:
// nothing changes. False with a message for the user when the folder cannot
// be made.
bool EnterWorkingFolder(const Installation& installation, std::string& error);

// The folder sessreport keeps its files in: its program folder, or
// sessreport/ of the working folder when installed.
std::string ReportFolder(const Installation& installation, const std::string& programFolder);

}  // namespace platform

#pragma once
// Paths written the Windows way ("JPG\Games\Windmill\Windmill_0.bmp",
// "sessreport\sessreport.exe", ".\orvena.ini") resolved on Linux, relative to
// the working folder unless absolute.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// '\' and '/' both separate; a component that does not exist exactly is
// matched case-insensitively; "x.exe" falls back to "x". From the first
// component that matches nothing on, the rest is kept as written, so a new
// file goes into the folder that does exist (the caller reports a missing
// file). "." components are dropped: ".\orvena.ini" gives "orvena.ini".
// A relative path the working folder lacks is looked for in the fallback
// folders; found there, their absolute path is answered.
std::string ResolvePath(std::string_view windowsPath);

// Read-only folders a relative path falls back on when the working folder
// does not hold the whole of it (an installed prefix: its share folder, the
// programs' folder), tried in order. Empty: the working folder only.
void SetFallbackFolders(std::vector<std::string> folders);

// ResolvePath made absolute against the working folder.
std::string AbsolutePath(std::string_view windowsPath);

// True when ResolvePath finds an existing file or folder.
bool PathExists(std::string_view windowsPath);

}  // namespace platform

#pragma once
// Paths written the Windows way ("JPG\Games\Windmill\Windmill_0.bmp",
// "sessreport\sessreport.exe", ".\orvena.ini") resolved on Linux, relative to
// the working folder unless absolute.
#include <string>
#include <string_view>

namespace platform {

// '\' and '/' both separate; a component that does not exist exactly is
// matched case-insensitively; "x.exe" falls back to "x". When nothing
// matches, the plainly converted path is returned (the caller reports it).
std::string ResolvePath(std::string_view windowsPath);

// True when ResolvePath finds an existing file or folder.
bool PathExists(std::string_view windowsPath);

}  // namespace platform

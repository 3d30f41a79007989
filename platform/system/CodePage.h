#pragma once
// Windows-1251 <-> UTF-8, where bytes matter (database records, RTF).
#include <string>
#include <string_view>

namespace platform {

// 0x98, the one byte without a character, is dropped.
std::string Cp1251ToUtf8(std::string_view cp1251);

// A text that cannot be converted becomes "0".
std::string Utf8ToCp1251(std::string_view utf8);

}  // namespace platform

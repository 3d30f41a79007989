#pragma once
// Case-insensitive comparison the way Windows names compare: ASCII and the
// Cyrillic letters of UTF-8.
#include <string>
#include <string_view>

namespace platform {

std::string FoldCase(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

}  // namespace platform

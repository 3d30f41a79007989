#pragma once
// The menu titles in exercise type order: line n of the menu runs type first + n.
#include <array>
#include <string_view>

namespace voxmenu {

inline constexpr int kTitleCount = 32;

const std::array<std::string_view, kTitleCount>& MenuTitles();

}  // namespace voxmenu

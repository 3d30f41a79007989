#pragma once
// The menu titles in exercise type order, as the exercise catalogue gives
// them: line n of the menu runs type first + n.
#include <string_view>
#include <vector>

namespace voxmenu {

const std::vector<std::string_view>& MenuTitles();

}  // namespace voxmenu

#include "MenuTitles.h"

#include "host/ExerciseCatalogue.h"

namespace voxmenu {

const std::vector<std::string_view>& MenuTitles() {
    static const std::vector<std::string_view> titles = [] {
        std::vector<std::string_view> list;
        for (int32_t type = 0; type < vox::ExerciseCount(); ++type)
            list.push_back(vox::ExerciseOfType(type)->title);
        return list;
    }();
    return titles;
}

}  // namespace voxmenu

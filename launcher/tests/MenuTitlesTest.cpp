// The launcher's menu and the exercise library's catalogue name the same
// exercise at every type number (the launcher keeps its own list, as it is a
// program of its own that reaches the library only through its exports).
#include <gtest/gtest.h>

#include "MenuTitles.h"
#include "host/ExerciseCatalogue.h"

namespace {

TEST(MenuTitlesTest, EachMenuLineIsTheTitleOfItsCatalogueRow) {
    static_assert(voxmenu::kTitleCount == vox::kExerciseCount);
    for (int32_t type = 0; type < vox::kExerciseCount; ++type)
        EXPECT_EQ(voxmenu::MenuTitles()[type], vox::ExerciseOfType(type)->title) << "type " << type;
}

}  // namespace

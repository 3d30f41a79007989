#pragma once
// Which titles the five menu lines show, and which arrow pictures change when
// the menu scrolls by one title.
#include <string_view>

namespace voxmenu {

inline constexpr int kMenuLines = 5;

inline constexpr std::string_view kChevUp = "JPG\\Buttons\\ChevUp.bmp";
inline constexpr std::string_view kChevUpDisabled = "JPG\\Buttons\\ChevUpDisabled.bmp";
inline constexpr std::string_view kChevDown = "JPG\\Buttons\\ChevDown.bmp";
inline constexpr std::string_view kChevDownDisabled = "JPG\\Buttons\\ChevDownDisabled.bmp";

// What a scroll step did; an empty picture name leaves that arrow alone.
struct ScrollStep {
    bool moved = false;
    std::string_view topPicture;
    std::string_view downPicture;
};

class MenuScroll {
public:
    explicit MenuScroll(int titleCount) : titleCount_(titleCount) {}

    // Index of the title in the first line.
    int First() const { return first_; }
    bool AtTop() const { return first_ == 0; }
    bool AtBottom() const { return first_ + kMenuLines >= titleCount_; }

    ScrollStep Down();
    ScrollStep Up();

private:
    int titleCount_;
    int first_ = 0;
};

}  // namespace voxmenu

/*
 * Folds ASCII and Russian capitals of UTF-8 text to small letters, so two names compare equal when
 * their folded forms do.
 */
#include "TextCase.h"

namespace platform {

std::string FoldCase(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // A lead byte at the very end gets 0 as its partner, fits no range and is copied as it
        // stands.
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А..П -> а..п
            out += {static_cast<char>(0xD0), static_cast<char>(next + 0x20)};
            ++i;
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я -> р..я
            // These small letters lie under the next lead byte: Р is D0 A0 and becomes D1 80.
            out += {static_cast<char>(0xD1), static_cast<char>(next - 0x20)};
            ++i;
        } else if (c == 0xD0 && next == 0x81) {  // Ё -> ё
            out += {static_cast<char>(0xD1), static_cast<char>(0x91)};
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return FoldCase(a) == FoldCase(b);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    // Folding keeps the byte count, so the tail can be cut by the suffix's size before folding.
    return text.size() >= suffix.size() &&
           FoldCase(text.substr(text.size() - suffix.size())) == FoldCase(suffix);
}

}  // namespace platform

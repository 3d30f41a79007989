/*
 * Converts whole strings between Windows-1251 and UTF-8 through one iconv helper that yields the
 * complete result or nothing. The callers turn that nothing into a plain string, so no error
 * reaches their own callers.
 */
#include "CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <optional>

namespace platform {
namespace {

constexpr unsigned char kUndefinedCp1251Byte = 0x98;

// One conversion through iconv; nullopt on any invalid or unmappable input.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // Four bytes per input byte is the longest UTF-8 sequence; the extra 4 keep the buffer
    // non-empty for empty input.
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // The call with null input flushes what the converter still holds, so outLeft is final only
    // after it.
    const bool ok = rc != static_cast<size_t>(-1) &&
                    iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) {
        return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
    std::string bytes;
    bytes.reserve(cp1251.size());
    for (char c : cp1251) {
        if (static_cast<unsigned char>(c) != kUndefinedCp1251Byte) {
            bytes.push_back(c);
        }
    }
    // Every other byte has a character, so this cannot fail.
    return Convert("UTF-8", "CP1251", bytes).value_or(std::string());
}

std::string Utf8ToCp1251(std::string_view utf8) {
    return Convert("CP1251", "UTF-8", utf8).value_or("0");
}

}  // namespace platform

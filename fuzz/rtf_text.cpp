// Text for the RTF report: whatever a teacher typed, the document's groups
// stay balanced, and a valid one-line text reads back from the escapes
// exactly as typed.
#include <cstdlib>
#include <optional>
#include <string>

#include "ReportRtf.h"

namespace {

void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A plain reader of what RtfText writes: \\ \{ \} \line and \uN? (signed
// 16-bit units, pairs beyond the BMP); nullopt on a raw brace or an unknown
// control word.
std::optional<std::string> ReadBack(const std::string& rtf) {
    std::string text;
    std::optional<uint32_t> high;  // the first unit of a pair
    for (size_t i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{' || c == '}') return std::nullopt;
        if (c != '\\') {
            text += c;
            ++i;
            continue;
        }
        if (i + 1 < rtf.size() && (rtf[i + 1] == '\\' || rtf[i + 1] == '{' || rtf[i + 1] == '}')) {
            text += rtf[i + 1];
            i += 2;
        } else if (rtf.compare(i, 6, "\\line ") == 0) {
            text += '\n';
            i += 6;
        } else if (rtf.compare(i, 2, "\\u") == 0) {
            const size_t end = rtf.find('?', i);
            if (end == std::string::npos) return std::nullopt;
            const auto unit = static_cast<uint16_t>(std::stoi(rtf.substr(i + 2, end - i - 2)));
            if (unit >= 0xD800 && unit < 0xDC00) {
                high = unit;
            } else if (unit >= 0xDC00 && unit < 0xE000 && high) {
                AppendUtf8(text, 0x10000 + ((*high - 0xD800) << 10) + (unit - 0xDC00));
                high.reset();
            } else {
                AppendUtf8(text, unit);
            }
            i = end + 1;
        } else {
            return std::nullopt;
        }
    }
    return text;
}

// Well-formed UTF-8 without line breaks, surrogates or overlong forms.
bool PlainOneLine(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == '\r' || lead == '\n') return false;
        const size_t length = lead < 0x80             ? 1
                              : (lead & 0xE0) == 0xC0 ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
        if (length == 0 || i + length > text.size()) return false;
        uint32_t c = lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = c << 6 | (next & 0x3F);
        }
        const uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length > 1 && c < shortest[length]) return false;
        if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> back = ReadBack(report::RtfText(typed));
    if (!back) std::abort();
    if (PlainOneLine(typed) && *back != typed) std::abort();
    return 0;
}

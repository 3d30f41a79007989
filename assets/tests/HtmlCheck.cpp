/*
 * Checks the form of an HTML page held in a string and collects the addresses it refers to.
 * CheckHtml tests the bytes, the opening, the charset, the text between tags and then the nesting,
 * and it stops at the first failure. It returns a message for that failure, or an empty string
 * when all the tests pass. Links works on its own and does not need a page that passed.
 */
#include "HtmlCheck.h"

#include <algorithm>
#include <array>
#include <regex>

#include "StagedFiles.h"

namespace manifest {
namespace {

// The top bits of the first byte tell how many bytes of the form 10xxxxxx must follow: D0 96
// starts with 110, so one more is needed. A text cut off inside a character fails.
bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                extra = 1;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
            } else {
                return false;
            }
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// Expects a lower-case name. These tags never go on the stack of open tags; one missing from the
// list would be reported as unclosed or mismatched.
bool IsVoid(const std::string& tag) {
    static const std::array<const char*, 6> kVoid = {"meta", "br", "link", "img", "hr", "input"};
    return std::any_of(kVoid.begin(), kVoid.end(), [&](const char* v) { return tag == v; });
}

}  // namespace

std::string CheckHtml(const std::string& page) {
    if (!IsValidUtf8(page)) {
        return "not valid UTF-8";
    }
    if (Lower(page.substr(0, 15)) != "<!doctype html>") {
        return "does not start with <!DOCTYPE html>";
    }
    if (Lower(page).find("<meta charset=\"utf-8\">") == std::string::npos) {
        return "no <meta charset=\"utf-8\">";
    }
    // A tag needs a letter after '<' or '</' and ends at the first '>'. Comments therefore do not
    // match and are reported as stray signs.
    static const std::regex kTag(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>)");
    static const std::regex kEntity(R"(&(#[0-9]+|#x[0-9a-fA-F]+|[a-zA-Z]+);)");
    std::vector<std::string> open;
    // The doctype is 15 characters long and was checked above, so the cut is in range. It has to
    // go because kTag would not match it.
    const std::string body = page.substr(15);
    // Text outside tags: '<' only starts a tag, '&' only an entity.
    const std::string bare = std::regex_replace(body, kTag, "");
    if (bare.find('<') != std::string::npos || bare.find('>') != std::string::npos) {
        return "a stray < or >";
    }
    const std::string withoutEntities = std::regex_replace(bare, kEntity, "");
    if (withoutEntities.find('&') != std::string::npos) {
        return "a stray &";
    }
    // The last open tag must be the first closed. In "<p><b></p>" the stack ends with b when </p>
    // comes, so the answer is "</p> closes <b>".
    for (auto it = std::sregex_iterator(body.begin(), body.end(), kTag);
         it != std::sregex_iterator(); ++it) {
        const bool closing = !(*it)[1].str().empty();
        const std::string name = Lower((*it)[2].str());
        if (IsVoid(name)) {
            continue;
        }
        if (!closing) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return "</" + name + "> closes " +
                   (open.empty() ? std::string("nothing") : "<" + open.back() + ">");
        } else {
            open.pop_back();
        }
    }
    if (!open.empty()) {
        return "<" + open.back() + "> is never closed";
    }
    return {};
}

// Returns the values in page order with repeats kept. Only lower-case names with double quotes
// match, and entities in a value stay as written.
std::vector<std::string> Links(const std::string& page) {
    static const std::regex kHref(R"re(\b(?:href|src)="([^"]*)")re");
    std::vector<std::string> links;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), kHref);
         it != std::sregex_iterator(); ++it) {
        links.push_back((*it)[1].str());
    }
    return links;
}

}  // namespace manifest

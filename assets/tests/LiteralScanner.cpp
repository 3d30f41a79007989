/*
 * Walks a C++ source once from left to right and collects its string literals with the line each
 * starts on. A main loop looks at the current character and hands comments, character literals and
 * strings to helpers, which share one position and one line counter and leave the position after
 * what they consumed. A flag remembers whether anything but blanks, comments or a literal prefix
 * came since the last string, which decides if the next string is appended to it or starts a new
 * entry. The results own their text, so the source need not outlive the call.
 */
#include "LiteralScanner.h"

#include <cctype>

namespace manifest {
namespace {

// The cast matters for bytes above 127, such as UTF-8 text: isalnum is undefined for negative
// values.
bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

class Scanner {
public:
    explicit Scanner(std::string_view source) : s_(source) {}

    // To be called once per Scanner, because the collected literals are moved out at the end.
    std::vector<Literal> Run() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
                ++i_;
            } else if (StartsWith("//")) {
                SkipLineComment();
            } else if (StartsWith("/*")) {
                SkipBlockComment();
            } else if (c == '"') {
                // A prefix was already stepped over by the last branch, so rawness is found by
                // looking back from the quote.
                ReadString(IsRawPrefix());
            } else if (c == '\'' &&
                       !(i_ > 0 && std::isdigit(static_cast<unsigned char>(s_[i_ - 1])))) {
                // An apostrophe after a digit, as in 1'000, is a separator and does not come here.
                // A real character literal is skipped whole; otherwise the quote in '"' would open
                // a string.
                SkipCharLiteral();
                joinable_ = false;
            } else {
                // Prefixes (u8, u, U, L, R) belong to the literal that follows them.
                if (!IsLiteralPrefix()) {
                    // Any other code ends the run of adjacent literals: "a" "b" becomes one entry,
                    // "a" + "b" stays two.
                    joinable_ = false;
                }
                ++i_;
            }
        }
        return std::move(literals_);
    }

private:
    // The position must not be past the end, where substr throws; the callers check this first.
    bool StartsWith(std::string_view text) const { return s_.substr(i_, text.size()) == text; }

    // Characters of u8/u/U/L/R just before a quote, not part of a longer name.
    bool IsLiteralPrefix() const {
        std::size_t j = i_;
        while (j < s_.size() && IsIdentifierChar(s_[j])) {
            ++j;
        }
        if (j >= s_.size() || s_[j] != '"') {
            return false;
        }
        // Going back to the start of the word makes each letter of u8 give the same answer, and
        // keeps fooL"x" from passing as the prefix L.
        std::size_t start = i_;
        while (start > 0 && IsIdentifierChar(s_[start - 1])) {
            --start;
        }
        const std::string_view word = s_.substr(start, j - start);
        return word == "u8" || word == "u" || word == "U" || word == "L" || word == "R" ||
               word == "u8R" || word == "uR" || word == "UR" || word == "LR";
    }

    bool IsRawPrefix() const {
        if (i_ == 0 || s_[i_ - 1] != 'R') {
            return false;
        }
        std::size_t start = i_ - 1;
        while (start > 0 && IsIdentifierChar(s_[start - 1])) {
            --start;
        }
        const std::string_view word = s_.substr(start, i_ - start);
        return word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
    }

    // Stops at the newline without consuming it, so that the main loop counts the line.
    void SkipLineComment() {
        while (i_ < s_.size() && s_[i_] != '\n') {
            ++i_;
        }
    }

    void SkipBlockComment() {
        i_ += 2;
        while (i_ < s_.size() && !StartsWith("*/")) {
            if (s_[i_] == '\n') {
                ++line_;
            }
            ++i_;
        }
        i_ = std::min(s_.size(), i_ + 2);
    }

    void SkipCharLiteral() {
        ++i_;
        while (i_ < s_.size() && s_[i_] != '\'' && s_[i_] != '\n') {
            // A backslash takes the next character along, so '\'' does not end at its second
            // apostrophe.
            i_ += s_[i_] == '\\' ? 2 : 1;
        }
        ++i_;
    }

    void ReadString(bool raw) {
        // Saved before reading, which may advance the line counter. A joined literal keeps the
        // line of its first part.
        const int startLine = line_;
        std::string text = raw ? ReadRaw() : ReadCooked();
        if (joinable_ && !literals_.empty()) {
            literals_.back().text += text;
        } else {
            literals_.push_back({std::move(text), startLine});
        }
        joinable_ = true;
    }

    std::string ReadRaw() {
        ++i_;  // the quote
        std::string delimiter;
        while (i_ < s_.size() && s_[i_] != '(') {
            delimiter += s_[i_++];
        }
        ++i_;
        // For R"x(a)x" the delimiter is x and the text ends at )x", so a quote or parenthesis
        // inside the text does not end it.
        const std::string end = ")" + delimiter + "\"";
        const std::size_t close = s_.find(end, i_);
        const std::size_t stop = close == std::string_view::npos ? s_.size() : close;
        std::string text(s_.substr(i_, stop - i_));
        // The main loop does not see these newlines, so they are counted here.
        for (const char c : text) {
            line_ += c == '\n' ? 1 : 0;
        }
        i_ = std::min(s_.size(), stop + end.size());
        return text;
    }

    std::string ReadCooked() {
        ++i_;
        std::string text;
        while (i_ < s_.size() && s_[i_] != '"' && s_[i_] != '\n') {
            // A backslash that is the last character of the source has nothing to escape and is
            // kept as text.
            if (s_[i_] != '\\' || i_ + 1 >= s_.size()) {
                text += s_[i_++];
                continue;
            }
            const char e = s_[i_ + 1];
            i_ += 2;
            switch (e) {
                case 'n':
                    text += '\n';
                    break;
                case 't':
                    text += '\t';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case '0':
                    text += '\0';
                    break;
                case '\n':
                    ++line_;
                    break;  // line continuation
                default:
                    text += e;
                    break;  // \\ \" \' \? and anything unusual
            }
        }
        ++i_;
        return text;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int line_ = 1;
    bool joinable_ = false;  // only blanks and comments since the last literal
    std::vector<Literal> literals_;
};

}  // namespace

std::vector<Literal> ScanLiterals(std::string_view source) { return Scanner(source).Run(); }

}  // namespace manifest

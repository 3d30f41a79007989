/*
 * Checks the conversion between Windows-1251 and UTF-8 in both directions, first over the whole
 * byte range, then on chosen letters, and last on input that has no counterpart on the other side.
 */
#include <gtest/gtest.h>

#include "platform/system/CodePage.h"

namespace {

using platform::Cp1251ToUtf8;
using platform::Utf8ToCp1251;

TEST(CodePage, EveryByteButTheUndefinedOneSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        // 0x98 has no character in this code page and is dropped on the way to UTF-8, so it could
        // not come back.
        if (b != 0x98) {
            all.push_back(static_cast<char>(b));
        }
    }
    const std::string utf8 = Cp1251ToUtf8(all);
    // Without this, two functions that merely pass their input through would also satisfy the
    // round trip.
    EXPECT_NE(utf8, all);
    EXPECT_EQ(Utf8ToCp1251(utf8), all);
}

struct Letter {
    const char* cp1251;
    const char* utf8;
};

void PrintTo(const Letter& c, std::ostream* os) { *os << c.utf8; }

class CodePageLetters : public testing::TestWithParam<Letter> {};

TEST_P(CodePageLetters, ConvertBothWays) {
    EXPECT_EQ(Cp1251ToUtf8(GetParam().cp1251), GetParam().utf8);
    EXPECT_EQ(Utf8ToCp1251(GetParam().utf8), GetParam().cp1251);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePageLetters,
                         testing::Values(Letter{"\xB8", "\xD1\x91"},              // ё
                                         Letter{"\xA8", "\xD0\x81"},              // Ё
                                         Letter{"\xC0\xFF", "\xD0\x90\xD1\x8F"},  // Ая
                                         Letter{"\xB9", "\xE2\x84\x96"},          // №
                                         Letter{"\x88", "\xE2\x82\xAC"},          // €
                                         Letter{"it's", "it's"}, Letter{"", ""}));

TEST(CodePage, TheUndefinedByteIsDropped) {
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "");
    EXPECT_EQ(Cp1251ToUtf8("a\x98\xB8\x98"), "a\xD1\x91");
}

TEST(CodePage, TextThatCannotBeConvertedBecomesZero) {
    // A stray byte, a cut-off letter, an overlong form and two signs outside the code page. One
    // bad spot replaces the whole text: "abc" is not kept.
    for (const char* bad : {"\xFF", "abc\xD1", "\xC0\x80", "\xE4\xB8\xAD" /* a Chinese sign */,
                            "\xF0\x9F\x98\x80" /* an emoji */}) {
        EXPECT_EQ(Utf8ToCp1251(bad), "0") << bad;
    }
}

}  // namespace

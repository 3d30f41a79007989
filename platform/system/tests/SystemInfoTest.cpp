/*
 * Checks how tablet mode is decided from ORVENA_TABLET and from orvena.ini in the current folder,
 * and that the computer has a name. The table cases prepare both sources before asking.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"
#include "platform/system/SystemInfo.h"

namespace {

struct TabletCase {
    const char* env;  // nullptr: not set
    const char* ini;  // nullptr: no file
    bool expected;
};

void PrintTo(const TabletCase& c, std::ostream* os) {
    *os << "ORVENA_TABLET=" << (c.env ? c.env : "(unset)") << " ini=" << (c.ini ? c.ini : "(none)");
}

class TabletTest : public testing::TestWithParam<TabletCase> {
protected:
    // The variable would otherwise outlast the test and decide later ones in the same process.
    void TearDown() override { unsetenv("ORVENA_TABLET"); }
    TempFolder folder_;
};

TEST_P(TabletTest, ComesFromTheVariableOrTheSetting) {
    const TabletCase& c = GetParam();
    if (c.env != nullptr) {
        setenv("ORVENA_TABLET", c.env, 1);
    } else {
        // Clears a value inherited from the caller, which would override the file.
        unsetenv("ORVENA_TABLET");
    }
    if (c.ini != nullptr) {
        folder_.Write("orvena.ini", c.ini);
    }
    EXPECT_EQ(platform::IsTablet(), c.expected);
}

// The variable wins over the file, so "0" beats tablet=on. The key counts under [system] and is
// ignored under [setup].
INSTANTIATE_TEST_SUITE_P(Cases, TabletTest,
                         testing::Values(TabletCase{nullptr, nullptr, false},
                                         TabletCase{"1", nullptr, true},
                                         TabletCase{nullptr, "[system]\ntablet=on\n", true},
                                         TabletCase{nullptr, "[system]\ntablet=off\n", false},
                                         TabletCase{nullptr, "[setup]\ntablet=on\n", false},
                                         TabletCase{"0", "[system]\ntablet=on\n", false}));

TEST(SystemInfo, ComputerNameIsKnown) { EXPECT_FALSE(platform::ComputerName().empty()); }

}  // namespace

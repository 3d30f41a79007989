/*
 * Runs the tests after setting the shared defaults they depend on.
 */
#include <gmock/gmock.h>

#include "TestDefaults.h"

int main(int argc, char** argv) {
    SetTestDefaults();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

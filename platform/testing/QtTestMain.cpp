// Window tests: one QApplication, headless unless the caller chose a platform.
#include <gmock/gmock.h>

#include <QApplication>

#include "TestDefaults.h"

int main(int argc, char** argv) {
    SetTestDefaults();
    testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

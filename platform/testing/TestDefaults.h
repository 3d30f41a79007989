#pragma once
// What every test program runs with unless the caller says otherwise: no
// sound card, no display, and the build's own staged installation.
#include <cstdlib>

inline void SetTestDefaults() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORVENA_AUDIO", "null", 0);
    setenv("ORVENA_STAGE_DIR", ORVENA_TEST_STAGE_DIR, 0);
}

/*
 * Steps a caller-owned tick counter once per call and reports whether the hold still lasts.
 */
#include "loudness/HoldWithPauseRule.h"

bool HoldWithPause(int& holdTicks, int pause, double level, double limit, OnTheLimit onTheLimit) {
    if (level > limit) {
        holdTicks = pause;
        return true;
    }
    // With pause 3, the calls after a drop return true, true, false.
    if (level < limit || onTheLimit == OnTheLimit::kRunsDown) return --holdTicks > 0;
    return true;
}

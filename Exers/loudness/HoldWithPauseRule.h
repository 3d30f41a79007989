#pragma once
// The hold-with-pause rule of the windmill, the castle, the butterfly, the
// timed pictures and the fire: a loudness above the limit refreshes a hold of
// `pause` ticks, one below it runs the hold down, and the hold has run out
// once it reaches 0. The pause thus bridges short gaps in the airstream
// (pause - 1 further ticks after the sound has dropped).
//
// A level exactly on the limit neither refreshes nor runs down the hold of
// the windmill family and the timed pictures; the fire's rule knows only
// "above" and "not above", so there it runs the hold down.
enum class OnTheLimit { kHolds, kRunsDown };

// One tick of the rule; false when the hold has run out this tick.
bool HoldWithPause(int& holdTicks, int pause, double level, double limit, OnTheLimit onTheLimit);

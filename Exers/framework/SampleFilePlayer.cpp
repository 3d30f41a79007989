/*
 * Holds the host's play and stop functions in two separate function-local statics; while one is
 * empty its call does nothing, and playing then reports false.
 */
#include "framework/SampleFilePlayer.h"

namespace vox {
namespace {

SampleFilePlayer& Player() {
    static SampleFilePlayer player;
    return player;
}

SampleFileStopper& Stopper() {
    static SampleFileStopper stopper;
    return stopper;
}

}  // namespace

void SetSampleFilePlayer(SampleFilePlayer player) { Player() = std::move(player); }

bool PlaySampleFile(const std::string& path) { return Player() && Player()(path); }

void SetSampleFileStopper(SampleFileStopper stopper) { Stopper() = std::move(stopper); }

void StopSampleFile() {
    if (Stopper()) Stopper()();
}

}  // namespace vox

#include "framework/SampleFilePlayer.h"

namespace vox {
namespace {

SampleFilePlayer& Player() {
    static SampleFilePlayer player;
    return player;
}

}  // namespace

void SetSampleFilePlayer(SampleFilePlayer player) { Player() = std::move(player); }

bool PlaySampleFile(const std::string& path) { return Player() && Player()(path); }

}  // namespace vox

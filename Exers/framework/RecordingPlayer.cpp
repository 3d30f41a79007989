/*
 * Keeps one player in a function-local static and forwards to it, turning away null or empty
 * recordings before the host's function is called.
 */
#include "RecordingPlayer.h"

#include <utility>

namespace vox {
namespace {
RecordingPlayer& Player() {
    static RecordingPlayer player;
    return player;
}
}  // namespace

void SetRecordingPlayer(RecordingPlayer player) { Player() = std::move(player); }

bool PlayRecording(const int16_t* samples, int32_t count) {
    return Player().play && count > 0 && samples && Player().play(samples, count);
}

void StopRecordingPlayback() {
    if (Player().stop) Player().stop();
}

}  // namespace vox

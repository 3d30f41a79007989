/*
 * Forwards each interface call to the global function of the same name in the exercise library,
 * keeping no state and returning its result unchanged.
 */
#include "VoxSoundHost.h"

#include "host/VoxSound.h"

namespace voxmenu {

// The leading :: is needed: without it the name finds this member, which would call itself without
// end.
int32_t VoxSoundHost::ProcessorOpen() { return ::ProcessorOpen(); }
int32_t VoxSoundHost::ProcessorClose() { return ::ProcessorClose(); }
int32_t VoxSoundHost::ProcessorVersion() { return ::ProcessorVersion(); }
void VoxSoundHost::SetSettings(bool onScreenKeys) { ::SetSettings(onScreenKeys); }
void VoxSoundHost::SetStatSettings(bool statisticsOn) { ::SetStatSettings(statisticsOn); }
void VoxSoundHost::SetDialogScaling(bool on) { ::SetDialogScaling(on); }
void VoxSoundHost::InitExers() { ::InitExers(); }
int32_t VoxSoundHost::ProcessorCreateTest(int32_t type) { return ::ProcessorCreateTest(type); }
bool VoxSoundHost::OnClosing() { return ::OnClosing(); }
int32_t VoxSoundHost::BlockClose() { return ::BlockClose(); }
int32_t VoxSoundHost::BlockOpen() { return ::BlockOpen(); }
// The pointer lasts for this call; an empty name arrives as an empty string, not null.
void VoxSoundHost::SetLearner(const std::string& name) { ::SetLearner(name.c_str()); }

}  // namespace voxmenu

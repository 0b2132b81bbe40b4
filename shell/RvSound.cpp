/*
 * Gates sound and vibration on the caller's enabled flag before anything reaches the audio engine
 * or the host; it keeps no state.
 */
#include "shell/RvSound.h"

#include "platform/engine/Director.h"
#include "shell/CDraw.h"
#include "services/PPlatformAddon.h"

int RvSound::PlayEff(const std::string& folder, const std::string& file, bool enabled, bool loop) {
  if (!enabled) return -1;
  return plat::Director::instance().audio().play_effect(JoinAssetPath(folder, file), loop);
}

void RvSound::Vibrate(int milliseconds, bool enabled) {
  if (enabled) PPlatformAddon::Vibrate(milliseconds);
}

/*
 * Looks up effect file names, returning nullptr for unknown ids.
 */
#include "shell/SoundTable.h"

const char* GetSoundFile(int id) {
  if (id < 0 || id >= kSoundCount) return nullptr;
  return kSoundFiles[id].file;
}

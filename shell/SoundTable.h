#pragma once
// The sound table: the effect ids, their files and kSoundFolder come from
// services/SoundId.h; this is the range-checked lookup the players use.
#include "services/SoundId.h"

// File name of effect `id` (in kSoundFolder); nullptr outside 0..kSoundCount-1.
const char* GetSoundFile(int id);

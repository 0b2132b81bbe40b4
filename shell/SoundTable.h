#pragma once
// The sound effects by id: every file lies in "sounds/". Id 1 is the button
// sound, id 21 the popup-opening sound.
inline constexpr const char* kSoundFolder = "sounds/";
inline constexpr int kSoundCount = 30;
inline constexpr int kEffButton = 1;
inline constexpr int kEffPopup = 21;

// File name of effect `id`; nullptr outside 0..29.
const char* GetSoundFile(int id);

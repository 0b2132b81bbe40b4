#pragma once
// The desktop host's toast: a short message drawn over the game for about
// two seconds, on top of whatever the running scene shows.
#include <string>

inline constexpr float kToastSeconds = 2.f;
inline constexpr int kToastZOrder = 100000;
inline constexpr const char* kToastName = "toast";

// Shows `text` (taken as plain text, never as a pattern) over the running
// scene; nothing when the text is empty. A toast that comes while no scene
// runs yet (a save that fails during start-up) waits for the first one.
void ShowDesktopToast(const std::string& text);

// Shows the toast that is waiting for a scene, once one runs (called every
// frame).
void ShowPendingDesktopToast();

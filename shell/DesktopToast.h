#pragma once
// The desktop host's toast: a short message drawn over the game for about
// two seconds, on top of whatever the running scene shows.
#include <string>

inline constexpr float kToastSeconds = 2.f;
inline constexpr int kToastZOrder = 100000;
inline constexpr const char* kToastName = "toast";

// Shows `text` (taken as plain text, never as a pattern) over the running
// scene; nothing when there is no scene or the text is empty.
void ShowDesktopToast(const std::string& text);

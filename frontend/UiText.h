#pragma once
// The Korean interface texts of every screen, by text id 0..79. Texts with
// "%d" or "%s" are patterns the screens fill in with their own numbers;
// none of them is ever handed a text from outside as a pattern.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr int kUiTextCount = 80;
// The text buffers the screens build their filled-in texts in.
inline constexpr std::size_t kUiTextBuffer = 64;

// The text of `id`; the empty text outside 0..79.
const char* GetUiText(int id);

// Text `id` with `value` in place of its first "%s" (a text without one
// stays as it is), cut to buffer - 1 bytes at a character boundary, as the screens'
// fixed buffers hold it. `value` is copied as it stands, never read as a
// pattern: a host text such as a version "%s%n" shows as those characters.
std::string UiTextWithString(int id, std::string_view value, std::size_t buffer = kUiTextBuffer);

#pragma once
// The Korean interface texts of every screen, by text id 0..79. Texts with
// "%d" or "%s" are patterns the screens fill in with their own numbers;
// none of them is ever handed a text from outside as a pattern.
inline constexpr int kUiTextCount = 80;

// The text of `id`; the empty text outside 0..79.
const char* GetUiText(int id);

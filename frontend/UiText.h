#pragma once
// The Korean interface texts of every screen, by text id 0..kUiTextCount - 1
// (80..87: the opponent level, 91..102: the list of the last hands). Texts with
// "%d" or "%s" are patterns the screens fill in with their own numbers;
// none of them is ever handed a text from outside as a pattern.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

inline constexpr int kUiTextCount = 103;
// The opponent-level texts: the option's title, its three values by level,
// the note that a change waits for the next hand, the lobby row's subtitle
// and the top bar's mark (both patterns take a value's name).
inline constexpr int kUiTextAiLevelTitle = 80;
inline constexpr int kUiTextAiLevelFirst = 81;  // 81 easy, 82 normal, 83 hard, 84 expert
inline constexpr int kUiTextAiLevelNextHand = 85;
inline constexpr int kUiTextAiLevelSubtitle = 86;
inline constexpr int kUiTextAiLevelBar = 87;
// The list of the last hands: its title (also the lobby row's), the row's
// subtitle, the empty list's line, the export button, the player's result
// (won, lost, nagari), the winner line (a pattern taking the seat's name) and
// the line of a hand without one, the mark of a resumed hand, the hand's
// number and the export's note when there is nothing to export.
inline constexpr int kUiTextReviewList = 91;
inline constexpr int kUiTextReviewListRow = 92;
inline constexpr int kUiTextReviewListEmpty = 93;
inline constexpr int kUiTextExport = 94;
inline constexpr int kUiTextHandWon = 95;
inline constexpr int kUiTextHandLost = 96;
inline constexpr int kUiTextHandNagari = 97;
inline constexpr int kUiTextHandWinner = 98;
inline constexpr int kUiTextHandNoWinner = 99;
inline constexpr int kUiTextHandResumed = 100;
inline constexpr int kUiTextHandNumber = 101;
inline constexpr int kUiTextNothingToExport = 102;
// The text buffers the screens build their filled-in texts in.
inline constexpr std::size_t kUiTextBuffer = 64;

// The text of `id`; the empty text outside 0..kUiTextCount - 1.
const char* GetUiText(int id);

// Text `id` with `value` in place of its first "%s" (a text without one
// stays as it is), cut to buffer - 1 bytes at a character boundary, as the screens'
// fixed buffers hold it. `value` is copied as it stands, never read as a
// pattern: a host text such as a version "%s%n" shows as those characters.
std::string UiTextWithString(int id, std::string_view value, std::size_t buffer = kUiTextBuffer);

// Text `id` with the numbers in place of its "%d"s, in order (a "%d" with no
// number left stays as it is), cut to buffer - 1 bytes at a character
// boundary.
std::string UiTextWithInts(int id, std::initializer_list<long long> values, std::size_t buffer = kUiTextBuffer);

// The hand result popup's phrases: 0 "+" and 1 "-" are the signs of the
// money rows, 2..21 the win phrases and 22..31 the loss phrases.
inline constexpr int kResultPhraseCount = 32;
inline constexpr int kResultSignPlus = 0;
inline constexpr int kResultSignMinus = 1;
inline constexpr int kResultWinFirst = 2;
inline constexpr int kResultWinCount = 20;
inline constexpr int kResultLossFirst = 22;
inline constexpr int kResultLossCount = 10;
// The phrase of `index`; the empty text outside 0..31.
const char* GetResultPhrase(int index);

// Captions of the four captured-card rows of the detail view by card class
// (0 kwang, 1 ten, 2 line, 3 pi); the empty text outside 0..3.
const char* GetCardClassCaption(int card_class);

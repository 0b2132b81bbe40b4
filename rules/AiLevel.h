#pragma once
// Levels of the computer seats and the code the hand keeps for them.
//
// Level 0 plays at random (a draw from the shared generator per decision),
// level 1 scores each choice greedily, level 2 looks ahead by playing the
// rest of the hand out on sampled copies, level 3 looks ahead with tuned
// greedy weights and also searches the seat's own later decisions.
//
// The hand's AI-level field: while every seat is at level 0..2 it holds one
// base-3 digit per seat, seat 0 + 3 x seat 1 + 9 x seat 2 (codes 0..26, as
// every hand saved before level 3 has it), so 0 means every seat at level 0.
// A hand with a seat at level 3 is written 27 + one base-4 digit per seat,
// seat 0 + 4 x seat 1 + 16 x seat 2 (codes 27..90). In the game seat 0 is the
// human and its digit is 0; the simulator sets all three.
//
// Each level's decisions carry a version (kAiLevelVersions): a change to what
// a level decides is a new version of it.
#include <cstdint>

inline constexpr int32_t kAiLevels = 4;
inline constexpr int32_t kAiBase3Codes = 27;  // codes 0..26: every seat at level 0..2
inline constexpr int32_t kAiLevelCodes = kAiBase3Codes + kAiLevels * kAiLevels * kAiLevels;  // codes 0..90
// The version of each level's decisions: 0 random, 1 greedy, 2 look-ahead,
// 3 look-ahead over the seat's own decisions with the tuned weights (2: the other
// seats of its playouts play level 1's weights).
inline constexpr int32_t kAiLevelVersions[kAiLevels] = {1, 1, 1, 2};

constexpr int32_t ai_level_code(int32_t seat0, int32_t seat1, int32_t seat2) {
  if (seat0 < 3 && seat1 < 3 && seat2 < 3) return seat0 + 3 * seat1 + 9 * seat2;
  return kAiBase3Codes + seat0 + kAiLevels * seat1 + kAiLevels * kAiLevels * seat2;
}

// The level of one seat in a code; 0 for a code or seat out of range.
constexpr int32_t ai_seat_level(int32_t code, int32_t seat) {
  if (code < 0 || code >= kAiLevelCodes || seat < 0 || seat > 2) return 0;
  const int32_t base = code < kAiBase3Codes ? 3 : kAiLevels;
  if (code >= kAiBase3Codes) code -= kAiBase3Codes;
  for (int32_t s = 0; s < seat; ++s) code /= base;
  return code % base;
}

// The code a hand of the game starts with for the option chosen by the
// player: both computer seats at that level, the human's digit 0. An option
// out of range reads as 0.
constexpr int32_t ai_level_code_for_option(int32_t option) {
  if (option < 0 || option >= kAiLevels) return 0;
  return ai_level_code(0, option, option);
}

// The level the hand's computer seats play at (shown on the top bar): the
// higher of seat 1's and seat 2's digits.
constexpr int32_t ai_table_level(int32_t code) {
  const int32_t a = ai_seat_level(code, 1);
  const int32_t b = ai_seat_level(code, 2);
  return a > b ? a : b;
}

static_assert(ai_level_code(2, 1, 0) == 5 && ai_seat_level(5, 0) == 2 && ai_seat_level(5, 1) == 1);
static_assert(ai_level_code_for_option(2) == 24 && ai_table_level(24) == 2 && ai_seat_level(24, 0) == 0);
static_assert(ai_level_code_for_option(3) == 27 + 4 * 3 + 16 * 3 && ai_table_level(87) == 3 && ai_seat_level(87, 0) == 0);
static_assert(ai_level_code(3, 1, 0) == 34 && ai_seat_level(34, 0) == 3 && ai_seat_level(34, 1) == 1 &&
              ai_seat_level(34, 2) == 0);
static_assert(ai_level_code(2, 2, 2) == 26 && ai_seat_level(26, 2) == 2);

#pragma once
// The game's pseudo-random generator: a 31-bit linear congruential
// generator. Every random decision (the shuffle, the level-0 computer seats,
// the big-game draw, texts, animations) seeds it with the calendar time in
// seconds plus a counter of its own, then draws. The hand carries its own
// generator; views keep theirs. Every user seeds before it draws, so no
// drawn value depends on who drew before.
#include <cstdint>

class Random {
 public:
  // s := x AND 0x7FFFFFFF.
  void setSeed(int64_t x) { state_ = x & 0x7FFFFFFF; }

  // s := (s * 1103515245 + 12345) AND 0x7FFFFFFF in 64-bit arithmetic;
  // returns the new s (0..2147483647).
  int32_t next() {
    const uint64_t s = static_cast<uint64_t>(state_) * 1103515245ULL + 12345ULL;
    state_ = static_cast<int64_t>(s & 0x7FFFFFFFULL);
    return static_cast<int32_t>(state_);
  }

  // The current state (tests and diagnostics).
  int64_t getState() const { return state_; }

 private:
  int64_t state_ = 0;
};

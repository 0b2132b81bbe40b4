#pragma once
// The one shared pseudo-random generator of the game: a 31-bit linear
// congruential generator with a process-wide state. Every random decision
// (shuffle, computer seats, big-game draw, texts, animations) seeds it with
// the calendar time in seconds plus a caller-owned counter, then draws.
#include <cstdint>

class Random {
 public:
  Random() = delete;

  // s := x AND 0x7FFFFFFF.
  static void setSeed(int64_t x);

  // s := (s * 1103515245 + 12345) AND 0x7FFFFFFF in 64-bit arithmetic;
  // returns the new s (0..2147483647).
  static int32_t next();

  // Seeds with os::calendar_seconds() + counter (the counter is the
  // caller's; the caller raises it afterwards).
  static void setSeedByTime(int64_t counter);

  // The current state (tests and diagnostics).
  static int64_t getState();
};

#pragma once
// The computer seats' own random source for look-ahead: a 64-bit mixing
// generator seeded per decision. It is separate from the shared generator
// (Random), so thinking ahead never changes the deal of a later hand.
#include <cstdint>

class AiRandom {
 public:
  explicit AiRandom(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    state_ += 0x9E3779B97F4A7C15ull;
    return mix(state_);
  }

  // 0..n-1 for n > 0 (0 otherwise).
  int32_t below(int32_t n) {
    if (n <= 0) return 0;
    return static_cast<int32_t>(((next() >> 32) * static_cast<uint64_t>(n)) >> 32);
  }

  static uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state_;
};

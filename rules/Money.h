#pragma once
// The one money ceiling (money read from a save above it is taken as
// damaged, and no payment may take a seat above it), and the saturating
// arithmetic that money and records are counted with.
#include <cstdint>
#include <limits>

inline constexpr uint64_t kGameMoneyCeiling = 1800000000000000000ull;

constexpr uint64_t addSaturated(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

constexpr uint64_t mulSaturated(uint64_t a, uint64_t b) {
  if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a) return std::numeric_limits<uint64_t>::max();
  return a * b;
}

constexpr int32_t clampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

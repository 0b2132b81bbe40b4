#pragma once
// The level table: stake per point, bankruptcy refill and the money needed to
// leave each of the 325 levels. Computed at compile time from its rule:
//
//   tier 0:    levels 0..8, one level per digit d = 1..9
//   tier k:    (k = 1..7) k + 1 consecutive levels per digit, tier 1 from level 9
//   tier 8:    level 324 alone, digit 1
//
//   seed   = d * 10^(k+1)
//   refill = 100 * (k + 1) * seed
//   goal(0) = 2000, goal(L) = goal(L-1) + 100 * seed(L) * (k+1)(k+2)/2
//
// Levels above the last row read the last row; negative levels (only a
// damaged save can hold one) read row 0.
#include <array>
#include <cstddef>
#include <cstdint>

namespace level_table {

inline constexpr int kRowCount = 325;
inline constexpr int kLastLevel = kRowCount - 1;

struct LevelRow {
  uint64_t seed_money;    // stake per point
  uint64_t refill_money;  // what a bankrupt seat receives
  uint64_t goal_money;    // money the human must hold to leave the level
};

namespace detail {

constexpr uint64_t pow10(int e) {
  uint64_t v = 1;
  for (int i = 0; i < e; ++i) v *= 10;
  return v;
}

constexpr std::array<LevelRow, kRowCount> build() {
  std::array<LevelRow, kRowCount> rows{};
  int level = 0;
  uint64_t goal = 0;
  for (int tier = 0; tier <= 8; ++tier) {
    const int levels_per_digit = (tier == 0 || tier == 8) ? 1 : tier + 1;
    const int last_digit = tier == 8 ? 1 : 9;
    const uint64_t k1 = static_cast<uint64_t>(tier + 1);
    for (int digit = 1; digit <= last_digit; ++digit) {
      for (int i = 0; i < levels_per_digit; ++i) {
        const uint64_t seed = static_cast<uint64_t>(digit) * pow10(tier + 1);
        goal = level == 0 ? 2000 : goal + 100 * seed * k1 * (k1 + 1) / 2;
        rows[static_cast<std::size_t>(level)] = {seed, 100 * k1 * seed, goal};
        ++level;
      }
    }
  }
  return rows;
}

}  // namespace detail

inline constexpr std::array<LevelRow, kRowCount> kRows = detail::build();

// The row a level reads (clamped to the table).
constexpr const LevelRow& row(int level) {
  if (level < 0) level = 0;
  if (level > kLastLevel) level = kLastLevel;
  return kRows[static_cast<std::size_t>(level)];
}

constexpr uint64_t seed_money(int level) { return row(level).seed_money; }
constexpr uint64_t refill_money(int level) { return row(level).refill_money; }
constexpr uint64_t goal_money(int level) { return row(level).goal_money; }

static_assert(row(0).seed_money == 10 && row(0).refill_money == 1000 && row(0).goal_money == 2000);
static_assert(row(1).seed_money == 20 && row(1).refill_money == 2000 && row(1).goal_money == 4000);
static_assert(row(8).seed_money == 90 && row(8).refill_money == 9000 && row(8).goal_money == 46000);
static_assert(row(9).seed_money == 100 && row(9).refill_money == 20000 && row(9).goal_money == 76000);
static_assert(row(27).seed_money == 1000 && row(27).refill_money == 300000 && row(27).goal_money == 3346000);
static_assert(row(54).seed_money == 10000 && row(54).refill_money == 4000000 &&
              row(54).goal_money == 93746000);
static_assert(row(90).seed_money == 100000 && row(90).refill_money == 50000000 &&
              row(90).goal_money == 2033746000);
static_assert(row(324).seed_money == 1000000000 && row(324).refill_money == 900000000000 &&
              row(324).goal_money == 143522633746000);

}  // namespace level_table

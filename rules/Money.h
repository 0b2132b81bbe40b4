#pragma once
// The one money ceiling: money read from a save above it is taken as
// damaged, and no payment may take a seat above it.
#include <cstdint>

inline constexpr uint64_t kGameMoneyCeiling = 1800000000000000000ull;

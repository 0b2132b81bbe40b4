#pragma once
// SHA-256 (FIPS 180-4) of a byte string. The one place the history calls the
// hash library: everything else asks this function.
#include <array>
#include <cstdint>
#include <span>

namespace history {

std::array<uint8_t, 32> sha256(std::span<const uint8_t> data);

}  // namespace history

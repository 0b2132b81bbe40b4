#pragma once
// What the money rows of the decision popup and the result popup share: the
// popup object sheet with its seat names and go-bak badge, and the signed
// money text.
#include <cstdint>
#include <string>

#include "platform/engine/Geometry.h"

namespace popup_row {

inline constexpr const char* kObjectSheet = "pop_object.png";
inline constexpr plat::Rect kGoBakBadge{0, 98, 60, 60};

// The name cell of seat 0..2 (another seat shows seat 0's or 2's).
plat::Rect seat_name_cell(int seat);

// "+" (sign 0) or "-" (sign 1) followed by the money text of the amount.
std::string signed_money_text(int sign, uint64_t amount);

// a + b, the largest amount when it does not fit.
uint64_t add_saturated(uint64_t a, uint64_t b);

}  // namespace popup_row

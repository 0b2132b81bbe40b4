#pragma once
// What the money rows of the decision popup and the result popup share: the
// signed money text and the sum of two payments.
#include <cstdint>
#include <string>

namespace popup_row {

// "+" (sign 0) or "-" (sign 1) followed by the money text of the amount.
std::string signed_money_text(int sign, uint64_t amount);

// a + b, the largest amount when it does not fit.
uint64_t add_saturated(uint64_t a, uint64_t b);

}  // namespace popup_row

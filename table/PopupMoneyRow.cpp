#include "table/PopupMoneyRow.h"

#include <algorithm>
#include <limits>

#include "frontend/UiText.h"
#include "services/RvUtil.h"

namespace popup_row {

std::string signed_money_text(int sign, uint64_t amount) {
  // Amounts on screen never reach the signed limit (money stays below its
  // ceiling); the text is made of the clamped value all the same.
  const uint64_t shown = std::min<uint64_t>(amount, std::numeric_limits<int64_t>::max());
  return std::string(GetResultPhrase(sign == kResultSignMinus ? kResultSignMinus : kResultSignPlus)) +
         RvUtil::SetDigitNumText(static_cast<int64_t>(shown), 1, 2, true, 1);
}

uint64_t add_saturated(uint64_t a, uint64_t b) {
  return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max() : a + b;
}

}  // namespace popup_row

#include "platform/os/Clock.h"

#include <ctime>
#include <limits>

namespace os {
namespace {
std::optional<int64_t> g_fixed_seconds;
}

int64_t calendar_seconds() {
  if (g_fixed_seconds) return *g_fixed_seconds;
  return static_cast<int64_t>(std::time(nullptr));
}

void set_fixed_calendar_seconds(std::optional<int64_t> seconds) { g_fixed_seconds = seconds; }

LocalDate local_date(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // A moment whose year the calendar cannot hold has no date.
  if (localtime_r(&t, &parts) == nullptr || parts.tm_year > std::numeric_limits<int>::max() - 1900) return {};
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

}  // namespace os

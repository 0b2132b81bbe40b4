#pragma once
// Calendar clock of the operating system. Every read of "now" in the game
// goes through here so that tests and the simulator can fix the time.
#include <cstdint>
#include <optional>

namespace os {

// Seconds since the epoch: the fixed value when one is set, else the real clock.
int64_t calendar_seconds();

// Fixes every later read of calendar_seconds() to `seconds`; nullopt restores
// the real clock.
void set_fixed_calendar_seconds(std::optional<int64_t> seconds);

// A calendar date in the process's local time zone.
struct LocalDate {
  int year = 1970;  // e.g. 2026
  int month = 1;    // 1..12
  int day = 1;      // 1..31
};

LocalDate local_date(int64_t seconds);

}  // namespace os

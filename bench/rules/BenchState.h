#pragma once
// Process-wide state for the rules benchmarks: every singleton back to its
// start, the clock fixed, the profile loaded from the current file service.
#include <cstdint>

#include "flow/TableHand.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"

namespace bench_rules {

inline void start_process(int64_t clock_seconds) {
  os::set_fixed_calendar_seconds(clock_seconds);
  AppManager::GetInstance()->Reset();
  *table_hand() = CGameManager();
  AppManager::GetInstance()->Load();
  AppManager::GetInstance()->LoadByte();
}

inline constexpr int64_t kClock = 1767225600;

}  // namespace bench_rules

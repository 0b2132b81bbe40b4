#pragma once
// Shared pieces of the simulator tests: a fresh process state on an
// in-memory file store, and an independent check of the table at a turn
// boundary.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/MemoryFileStore.h"
#include "rules/CGameManager.h"

namespace simtest {

// Puts every process-wide object back to its state at process start (the
// profile, the table state with its shuffle counter, the game manager with
// its random counter), fixes the clock and installs `store` as the file
// service. The files in `store` are kept, as on a disk between two runs.
void fresh_process(os::MemoryFileStore& store, int64_t clock_seconds);

// Start-up of the application: both profile records loaded.
void load_profile();

// Faults of the table as it stands (empty when it is sound): every card tag
// 0..50 in exactly one place (pile beyond the cursor, a hand, the floor, a
// captured pile), the deck a permutation with a regular last card, hand
// entries and counts consistent, bomb dummy tags unique, floor slots of one
// month each headed at position 0 with no gaps and no month on two slots,
// piles compact and holding cards of their class. The floor is checked only
// at a turn boundary (a hand may end before its floor is tidied).
std::vector<std::string> table_faults(const CGameManager& game, bool turn_boundary);

// Sum of the three seats' money.
uint64_t money_sum(const CGameManager& game);

}  // namespace simtest

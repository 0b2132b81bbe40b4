#pragma once
// A hand laid out by pictures for the rules' tests: the seat to move, the
// three hands, the floor slots, the pile's next cards and the captured piles;
// the hand engine then goes on from the turn check of the seat to move.
#include <vector>

#include "rules/CGameManager.h"

namespace rulestest {

// A hand laid out by pictures. The pile comes up in `pile` order, then every
// picture placed nowhere else (regular ones at the bottom: the pile ends on one).
struct Layout {
  int32_t seat = 1;  // the seat to move
  std::vector<int> hands[kGameSeats];
  std::vector<std::vector<int>> floor;
  std::vector<int> pile;
  std::vector<int> captured[kGameSeats];
};

// Lays `layout` out in `game` (deck, floor, hands, piles, seed money 10 and
// 100000 for each seat) and puts the engine at the turn check.
void lay(const Layout& layout, CGameManager& game);

}  // namespace rulestest

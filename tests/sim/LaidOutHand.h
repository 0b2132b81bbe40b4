#pragma once
// Hands laid out card by card in a saved snapshot and taken back by the
// simulator's table, to build a test's scenario (a laid-out hand, a chosen
// decision) instead of searching for one among dealt hands.
#include <cstdint>
#include <functional>
#include <vector>

#include "flow/HeadlessTable.h"
#include "flow/TableHand.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"

namespace simtest {

// A hand at a turn boundary, by pictures. Tags are handed out in this order:
// the pile (tag 0 is the last card drawn, so the last picture listed is drawn
// first), the floor, the hands, the captured cards named per seat; every
// picture not named lies in seat 2's captured piles.
struct Layout {
  std::vector<int> pile;
  std::vector<std::vector<int>> floor;
  std::vector<int> hands[kGameSeats];
  std::vector<int> captured[kGameSeats];
  int seat_to_move = 0;
  int first_seat = -1;  // -1: the seat to move
  // Last changes to the seat records (counters, flags) before they are saved.
  std::function<void(CGamePlayer (&)[kGameSeats])> adjust;
};

// Tags of the named pictures once the layout is written.
struct Written {
  int tag_of[kCardPictures];
};

// Writes the layout into the profile's snapshot (state 1) and saves it.
Written write_snapshot(const Layout& layout);

// A new process on `store` whose profile holds the layout.
Written start_with(os::MemoryFileStore& store, const Layout& layout, int64_t clock);

// A laid-out hand as the simulator takes it back from its save: written,
// loaded as a new process loads it, and played from its turn boundary.
struct TakenBack {
  TakenBack(const Layout& layout, int64_t clock) : written(start_with(store, layout, clock)) {}
  // Seat 0 played by `player` from now on.
  void script_seat_zero(SeatZeroPlayer* player) { driver.set_seat_zero(player); }
  // Plays one turn from the saved boundary (or up to the hand's end).
  HandEnd play_turn() {
    driver.start_session();
    int64_t turns = 1;
    return driver.play_hand(turns);
  }

  os::MemoryFileStore store;
  Written written;
  CGameManager& game = *table_hand();
  HeadlessTable driver{game, *AppManager::GetInstance()};
};

// Seat 0 plays the hand entry holding `tag`, then answers as the fixed policy.
class PlaysTag final : public SeatZeroPlayer {
 public:
  explicit PlaysTag(int32_t tag) : tag_(tag) {}
  int32_t card(CGameManager& game, S_AI_DECISION_TIMES* times) override;

 private:
  int32_t tag_;
};

}  // namespace simtest

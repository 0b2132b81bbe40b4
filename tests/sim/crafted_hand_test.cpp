// Hands laid out card by card in a saved snapshot and taken back by the
// simulator, to reach the rare turns where the table's flow once went wrong:
// a floor president pending while the seat to move also holds a president,
// and a first-turn ddadak whose capture holds the undecided cup.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "profile/AppManager.h"
#include "tests/sim/SimSupport.h"
#include "tools/ambrell-sim/HandDriver.h"

namespace {

using sim::HandDriver;
using sim::HandEnd;

constexpr int64_t kClock = 1767225600;

// A hand at a turn boundary, by pictures. Tags are handed out in this order:
// the pile (tag 0 is the last card drawn, so the last picture listed is drawn
// first), the floor, the hands; every picture not named lies in seat 2's
// captured piles.
struct Layout {
  std::vector<int> pile;
  std::vector<std::vector<int>> floor;
  std::vector<int> hands[kGameSeats];
  int seat_to_move = 0;
};

// Tags of the named pictures once the layout is written.
struct Written {
  int tag_of[kCardPictures];
};

// Writes the layout into the profile's snapshot (state 1) and saves it.
Written write_snapshot(const Layout& layout) {
  Written written{};
  CGameCard table;
  table.init_game();  // empty floor and marks; the deck is replaced below
  bool named[kCardPictures] = {};
  int tag = 0;
  auto place = [&](int picture) {
    named[picture] = true;
    table.card_deck[tag] = picture;
    written.tag_of[picture] = tag;
    return tag++;
  };
  for (int picture : layout.pile) place(picture);
  table.card_cursor = tag - 1;
  for (size_t slot = 0; slot < layout.floor.size(); ++slot) {
    for (int picture : layout.floor[slot]) table.set_tag_to_badak(place(picture), static_cast<int>(slot));
  }
  CGamePlayer seats[kGameSeats];
  for (int s = 0; s < kGameSeats; ++s) {
    seats[s].init();
    for (int picture : layout.hands[s]) seats[s].cplayer_set_tag_to_own(place(picture), -1);
    for (int i = seats[s].own_count; i < CGamePlayer::kOwnCards; ++i) {
      seats[s].own[i] = S_OWN_CARD{kTagPlayedOut, -1, -1, -1};
    }
    for (int i = 0; i < seats[s].own_count; ++i) seats[s].own[i].match_slot = -1;
  }
  for (int picture = 0; picture < kCardPictures; ++picture) {
    if (named[picture]) continue;
    const int t = place(picture);
    const int cls = CGameCard::getCardClass(picture);
    const int value = CGameCard::getCardVariant(picture);
    switch (cls) {
      case CARD_KWANG: seats[2].insert_card_kwang(t, value); break;
      case CARD_TEN: seats[2].insert_card_ten(t, value); break;
      case CARD_LINE: seats[2].insert_card_line(t, value); break;
      default: seats[2].insert_card_pi(t, value); break;
    }
    // The marks the captures would have left, after the turn's tracker walk.
    table.set_out_card_unit(picture);
    table.setJokboInfo(2, cls, value);
  }
  for (S_JOKBO_INFO& j : table.jokbo) {
    if (j.state == 1 && j.alert >= 2) j.state = 2;
    j.alert = 0;
  }

  S_PROFILE_MAIN& data = AppManager::GetInstance()->data;
  std::memcpy(data.table_block, &table, CGameCard::kSnapshotBytes);
  for (int s = 0; s < kGameSeats; ++s) std::memcpy(data.seat_block[s], &seats[s], sizeof(CGamePlayer));
  data.snapshot_state = 1;
  data.first_seat = layout.seat_to_move;
  data.seat_to_move = layout.seat_to_move;
  data.first_go_seat = -1;
  data.cup_choice = 0;
  data.nagari_flag = 0;
  AppManager::GetInstance()->Save();
  return written;
}

// A new process on `store` whose profile holds the layout.
Written start_with(os::MemoryFileStore& store, const Layout& layout, int64_t clock) {
  store.clear();
  simtest::fresh_process(store, clock);
  simtest::load_profile();
  const Written written = write_snapshot(layout);
  simtest::fresh_process(store, clock);
  simtest::load_profile();
  return written;
}

// Four cards of month 1 on the floor after the deal, and the seat to move
// holding all four of month 2: the floor president is asked and ends the
// hand with 3 points for that seat; the president in its hand does not
// replace the question (the hand would otherwise go on).
TEST(CraftedHand, FloorPresidentIsAskedOverAPresidentInHand) {
  Layout layout;
  layout.pile = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 32};
  layout.floor = {{4, 5, 6, 7}};
  layout.hands[0] = {8, 9, 10, 11};
  layout.hands[1] = {0, 1, 2, 3};
  layout.hands[2] = {24, 25, 26, 27};
  for (int seat : {0, 1}) {
    SCOPED_TRACE(seat);
    layout.seat_to_move = seat;
    if (seat == 1) std::swap(layout.hands[0], layout.hands[1]);
    os::MemoryFileStore store;
    start_with(store, layout, kClock);
    CGameManager& game = *CGameManager::GetInstance();
    ASSERT_TRUE(game.checkGamePlay());

    HandDriver driver(game, *AppManager::GetInstance());
    driver.start_session();
    int64_t turns = 1;
    EXPECT_EQ(driver.play_hand(turns), HandEnd::FloorPresident);
    const sim::HandReport& report = driver.report();
    EXPECT_TRUE(report.resumed);
    EXPECT_EQ(report.turn_count, 0);
    EXPECT_EQ(report.winner, seat);
    EXPECT_EQ(report.scores[seat], 3);
    EXPECT_EQ(report.money[seat], 1000u + 2 * 30u);  // 3 points x 10 from each loser
    EXPECT_EQ(game.m_player[seat].president_mul, 0) << "the hand's president was never played on";
  }
}

// Seat 0 on its first turn plays the cup onto the two other pi of its month
// and draws the month's ribbon: a ddadak (event 2) whose capture holds the
// cup while the cup choice is undecided. The human is asked about the cup;
// closing that question keeps the pending event, so the event is paid.
TEST(CraftedHand, FirstDdadakWithTheUndecidedCupIsPaidToTheHuman) {
  Layout layout;
  layout.pile = {12, 13, 14, 15, 16, 33};  // 33 is drawn first
  layout.floor = {{34, 35}};
  layout.hands[0] = {0, 32};
  layout.hands[1] = {1, 2};
  layout.hands[2] = {24, 25};
  int checked = 0;
  for (int64_t clock = kClock; clock < kClock + 40 && checked < 3; ++clock) {
    os::MemoryFileStore store;
    const Written written = start_with(store, layout, clock);
    CGameManager& game = *CGameManager::GetInstance();
    ASSERT_TRUE(game.checkGamePlay());
    HandDriver driver(game, *AppManager::GetInstance());
    driver.start_session();
    int64_t turns = 1;
    ASSERT_EQ(driver.play_hand(turns), HandEnd::Cut);
    const sim::HandReport& report = driver.report();
    ASSERT_GE(report.turn_count, 1);
    if (report.turns[0].tag != written.tag_of[32]) continue;  // the computer's choice played the other card
    SCOPED_TRACE(clock);
    EXPECT_EQ(report.turns[0].seat, 0);
    EXPECT_EQ(report.turns[0].drawn, written.tag_of[33]);
    EXPECT_EQ(report.turns[0].result, PLAY_RESULT_DDADAK);
    EXPECT_EQ(game.m_cupChoice, 2);  // the policy's answer: a double pi
    // Event 2 is worth 5 points x 10 from each other seat.
    EXPECT_EQ(report.money[0], 1100u);
    EXPECT_EQ(report.money[1], 950u);
    EXPECT_EQ(report.money[2], 950u);
    EXPECT_TRUE(simtest::table_faults(game, true).empty());
    ++checked;
  }
  EXPECT_EQ(checked, 3) << "the computer's card choice never played the cup";
}

}  // namespace

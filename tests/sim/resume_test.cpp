// A run cut at a turn boundary leaves a snapshot that a new process takes
// back as the very hand that was saved, and plays on from it.
#include <gtest/gtest.h>

#include <cstring>

#include "flow/ProfileSteps.h"
#include "flow/TableHand.h"
#include "profile/AppManager.h"
#include "tests/sim/LaidOutHand.h"
#include "tests/sim/SimSupport.h"
#include "flow/HeadlessTable.h"

namespace {

using HandDriver = HeadlessTable;


constexpr int64_t kClock = 1767225600;

// What the table held at the cut.
struct HandState {
  uint8_t table[CGameCard::kSnapshotBytes];
  CGamePlayer seats[kGameSeats];
  uint64_t money[kGameSeats];
  int32_t seat_to_move;
  int32_t first_seat;
  int32_t nagari;
  int32_t cup_choice;

  static HandState of(const CGameManager& game) {
    HandState state{};
    std::memcpy(state.table, &game.m_table, sizeof(state.table));
    for (int s = 0; s < kGameSeats; ++s) {
      state.seats[s] = game.m_player[s];
      // Bomb dummy cards are renumbered when a hand is taken back; which
      // dummy tag a column holds carries no rule.
      for (S_OWN_CARD& entry : state.seats[s].own) {
        if (entry.tag >= kTagFirstBombDummy && entry.tag < kTagPlayedOut) entry.tag = kTagFirstBombDummy;
      }
      state.money[s] = game.m_money[s];
    }
    state.seat_to_move = game.m_turnSeat;
    state.first_seat = game.m_firstSeat;
    state.nagari = game.m_nagari;
    state.cup_choice = game.m_cupChoice;
    return state;
  }
};

void expect_same_hand(const HandState& saved, const HandState& resumed, int64_t cut) {
  EXPECT_EQ(0, std::memcmp(saved.table, resumed.table, sizeof(saved.table))) << "table, cut at " << cut;
  for (int s = 0; s < kGameSeats; ++s) {
    EXPECT_EQ(0, std::memcmp(&saved.seats[s], &resumed.seats[s], sizeof(CGamePlayer)))
        << "seat " << s << ", cut at " << cut;
    EXPECT_EQ(saved.seats[s].current_score, resumed.seats[s].current_score);
    EXPECT_EQ(saved.money[s], resumed.money[s]) << "money of seat " << s << ", cut at " << cut;
  }
  EXPECT_EQ(saved.seat_to_move, resumed.seat_to_move) << "cut at " << cut;
  EXPECT_EQ(saved.first_seat, resumed.first_seat);
  EXPECT_EQ(saved.nagari, resumed.nagari);
  EXPECT_EQ(saved.cup_choice, resumed.cup_choice);
}

// Plays like the simulator's --turns: hands until the budget is spent.
HandEnd play_turns(HandDriver& driver, int64_t turns) {
  int64_t left = turns;
  for (int hand = 0;; ++hand) {
    if (left == 0 && hand > 0) return HandEnd::Nagari;  // the budget ended with a nagari
    const HandEnd end = driver.play_hand(left);
    if (end == HandEnd::Cut) return end;
  }
}

void check_boundary(void* faults, const HandDriver& driver, FlowBoundary where) {
  for (const std::string& fault : simtest::table_faults(driver.game(), where != FlowBoundary::HandEnd)) {
    static_cast<std::vector<std::string>*>(faults)->push_back(fault);
  }
}

class ResumeAfterCut : public testing::TestWithParam<int64_t> {};

TEST_P(ResumeAfterCut, TakesBackTheSavedHandAndPlaysOn) {
  const int64_t cut = GetParam();
  os::MemoryFileStore store;
  simtest::fresh_process(store, kClock);
  simtest::load_profile();
  CGameManager& game = *table_hand();
  AppManager& profile = *AppManager::GetInstance();
  HandState saved{};
  {
    HandDriver driver(game, profile);
    driver.start_session();
    const HandEnd end = play_turns(driver, cut);
    ASSERT_EQ(end, HandEnd::Cut) << "pick cut points that do not land on a nagari";
    saved = HandState::of(game);
  }

  // A new process on the same files.
  simtest::fresh_process(store, kClock);
  simtest::load_profile();
  ASSERT_EQ(profile.data.snapshot_state, 1);
  ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));

  HandDriver driver(game, profile);
  std::vector<std::string> faults;
  driver.set_boundary_hook(&check_boundary, &faults);
  driver.start_session();
  int64_t none = 0;
  ASSERT_EQ(driver.play_hand(none), HandEnd::Cut);
  EXPECT_TRUE(driver.report().resumed);
  EXPECT_EQ(driver.report().turn_count, 0);
  expect_same_hand(saved, HandState::of(game), cut);

  // Taking the hand back changed nothing: cut again at once, and again.
  simtest::fresh_process(store, kClock);
  simtest::load_profile();
  HandDriver again(game, profile);
  again.set_boundary_hook(&check_boundary, &faults);
  again.start_session();
  none = 0;
  ASSERT_EQ(again.play_hand(none), HandEnd::Cut);
  expect_same_hand(saved, HandState::of(game), cut);

  // And the resumed hand plays to its end with every card in one place.
  int64_t unlimited = -1;
  const HandEnd end = again.play_hand(unlimited);
  EXPECT_NE(end, HandEnd::Cut);
  EXPECT_TRUE(again.report().resumed);
  EXPECT_GT(again.report().turn_count, 0);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

// Right after the deal, early and late in the first hand, and in later hands.
INSTANTIATE_TEST_SUITE_P(CutPoints, ResumeAfterCut, testing::Values(0, 1, 2, 5, 11, 17, 26, 40, 63));

// A bomb by seat 0 on a laid-out hand: three of month 2 in its hand, the
// fourth on the floor. The turn is cut right after it, so the saved hand
// holds two bomb dummy cards; they come back as dummy cards, renumbered from
// the first dummy tag whatever the save numbered them, and the hand still
// passes the check.
TEST(ResumeAfterCut, BombDummiesComeBackRenumbered) {
  simtest::Layout layout;
  layout.hands[0] = {8, 9, 10, 20, 24};
  layout.hands[1] = {0, 1, 4, 5, 29};
  layout.hands[2] = {2, 6, 30, 33, 37};
  layout.floor = {{11}, {28}};
  layout.pile = {12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26, 27, 36};  // 36 is drawn first
  simtest::TakenBack hand(layout, kClock);
  simtest::PlaysTag bomb(hand.written.tag_of[8]);
  hand.script_seat_zero(&bomb);
  CGameManager& game = hand.game;
  ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
  ASSERT_EQ(hand.play_turn(), HandEnd::Cut);
  ASSERT_EQ(game.playerOwnCountCard(0), 4) << "two cards and two bomb dummy cards";
  EXPECT_EQ(game.m_player[0].shake_count, 1);
  const HandState saved = HandState::of(game);

  // The save numbers the dummies otherwise, as another run of the table would.
  S_PROFILE_MAIN& data = AppManager::GetInstance()->data;
  int planted = 0;
  for (int s = 0; s < kGameSeats; ++s) {
    S_OWN_CARD* own = reinterpret_cast<S_OWN_CARD*>(data.seat_block[s]);
    for (int i = 0; i < CGamePlayer::kOwnCards; ++i) {
      if (own[i].tag >= kTagFirstBombDummy && own[i].tag < kTagPlayedOut) own[i].tag = 900 - planted++;
    }
  }
  ASSERT_EQ(planted, 2);
  AppManager::GetInstance()->Save();

  simtest::fresh_process(hand.store, kClock);
  simtest::load_profile();
  ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
  HandDriver resumed(game, *AppManager::GetInstance());
  resumed.start_session();
  int64_t none = 0;
  ASSERT_EQ(resumed.play_hand(none), HandEnd::Cut);
  expect_same_hand(saved, HandState::of(game), 1);
  int expected = kTagFirstBombDummy;
  for (int i = CGamePlayer::kOwnCards - 1; i >= 0; --i) {
    const int tag = game.m_player[0].own[i].tag;
    if (tag >= kTagFirstBombDummy && tag < kTagPlayedOut) {
      EXPECT_EQ(tag, expected++);
    }
  }
  EXPECT_EQ(expected - kTagFirstBombDummy, planted);
  EXPECT_TRUE(simtest::table_faults(game, true).empty());
}

// The last round of a laid-out hand: one card each, every card of its own
// month and an empty floor, and nobody near three points, so the round ends
// as a nagari. The run cut there reports the nagari and leaves a snapshot of
// state 0; the next start deals a new hand with the nagari flag kept.
TEST(ResumeAfterCut, NagariAtTheCutStartsANewHandNext) {
  simtest::Layout layout;
  layout.hands[0] = {41};
  layout.hands[1] = {32};
  layout.hands[2] = {36};
  layout.pile = {47, 2, 18};
  layout.captured[0] = {0, 8, 4, 16, 1, 13, 21, 6, 7, 10, 11, 14, 15, 48};
  layout.captured[1] = {28, 40, 12, 20, 5, 17, 33, 19, 22, 23, 26, 27, 30, 31, 49};
  layout.captured[2] = {44, 29, 24, 45, 9, 25, 37, 46, 34, 35, 38, 39, 42, 43, 3, 50};
  simtest::TakenBack hand(layout, kClock);
  CGameManager& game = hand.game;
  ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
  hand.driver.start_session();
  int64_t left = 3;
  ASSERT_EQ(hand.driver.play_hand(left), HandEnd::Nagari);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(AppManager::GetInstance()->data.snapshot_state, 0);
  EXPECT_EQ(AppManager::GetInstance()->data.nagari_flag, 1);

  simtest::fresh_process(hand.store, kClock);
  simtest::load_profile();
  HandDriver next(game, *AppManager::GetInstance());
  next.start_session();
  int64_t none = 0;
  ASSERT_EQ(next.play_hand(none), HandEnd::Cut);
  EXPECT_FALSE(next.report().resumed);
  EXPECT_EQ(game.m_nagari, 1);
}

}  // namespace

// A run cut at a turn boundary leaves a snapshot that a new process takes
// back as the very hand that was saved, and plays on from it.
#include <gtest/gtest.h>

#include <cstring>

#include "flow/ProfileSteps.h"
#include "flow/TableHand.h"
#include "profile/AppManager.h"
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

// A cut right after a bomb leaves dummy cards in a hand; they come back as
// dummy cards and the hand still passes the check.
TEST(ResumeAfterCut, HandsWithBombDummiesComeBack) {
  os::MemoryFileStore store;
  int found = 0;
  for (int64_t clock = kClock; clock < kClock + 400 && found < 3; ++clock) {
    store.clear();
    simtest::fresh_process(store, clock);
    simtest::load_profile();
    CGameManager& game = *table_hand();
    HandDriver driver(game, *AppManager::GetInstance());
    driver.start_session();
    // Look for a turn boundary with a dummy card in some hand.
    struct Finder {
      int64_t boundary = 0;
      int64_t with_dummy = -1;
      static void on(void* self, const HandDriver& d, FlowBoundary where) {
        auto* f = static_cast<Finder*>(self);
        if (where == FlowBoundary::HandEnd) return;
        for (const CGamePlayer& p : d.game().m_player) {
          for (const S_OWN_CARD& e : p.own) {
            if (e.tag >= kTagFirstBombDummy && e.tag < kTagPlayedOut && f->with_dummy < 0) {
              f->with_dummy = f->boundary;
            }
          }
        }
        ++f->boundary;
      }
    } finder;
    driver.set_boundary_hook(&Finder::on, &finder);
    int64_t unlimited = -1;
    driver.play_hand(unlimited);
    if (finder.with_dummy < 0) continue;
    // Boundary n is reached after n passed turns (the deal is boundary 0).
    const int64_t cut = finder.with_dummy;
    store.clear();
    simtest::fresh_process(store, clock);
    simtest::load_profile();
    HandDriver first(game, *AppManager::GetInstance());
    first.start_session();
    ASSERT_EQ(play_turns(first, cut), HandEnd::Cut);
    const HandState saved = HandState::of(game);

    simtest::fresh_process(store, clock);
    simtest::load_profile();
    ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance())) << "clock " << clock;
    HandDriver resumed(game, *AppManager::GetInstance());
    resumed.start_session();
    int64_t none = 0;
    ASSERT_EQ(resumed.play_hand(none), HandEnd::Cut);
    expect_same_hand(saved, HandState::of(game), cut);
    EXPECT_TRUE(simtest::table_faults(game, true).empty());
    ++found;
  }
  EXPECT_EQ(found, 3) << "no run with bomb dummy cards found";
}

// A cut that lands on a nagari reports the nagari and leaves a snapshot of
// state 0: the next start deals a new hand with the nagari flag kept.
TEST(ResumeAfterCut, NagariAtTheCutStartsANewHandNext) {
  os::MemoryFileStore store;
  for (int64_t clock = kClock; clock < kClock + 2000; ++clock) {
    store.clear();
    simtest::fresh_process(store, clock);
    simtest::load_profile();
    CGameManager& game = *table_hand();
    HandDriver driver(game, *AppManager::GetInstance());
    driver.start_session();
    int64_t unlimited = -1;
    if (driver.play_hand(unlimited) != HandEnd::Nagari) continue;
    // Every play but a bonus play passes the turn in a hand that ends as a nagari.
    int64_t passes = 0;
    for (int32_t t = 0; t < driver.report().turn_count; ++t) passes += driver.report().turns[t].drawn >= 0;

    store.clear();
    simtest::fresh_process(store, clock);
    simtest::load_profile();
    HandDriver cut_run(game, *AppManager::GetInstance());
    cut_run.start_session();
    int64_t left = passes;
    ASSERT_EQ(cut_run.play_hand(left), HandEnd::Nagari);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(AppManager::GetInstance()->data.snapshot_state, 0);
    EXPECT_EQ(AppManager::GetInstance()->data.nagari_flag, 1);

    simtest::fresh_process(store, clock);
    simtest::load_profile();
    HandDriver next(game, *AppManager::GetInstance());
    next.start_session();
    int64_t none = 0;
    ASSERT_EQ(next.play_hand(none), HandEnd::Cut);
    EXPECT_FALSE(next.report().resumed);
    EXPECT_EQ(game.m_nagari, 1);
    return;
  }
  GTEST_SKIP() << "no nagari found in the first hands of 2000 clock values";
}

}  // namespace

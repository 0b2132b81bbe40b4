// Whole hands played by the turn driver over many clock values, checked at
// every turn boundary.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flow/ProfileSteps.h"
#include "flow/TableHand.h"
#include "profile/AppManager.h"
#include "tests/sim/SimSupport.h"
#include "flow/HeadlessTable.h"

namespace {

using Boundary = FlowBoundary;
using HandDriver = HeadlessTable;


// Collects what the boundaries show over a run.
struct RunWatch {
  uint64_t start_money = 0;
  int64_t boundaries = 0;
  std::vector<std::string> faults;
  std::string context;

  static void on_boundary(void* self, const HandDriver& driver, Boundary where) {
    static_cast<RunWatch*>(self)->check(driver, where);
  }

  void check(const HandDriver& driver, Boundary where) {
    ++boundaries;
    const CGameManager& game = driver.game();
    const std::string at = context + (where == Boundary::HandStart ? " hand start"
                                      : where == Boundary::TurnEnd ? " turn end"
                                                                   : " hand end");
    for (const std::string& fault : simtest::table_faults(game, where != Boundary::HandEnd)) {
      faults.push_back(at + ": " + fault);
    }
    // Money moves between seats; only bankruptcy refills add to it.
    if (simtest::money_sum(game) != start_money + driver.refilled_total()) {
      faults.push_back(at + ": money sum " + std::to_string(simtest::money_sum(game)) + " != " +
                       std::to_string(start_money) + " + refills " + std::to_string(driver.refilled_total()));
    }
    // The snapshot saved at a turn boundary must pass the resume check.
    if (where != Boundary::HandEnd &&
        (AppManager::GetInstance()->data.snapshot_state != 1 || !checkGamePlay(*AppManager::GetInstance()))) {
      faults.push_back(at + ": no resumable snapshot saved");
    }
  }
};

TEST(HandRun, EveryBoundaryKeepsCardsInOnePlaceAndMoneyConserved) {
  constexpr int kClocks = 40;
  constexpr int kHandsPerClock = 25;
  os::MemoryFileStore store;
  std::set<HandEnd> ends;
  std::set<int32_t> results;
  int bonus_plays = 0;
  int64_t boundaries = 0;

  for (int c = 0; c < kClocks; ++c) {
    // Clock values a few hours and days apart, so daily counters roll too.
    const int64_t clock = 1767225600 + static_cast<int64_t>(c) * 7919 * 13;
    store.clear();
    simtest::fresh_process(store, clock);
    simtest::load_profile();
    HandDriver driver(*table_hand(), *AppManager::GetInstance());
    RunWatch watch;
    watch.start_money = AppManager::GetInstance()->data.money[0] + AppManager::GetInstance()->data.money[1] +
                        AppManager::GetInstance()->data.money[2];
    driver.set_boundary_hook(&RunWatch::on_boundary, &watch);
    driver.start_session();
    for (int h = 0; h < kHandsPerClock; ++h) {
      watch.context = "clock " + std::to_string(clock) + " hand " + std::to_string(h);
      int64_t unlimited = -1;
      const HandEnd end = driver.play_hand(unlimited);
      ends.insert(end);
      const HandReport& report = driver.report();
      // Only a president on the floor after the deal ends a hand before any play.
      EXPECT_EQ(report.turn_count == 0, end == HandEnd::FloorPresident) << watch.context;
      for (int32_t t = 0; t < report.turn_count; ++t) {
        if (report.turns[t].drawn < 0) {
          ++bonus_plays;
        } else {
          results.insert(report.turns[t].result);
        }
      }
      if (end == HandEnd::Nagari) {
        EXPECT_EQ(report.winner, -1);
      } else {
        EXPECT_GE(report.winner, 0) << watch.context;
      }
      ASSERT_TRUE(watch.faults.empty()) << watch.faults.front() << " (" << watch.faults.size() << " faults)";
    }
    boundaries += watch.boundaries;
  }
  // The runs must have gone through the rare branches too, or they prove little.
  EXPECT_GT(boundaries, kClocks * kHandsPerClock * 10);
  EXPECT_TRUE(ends.count(HandEnd::Stop));
  EXPECT_TRUE(ends.count(HandEnd::Nagari));
  EXPECT_TRUE(ends.count(HandEnd::ThreePuk) || ends.count(HandEnd::FloorPresident));
  for (int32_t code : {PLAY_RESULT_NONE, PLAY_RESULT_KISS, PLAY_RESULT_PUK, PLAY_RESULT_DDADAK,
                       PLAY_RESULT_OWN_PUK_EATEN}) {
    EXPECT_TRUE(results.count(code)) << "no play resolved with code " << code;
  }
  EXPECT_GT(bonus_plays, 0);
}

// Two runs from the same empty directory and clock play the same hands.
TEST(HandRun, FixedClockGivesTheSameHands) {
  os::MemoryFileStore store;
  std::vector<std::vector<int32_t>> runs;
  for (int run = 0; run < 2; ++run) {
    store.clear();
    simtest::fresh_process(store, 1767225600);
    simtest::load_profile();
    HandDriver driver(*table_hand(), *AppManager::GetInstance());
    driver.start_session();
    std::vector<int32_t> seen;
    for (int h = 0; h < 20; ++h) {
      int64_t unlimited = -1;
      driver.play_hand(unlimited);
      const HandReport& report = driver.report();
      seen.insert(seen.end(), std::begin(report.deck), std::end(report.deck));
      for (int32_t t = 0; t < report.turn_count; ++t) {
        seen.push_back(report.turns[t].tag);
        seen.push_back(report.turns[t].drawn);
      }
      seen.push_back(static_cast<int32_t>(report.money[0] % 1000003));
    }
    runs.push_back(seen);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace

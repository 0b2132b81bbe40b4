// Seeded random input over the game table: taps (most of them on the hand
// row, so that hands go on), held and dragged touches, Back keys, host
// values, background and foreground, at any moment: during the deal, the
// motions, the popups, the computer's turns, the advert and the title. It
// never crashes, the hand in memory is sound at every turn boundary, the
// turn passes in seat order, both save files keep their sizes, and hands
// reach their end. An application that ends is started again on its files.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>

#include "app/GameApplication.h"
#include "flow/HandReport.h"
#include "flow/TableHand.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "shell/HostCallbacks.h"
#include "table/TableAutoplay.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/table/TableRun.h"

namespace screentest {
namespace {

class TableMonkey : public ScreenTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  struct Watch {
    int hands_ended = 0;
    int turn_ends = 0;
    int unsound = 0;
    int out_of_order = 0;
    static void on(void* self, FlowBoundary where, const HandReport& report) {
      auto* w = static_cast<Watch*>(self);
      if (where == FlowBoundary::TurnEnd) {
        ++w->turn_ends;
        if (!table_hand()->checkCurrentHand()) ++w->unsound;
      }
      if (where != FlowBoundary::HandEnd) return;
      ++w->hands_ended;
      // A play passes the turn to the next seat; a bonus card from the hand
      // (no card drawn) lets the same seat play again.
      for (int i = 1; i < report.turn_count; ++i) {
        const TurnEntry& before = report.turns[i - 1];
        const int expected = before.drawn < 0 ? before.seat : (before.seat + 1) % kGameSeats;
        if (report.turns[i].seat != expected) ++w->out_of_order;
      }
    }
  };

  static std::unique_ptr<GameApplication> start() { return tabletest::start_at_table(); }
};

TEST_P(TableMonkey, RandomInputNeverBreaksTheTable) {
  TableAutoplay watcher(0, nullptr);  // watches the boundaries, never plays
  Watch watch;
  watcher.set_boundary_hook(&Watch::on, &watch);
  auto app = start();
  std::mt19937 rng(GetParam());
  std::uniform_real_distribution<float> x(-20.0f, 560.0f), y(-20.0f, 980.0f), hand_y(40.0f, 160.0f);
  std::uniform_int_distribution<int> move(0, 19), value(-1, 14), frames(1, 40);
  bool in_background = false;
  for (int step = 0; step < 8000; ++step) {
    SCOPED_TRACE(step);
    if (director().ended()) {
      app.reset();
      restart_on_saved_files();
      app = start();
      in_background = false;
    }
    const int m = move(rng);
    if (m < 8) {
      harness->touch(x(rng), hand_y(rng));
    } else if (m < 10) {
      harness->touch(x(rng), y(rng));
    } else if (m == 10) {
      harness->press(x(rng), y(rng));
    } else if (m == 11) {
      harness->move(x(rng), y(rng));
    } else if (m == 12) {
      harness->release(x(rng), y(rng));
    } else if (m == 13) {
      harness->back();
    } else if (m == 14) {
      HostCallbacks::OnSendIntValue(value(rng));
    } else if (m == 15) {
      if (!in_background) harness->background();
      in_background = true;
    } else if (m == 16) {
      if (in_background) harness->foreground();
      in_background = false;
    } else {
      harness->frames(frames(rng));
    }
    harness->frames(1);
    ASSERT_TRUE(save_files_keep_their_sizes());
  }
  RecordProperty("hands", watch.hands_ended);
  RecordProperty("turns", watch.turn_ends);
  std::printf("monkey seed %u: %d hands ended, %d turn ends, game time %.0f s\n", GetParam(), watch.hands_ended, watch.turn_ends, director().time());
  EXPECT_EQ(watch.unsound, 0);
  EXPECT_EQ(watch.out_of_order, 0);
  EXPECT_GE(watch.turn_ends, 20);
  EXPECT_GE(watch.hands_ended, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TableMonkey, ::testing::Values(11u, 12u, 13u, 14u));

}  // namespace
}  // namespace screentest

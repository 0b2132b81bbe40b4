// Pictures of the table drawn offscreen with the generated assets, written
// under the build directory to be looked at: the human's turn with the hand
// marks, a floor slot held open, and the detail view of seats 0 and 1.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/Clock.h"
#include "table/CNodeCard.h"
#include "table/CSceneGame.h"
#include "table/TableAutoplay.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/table/TableRun.h"

namespace screentest {
namespace {

constexpr int64_t kTime = 1767225600;

class TableScreenshot : public ScreenTest {
 protected:
  std::string out(const char* name) const { return std::string(AMBRELL_TEST_OUTPUT_DIR) + "/" + name; }
  // Plays (seat 0 by the autoplay) until seat 0 may play its `turn`-th card.
  CSceneGame* human_turn(TableAutoplay& player, int turn) {
    for (int frame = 0, seen = 0; frame < 60 * 300; ++frame) {
      CSceneGame* table = TableAutoplay::running_table();
      if (table != nullptr && table->chk_able_input_key() && !table->card_view()->isCompactHand()) {
        if (++seen > turn) return table;
        player.tick();
      } else {
        player.tick();
      }
      tabletest::answer_the_host();
      harness->frames(1);
    }
    return nullptr;
  }
};

TEST_F(TableScreenshot, HumansTurnHeldSlotAndDetailViews) {
  use_offscreen_with_real_assets();
  os::set_fixed_calendar_seconds(kTime);
  TableAutoplay player(0, nullptr);
  auto app = tabletest::start_at_table();
  CSceneGame* table = human_turn(player, 0);
  ASSERT_NE(table, nullptr);
  harness->step(1.0);  // the marks move
  EXPECT_TRUE(harness->screenshot(out("table_human_turn.png")));

  // Hold the floor slot with the most cards open.
  int best = 0;
  for (int slot = 1; slot < 12; ++slot) {
    if (CGameManager::GetInstance()->m_card->get_count_badak_pos_card(slot) >
        CGameManager::GetInstance()->m_card->get_count_badak_pos_card(best))
      best = slot;
  }
  const plat::Point base = CNodeCard::getBadakPosition(best, 0);
  harness->press(base.x, base.y);
  harness->frames(2);
  EXPECT_EQ(table->pressed_slot(), best);
  EXPECT_TRUE(harness->screenshot(out("table_held_slot.png")));
  harness->release(base.x, base.y);
  harness->frames(2);
  EXPECT_EQ(table->pressed_slot(), -1);

  for (int seat : {0, 1}) {
    const float y = seat == 0 ? 230.f : 850.f;
    const float x = seat == 0 ? 270.f : 400.f;
    harness->touch(x, y);
    harness->step(1.0);
    EXPECT_EQ(table->input_state(), static_cast<int>(TableInput::DetailOpen)) << seat;
    EXPECT_TRUE(harness->screenshot(out(seat == 0 ? "table_detail_seat0.png" : "table_detail_seat1.png")));
    harness->back();
    harness->touch(270, 500);
    harness->step(1.5);
    EXPECT_EQ(table->input_state(), static_cast<int>(TableInput::HumanTurn)) << seat;
  }
  os::set_fixed_calendar_seconds(std::nullopt);
}

}  // namespace
}  // namespace screentest

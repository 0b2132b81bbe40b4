// The hint button at the running table: dimmed while the computer seats
// play, a tap on the player's turn marks the card level 2 would play from
// seat 0's view, and the mark goes once the player plays.
#include <gtest/gtest.h>

#include "flow/TableHand.h"
#include "platform/os/Clock.h"
#include "rules/AiSearch.h"
#include "rules/CGameManager.h"
#include "rules/InfoSetView.h"
#include "table/CNodeCard.h"
#include "table/CNodeGUI.h"
#include "table/CSceneGame.h"
#include "table/HandColumns.h"
#include "table/TableAutoplay.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/table/TableRun.h"

namespace screentest {
namespace {

constexpr int64_t kTime = 1767225600;

class HintAtTable : public ScreenTest {
 protected:
  template <class F>
  bool run_until(F done, double seconds) {
    return tabletest::run_until(*harness, done, seconds);
  }
  static CSceneGame* table() { return TableAutoplay::running_table(); }
  static bool humans_turn() {
    return table() != nullptr && table()->chk_able_input_key() && !table()->card_view()->isCompactHand();
  }
  static plat::Node* mark() { return table()->card_view()->child_by_tag(CNodeCard::kTagHintMark); }
  static uint8_t button_opacity() { return table()->seat_panels()->getHintButton()->opacity(); }
};

TEST_F(HintAtTable, MarksTheLookAheadCardUntilThePlayerPlays) {
  os::set_fixed_calendar_seconds(kTime);
  TableAutoplay watcher(0, nullptr);
  auto app = tabletest::start_at_table();
  ASSERT_TRUE(run_until([] { return table() != nullptr && !table()->chk_able_input_key(); }, 5));
  harness->frames(1);
  const uint8_t dimmed = button_opacity();
  ASSERT_TRUE(run_until(humans_turn, 60));
  harness->frames(1);
  EXPECT_GT(button_opacity(), dimmed) << "enabled on the player's turn";

  // What level 2 plays in seat 0 from seat 0's view.
  InfoSetView view;
  InfoSetView::build(*table_hand(), 0, AI_DECIDE_CARD, 0, view);
  const int32_t expected = AiSearch::decide(view, 2);

  EXPECT_EQ(mark(), nullptr);
  harness->touch(CNodeGUI::kHintButtonX, CNodeGUI::kHintButtonY);
  ASSERT_TRUE(run_until([] { return mark() != nullptr; }, 10)) << "the hint's mark shows";
  EXPECT_TRUE(humans_turn()) << "the hint plays nothing";
  const plat::Point at = CNodeCard::getOwnPosition(0, expected);
  EXPECT_FLOAT_EQ(mark()->position().x, at.x);
  EXPECT_FLOAT_EQ(mark()->position().y, at.y);
  harness->step(2.0);
  EXPECT_NE(mark(), nullptr) << "the mark stays until the player acts";

  harness->touch(handColumnMiddle(expected), kHandCardY);
  harness->frames(1);
  EXPECT_EQ(mark(), nullptr);
  EXPECT_FALSE(table()->chk_able_input_key());
}

}  // namespace
}  // namespace screentest

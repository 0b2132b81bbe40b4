// Leaving the table on the human's turn and coming back: through the menu
// button to the lobby and its Back key, or through the Back key, the advert
// and the title's start tap. The new table takes the saved hand back: the
// same deck, marked as resumed, with seat 0 to play.
#include <gtest/gtest.h>

#include <cstring>

#include "flow/TableHand.h"
#include "frontend/CSceneOption.h"
#include "frontend/CSceneStart.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "table/CNodeCard.h"
#include "table/CSceneGame.h"
#include "table/TableAutoplay.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/table/TableRun.h"

namespace screentest {
namespace {

constexpr int64_t kTime = 1767225600;

enum class Way { MenuAndLobby, BackKeyAndTitle };

class ComeBack : public ScreenTest, public ::testing::WithParamInterface<Way> {
 protected:
  template <class F>
  bool run_until(F done, double seconds) {
    return tabletest::run_until(*harness, done, seconds);
  }
  // The top bar's stake line ("점당 ..."), empty when none is shown.
  static std::string stake_line() {
    for (const std::string& text : texts_under(TableAutoplay::running_table()))
      if (text.rfind("점당", 0) == 0) return text;
    return {};
  }
  // As in a new process, where only the saved hand knows the stake.
  static void forget_the_stake() { table_hand()->m_seedMoney = 0; }
  static bool humans_turn() {
    CSceneGame* table = TableAutoplay::running_table();
    return table != nullptr && table->chk_able_input_key() && !table->card_view()->isCompactHand();
  }
};

TEST_P(ComeBack, TheSavedHandIsTakenBack) {
  os::set_fixed_calendar_seconds(kTime);
  TableAutoplay watcher(0, nullptr);
  auto app = tabletest::start_at_table();
  ASSERT_TRUE(run_until(humans_turn, 60));
  int32_t deck[kCardPictures];
  std::memcpy(deck, table_cards()->card_deck, sizeof(deck));
  const int32_t cursor = table_cards()->card_cursor;
  ASSERT_EQ(AppManager::GetInstance()->data.snapshot_state, 1);
  const std::string stake = stake_line();
  ASSERT_FALSE(stake.empty());

  if (GetParam() == Way::MenuAndLobby) {
    harness->touch(270, 474);
    ASSERT_TRUE(run_until([this] { return main_layer<CSceneOption>() != nullptr && !director().in_transition(); }, 5));
    harness->step(1.0);
    forget_the_stake();
    harness->back();
  } else {
    // A later title visit, the host offering no cross-promotion.
    AppManager::GetInstance()->title_visited = true;
    host.answer("GetCrossCursor", bridge::HostValue::of_int(-1));
    harness->back();
    ASSERT_TRUE(run_until([this] { return main_layer<CSceneStart>() != nullptr; }, 5));
    harness->step(1.0);
    forget_the_stake();
    harness->touch(480, 500);
  }
  ASSERT_TRUE(run_until(humans_turn, 10)) << "no table waiting for seat 0 again";
  EXPECT_EQ(stake_line(), stake) << "the top bar shows the saved hand's stake";
  CSceneGame* table = TableAutoplay::running_table();
  EXPECT_TRUE(table->flow()->report().resumed);
  EXPECT_EQ(std::memcmp(deck, table_cards()->card_deck, sizeof(deck)), 0);
  EXPECT_EQ(table_cards()->card_cursor, cursor);
  EXPECT_EQ(table_hand()->m_turnSeat, 0);
  os::set_fixed_calendar_seconds(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Ways, ComeBack, ::testing::Values(Way::MenuAndLobby, Way::BackKeyAndTitle),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           return std::string(info.param == Way::MenuAndLobby ? "menu_and_lobby" : "back_key_and_title");
                         });

}  // namespace
}  // namespace screentest

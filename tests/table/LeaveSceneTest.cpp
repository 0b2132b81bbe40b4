// A step still pending when the table is left dies with the scene: leaving
// during the ready scatter, the deal, a play's motions, a decision popup or
// the result popup and then running on for a while changes nothing more in
// the hand (under the address sanitizer, a step that outlived its scene
// would also show as a use after free).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/GameApplication.h"
#include "flow/TableHand.h"
#include "frontend/SceneFlow.h"
#include "platform/engine/Director.h"
#include "rules/CGameManager.h"
#include "table/CSceneGame.h"
#include "table/TableAutoplay.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/table/TableRun.h"
#include "platform/os/Clock.h"

namespace screentest {
namespace {

// A calendar time whose first hands ask seat 0 a question.
constexpr int64_t kTime = 1767225600;

enum class LeaveAt { Seconds, Resolving, DecisionPopup, ResultPopup };

struct LeaveCase {
  const char* name;
  LeaveAt at;
  double seconds;  // for LeaveAt::Seconds
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveScene : public ScreenTest, public ::testing::WithParamInterface<LeaveCase> {};

bool reached(const LeaveCase& c, CSceneGame* table, double time) {
  switch (c.at) {
    case LeaveAt::Seconds: return time >= c.seconds;
    case LeaveAt::Resolving: return table->input_state() == static_cast<int>(TableInput::Resolving);
    case LeaveAt::DecisionPopup:
      return table->input_state() == static_cast<int>(TableInput::DecisionOpen) && table->popup_open();
    case LeaveAt::ResultPopup:
      return table->input_state() == static_cast<int>(TableInput::ResultOpen) && table->popup_open();
  }
  return false;
}

TEST_P(LeaveScene, PendingStepsDieWithTheScene) {
  const LeaveCase& c = GetParam();
  os::set_fixed_calendar_seconds(kTime);
  TableAutoplay player(0, nullptr);
  auto app = tabletest::start_at_table();
  harness->frames(1);
  bool left = false;
  for (int frame = 0; frame < 60 * 600 && !left; ++frame) {
    CSceneGame* table = TableAutoplay::running_table();
    if (table != nullptr && reached(c, table, scene_time())) {
      director().replace_scene(SceneFlow::create_lobby_scene());
      left = true;
      break;
    }
    player.tick();
    tabletest::answer_the_host();
    harness->frames(1);
  }
  os::set_fixed_calendar_seconds(std::nullopt);
  ASSERT_TRUE(left) << "never reached";
  harness->frames(2);
  ASSERT_EQ(TableAutoplay::running_table(), nullptr);
  CGameManager& game = *table_hand();
  const CGameManager before = game;
  const CGameCard table_before = game.m_table;
  harness->step(10.0);
  EXPECT_EQ(std::memcmp(&before.m_player, &game.m_player, sizeof(game.m_player)), 0);
  EXPECT_EQ(std::memcmp(&table_before, &game.m_table, sizeof(CGameCard)), 0);
  EXPECT_EQ(before.m_randomCounter, game.m_randomCounter);
  EXPECT_EQ(before.m_turnSeat, game.m_turnSeat);
}

INSTANTIATE_TEST_SUITE_P(Moments, LeaveScene,
                         ::testing::Values(LeaveCase{"ready_scatter", LeaveAt::Seconds, 0.5},
                                           LeaveCase{"deal", LeaveAt::Seconds, 2.5},
                                           LeaveCase{"a_play", LeaveAt::Resolving, 0},
                                           LeaveCase{"decision_popup", LeaveAt::DecisionPopup, 0},
                                           LeaveCase{"result_popup", LeaveAt::ResultPopup, 0}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screentest

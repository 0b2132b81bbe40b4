// Options chosen in the lobby and then used at the table: each choice is
// saved at once (a kill right after it keeps it), the table drawn next shows
// the chosen background, its scaled waits run at the chosen speed, and with
// the sound off it plays no effect.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApplication.h"
#include "flow/FlowPorts.h"
#include "flow/ProfileSteps.h"
#include "frontend/CLayerPopOption.h"
#include "frontend/CSceneOption.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"
#include "table/CSceneGame.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

// Notes the director's time when the flow reaches the start of a hand.
class HandStartWatch final : public FlowObserver {
 public:
  void on_boundary(FlowBoundary where, const HandReport&) override {
    if (where == FlowBoundary::HandStart && started < 0) started = plat::Director::instance().time();
  }
  double started = -1;
};

// The first sprite under `node` that shows `texture`.
plat::Sprite* sprite_showing(plat::Node* node, const plat::TexturePtr& texture) {
  if (!node) return nullptr;
  if (auto* sprite = dynamic_cast<plat::Sprite*>(node); sprite && sprite->texture() == texture) return sprite;
  for (const plat::NodePtr& child : node->children())
    if (plat::Sprite* found = sprite_showing(child.get(), texture)) return found;
  return nullptr;
}

class OptionsAtTable : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The lobby goes back to the real game table.
    GameApplication::install_game_table();
  }
  void TearDown() override {
    CSceneGame::set_flow_observer(nullptr);
    ScreenTest::TearDown();
  }

  // Opens the options popup of lobby row `lobby_row` and chooses `option_row`.
  CSceneOption* choose(int lobby_row, int option_row) {
    CSceneOption* lobby = ready_lobby();
    tap_lobby_row(lobby, lobby_row);
    auto* popup = lobby_popup<CLayerPopOption>(lobby);
    EXPECT_NE(popup, nullptr);
    if (!popup) return lobby;
    const CLayerPopOption::RowPlace p = CLayerPopOption::row_place(popup->kind(), option_row);
    harness->touch(static_cast<float>(p.left + p.right) / 2, static_cast<float>(p.bottom + p.top) / 2);
    return lobby;
  }
  // Closes the popup with its button and the lobby with its close button;
  // returns the table that follows.
  plat::Node* back_to_table() {
    harness->touch(270, 470);  // the popup's button
    harness->step(0.35);
    harness->touch(25, 935);
    harness->step(0.5);
    return find_main_layer_node();
  }
  // The next table deals a new hand instead of resuming the one left.
  static void deal_a_new_hand_next() { AppManager::GetInstance()->data.snapshot_state = 0; }
  // The profile as a restarted process would read it from the files.
  static S_PROFILE_MAIN reread() {
    AppManager* profile = AppManager::GetInstance();
    profile->Reset();
    profile->Load();
    return profile->data;
  }
};

TEST_F(OptionsAtTable, EveryChoiceIsSavedAtOnce) {
  const struct {
    int lobby_row, option_row;
    int S_PROFILE_MAIN::*field;
    int expected;
  } int_cases[] = {
      {row::kSpeed, 0, &S_PROFILE_MAIN::game_speed, 2},
      {row::kSpeed, 1, &S_PROFILE_MAIN::game_speed, 1},
      {row::kSpeed, 2, &S_PROFILE_MAIN::game_speed, 0},
      {row::kBackground, 0, &S_PROFILE_MAIN::table_background, 0},
      {row::kBackground, 1, &S_PROFILE_MAIN::table_background, 1},
      {row::kBackground, 2, &S_PROFILE_MAIN::table_background, 2},
      {row::kBackground, 3, &S_PROFILE_MAIN::table_background, 3},
  };
  for (const auto& c : int_cases) {
    SCOPED_TRACE(c.lobby_row * 10 + c.option_row);
    choose(c.lobby_row, c.option_row);
    EXPECT_EQ(AppManager::GetInstance()->data.*c.field, c.expected);
    // Killed right here, with the popup still open.
    EXPECT_EQ(reread().*c.field, c.expected);
  }
  for (int r : {2, 0, 1}) {
    SCOPED_TRACE(r);
    choose(row::kAiLevel, r);
    EXPECT_EQ(reread().ai_level_option, r);
  }
  for (int r : {1, 0}) {
    SCOPED_TRACE(r);
    choose(row::kSound, r);
    EXPECT_EQ(reread().sound_on, r == 0 ? 1 : 0);
    EXPECT_EQ(AppManager::GetInstance()->data.music_on, 1) << "the music flag is not the sound row's";
  }
}

// The opponent-level row's subtitle names the choice, and follows a new one
// once the popup closes; the popup marks the current choice when it opens.
TEST_F(OptionsAtTable, OpponentLevelRowNamesTheChoice) {
  AppManager::GetInstance()->data.ai_level_option = 1;
  CSceneOption* lobby = ready_lobby();
  ASSERT_NE(lobby->ai_level_subtitle(), nullptr);
  EXPECT_EQ(lobby->ai_level_subtitle()->text(), "컴퓨터 상대의 실력: 보통");
  tap_lobby_row(lobby, row::kAiLevel);
  auto* popup = lobby_popup<CLayerPopOption>(lobby);
  ASSERT_NE(popup, nullptr);
  EXPECT_FLOAT_EQ(popup->marker()->y(), CLayerPopOption::row_place(popup->kind(), 1).checkbox.y);
  const CLayerPopOption::RowPlace hard = CLayerPopOption::row_place(popup->kind(), 2);
  harness->touch(static_cast<float>(hard.left + hard.right) / 2, static_cast<float>(hard.bottom + hard.top) / 2);
  EXPECT_EQ(AppManager::GetInstance()->data.ai_level_option, 2);
  harness->touch(270, 470);  // the popup's button
  harness->step(0.35);
  EXPECT_FALSE(lobby->popup_open());
  EXPECT_EQ(lobby->ai_level_subtitle()->text(), "컴퓨터 상대의 실력: 어려움");
}

TEST_F(OptionsAtTable, PopupMarksTheCurrentSettingWhenItOpens) {
  const struct {
    int lobby_row;
    int speed, background, sound;
    int marked_row;
  } cases[] = {
      {row::kSpeed, 2, 0, 1, 0},      {row::kSpeed, 1, 0, 1, 1}, {row::kSpeed, 0, 0, 1, 2},
      {row::kBackground, 2, 3, 1, 3}, {row::kBackground, 2, 1, 1, 1}, {row::kSound, 2, 0, 1, 0},
      {row::kSound, 2, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lobby_row * 10 + c.marked_row);
    S_PROFILE_MAIN& d = AppManager::GetInstance()->data;
    d.game_speed = c.speed;
    d.table_background = c.background;
    d.sound_on = static_cast<uint8_t>(c.sound);
    CSceneOption* lobby = ready_lobby();
    tap_lobby_row(lobby, c.lobby_row);
    auto* popup = lobby_popup<CLayerPopOption>(lobby);
    ASSERT_NE(popup, nullptr);
    const plat::Point expected = CLayerPopOption::row_place(popup->kind(), c.marked_row).checkbox;
    EXPECT_FLOAT_EQ(popup->marker()->x(), expected.x);
    EXPECT_FLOAT_EQ(popup->marker()->y(), expected.y);
    EXPECT_EQ(popup->marker()->tag(), CLayerPopOption::kTagMarker);
  }
}

TEST_F(OptionsAtTable, RowTouchAreasAndTheNightSwatchPlace) {
  // The fourth background lies in the second column of the second pair.
  const CLayerPopOption::RowPlace night = CLayerPopOption::row_place(CLayerPopOption::kKindBackground, 3);
  EXPECT_FLOAT_EQ(night.checkbox.x, 336);
  EXPECT_FLOAT_EQ(night.checkbox.y, 140);
  EXPECT_EQ(night.left, 356);
  EXPECT_EQ(night.right, 456);
  EXPECT_EQ(night.bottom, 532);
  EXPECT_EQ(night.top, 572);
  const struct {
    float x, y;
    int stored;  // -1: nothing chosen
  } taps[] = {{356, 532, 3}, {456, 572, 3}, {355, 550, -1}, {400, 573, -1}};
  for (const auto& t : taps) {
    SCOPED_TRACE(t.x * 1000 + t.y);
    AppManager::GetInstance()->data.table_background = 0;
    CSceneOption* lobby = ready_lobby();
    tap_lobby_row(lobby, row::kBackground);
    harness->touch(t.x, t.y);
    EXPECT_EQ(AppManager::GetInstance()->data.table_background, t.stored < 0 ? 0 : t.stored);
    EXPECT_NE(lobby_popup<CLayerPopOption>(lobby), nullptr) << "the popup stays open";
  }
}

TEST_F(OptionsAtTable, SoundRowsPlayTheButtonSoundOnlyWhenItCanBeHeard) {
  const struct {
    int sound_before;
    int row;
    int button_sounds;
  } cases[] = {{1, 0, 1}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound_before * 10 + c.row);
    AppManager::GetInstance()->data.sound_on = static_cast<uint8_t>(c.sound_before);
    CSceneOption* lobby = ready_lobby();
    tap_lobby_row(lobby, row::kSound);
    const int before = plays_of(kEffButton);
    const CLayerPopOption::RowPlace p = CLayerPopOption::row_place(CLayerPopOption::kKindSound, c.row);
    harness->touch(static_cast<float>(p.left), static_cast<float>(p.bottom));
    EXPECT_EQ(plays_of(kEffButton) - before, c.button_sounds);
  }
}

TEST_F(OptionsAtTable, PopupsCloseWithZeroByButtonAfterAWaitOrByBackAtOnce) {
  const struct {
    int lobby_row;
    bool back_key;
    double closed_after;
  } cases[] = {{row::kSpeed, false, 0.3}, {row::kSpeed, true, 0},  {row::kRating, false, 0.3},
               {row::kStats, false, 0.3}, {row::kRules, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lobby_row * 10 + c.back_key);
    CSceneOption* lobby = ready_lobby();
    tap_lobby_row(lobby, c.lobby_row);
    ASSERT_EQ(lobby->state(), CSceneOption::State::PopupOpen);
    if (c.back_key)
      harness->back();
    else if (c.lobby_row == row::kStats || c.lobby_row == row::kRules)
      harness->touch(25, 935);  // the full-screen popup's close button
    else
      harness->touch(270, 470);
    if (c.closed_after > 0) {
      harness->step(c.closed_after - 2 * plat::testing::Harness::kFrame);
      EXPECT_EQ(lobby->state(), CSceneOption::State::PopupOpen) << "still waiting";
      harness->step(3 * plat::testing::Harness::kFrame);
    }
    EXPECT_EQ(lobby->state(), CSceneOption::State::Ready);
    EXPECT_FALSE(lobby->popup_open());
    EXPECT_EQ(main_layer<CSceneOption>(), lobby) << "the Back key stays with the popup";
  }
}

TEST_F(OptionsAtTable, RatingPopupHasOnlyItsButton) {
  CSceneOption* lobby = ready_lobby();
  tap_lobby_row(lobby, row::kRating);
  auto* popup = lobby_popup<CLayerPopOption>(lobby);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->buttons().count, 1);
  EXPECT_EQ(popup->marker(), nullptr);
  harness->touch(270, 562);  // the rating picture
  harness->step(0.5);
  EXPECT_NE(lobby_popup<CLayerPopOption>(lobby), nullptr);
  EXPECT_EQ(lobby->state(), CSceneOption::State::PopupOpen);
}

TEST_F(OptionsAtTable, TheTableShowsTheChosenBackground) {
  for (int background = 0; background < 4; ++background) {
    SCOPED_TRACE(background);
    choose(row::kBackground, background);
    auto* table = dynamic_cast<CSceneGame*>(back_to_table());
    ASSERT_NE(table, nullptr);
    const plat::TexturePtr chosen =
        director().texture_cache().get(std::string(kFolderGame) + "bg_" + std::to_string(background) + ".jpg");
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(sprite_showing(table, chosen), nullptr);
    for (int other = 0; other < 4; ++other) {
      if (other == background) continue;
      const plat::TexturePtr unchosen =
          director().texture_cache().get(std::string(kFolderGame) + "bg_" + std::to_string(other) + ".jpg");
      EXPECT_EQ(sprite_showing(table, unchosen), nullptr) << other;
    }
    harness->back();
    harness->step(1);
  }
}

TEST_F(OptionsAtTable, TheTablesScaledWaitsRunAtTheChosenSpeed) {
  // After the deal the hand starts and the first turn check follows a scaled
  // wait of 1.0 s: 0.25 s at the fastest speed.
  const struct {
    int option_row;
    float factor;
  } cases[] = {{0, 4.f}, {1, 3.f}, {2, 2.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option_row);
    choose(row::kSpeed, c.option_row);
    HandStartWatch watch;
    CSceneGame::set_flow_observer(&watch);
    deal_a_new_hand_next();
    auto* table = dynamic_cast<CSceneGame*>(back_to_table());
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(getGameSpeed(*AppManager::GetInstance()), c.factor);
    for (int frame = 0; frame < 60 * 30 && watch.started < 0; ++frame) harness->frames(1);
    ASSERT_GE(watch.started, 0) << "the hand started";
    const int dealing = table->input_state();
    double checked = -1;
    for (int frame = 0; frame < 120 && checked < 0; ++frame) {
      harness->frames(1);
      if (table->input_state() != dealing) checked = director().time() - watch.started;
    }
    EXPECT_NEAR(checked, 1.0 / c.factor, plat::testing::Harness::kFrame + 1e-9);
    CSceneGame::set_flow_observer(nullptr);
    harness->back();
    harness->step(1);
  }
}

TEST_F(OptionsAtTable, WithTheSoundOffTheTablePlaysNoEffect) {
  for (int r : {1, 0}) {
    SCOPED_TRACE(r);
    choose(row::kSound, r);
    deal_a_new_hand_next();
    ASSERT_NE(dynamic_cast<CSceneGame*>(back_to_table()), nullptr);
    const std::size_t before = audio->played.size();
    harness->step(6);  // the deal and the first moves, with their effects
    if (r == 1)
      EXPECT_EQ(audio->played.size(), before) << "nothing played with the sound off";
    else
      EXPECT_GT(audio->played.size(), before) << "the deal is heard with the sound on";
    harness->back();
    harness->step(1);
  }
}

}  // namespace
}  // namespace screentest

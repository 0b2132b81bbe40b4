// The lobby and its popups drawn offscreen with the generated assets: the
// list at its top and scrolled to its end, each popup kind, and each option
// chosen. The pictures are written next to the test program for a person to
// look at; the checks sample places whose colour follows from the layout.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApplication.h"
#include "frontend/CLayerPopBig.h"
#include "frontend/CLayerPopOption.h"
#include "frontend/CSceneOption.h"
#include "frontend/GuideCells.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/bridge/DesktopHost.h"
#include "profile/AppManager.h"
#include "shell/DesktopToast.h"
#include "shell/SoundTable.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

class LobbyScreens : public ScreenTest {
 protected:
  // A failed ASSERT here makes googletest skip the test body, so the tests use surface without
  // checking it again. The version text is set before a lobby is made because the footer reads it.
  void SetUp() override {
    ScreenTest::SetUp();
    surface = use_offscreen_with_real_assets();
    ASSERT_NE(surface, nullptr);
    AppManager::GetInstance()->app_info_text[3] = "1.0.0";
  }
  // Takes design coordinates with y growing upwards and reads what was drawn last, so draw a frame
  // after a change before sampling.
  plat::Color at(float x, float y) const {
    return design_pixel(*surface, x, y);
  }
  // Runs one frame first so that the picture holds the state after the last input. A failed ASSERT
  // leaves this helper but not the calling test, which goes on with its later checks.
  void shoot(const std::string& name) {
    harness->frames(1);
    ASSERT_TRUE(harness->screenshot(std::string(AMBRELL_TEST_OUTPUT_DIR) + "/" + name + ".png"));
  }
  // The colour under the selection marker of an open options popup.
  plat::Color marker_colour(CLayerPopOption* popup) const {
    // The point {11, 11} is in the marker's own coordinates; to_world turns it into the design
    // coordinates that at() expects, so the sample follows the marker to whichever row it sits on.
    const plat::Point p = popup->marker()->to_world({11, 11});
    return at(p.x, p.y);
  }

  plat::backend::OffscreenBackend* surface = nullptr;
};

TEST_F(LobbyScreens, ListAtItsTopAndAtItsEnd) {
  CSceneOption* lobby = ready_lobby();
  shoot("lobby_top");
  // The first row's background lies under its centre; the title bar above it.
  const plat::Color row = at(270, 836 + 30);
  // Row centres are 96 units apart, so 47 above the first centre, 883, is close to the half-way
  // point of 48 and falls outside the row, while the sample at 866 falls on it.
  const plat::Color dim = at(270, 836 + 47);
  EXPECT_NE(row.r + row.g + row.b, dim.r + dim.g + dim.b) << "a row is drawn over the grey";
  lobby->scroll_view()->set_content_offset({0, 0});
  shoot("lobby_end");
  EXPECT_FLOAT_EQ(lobby->scroll_view()->content_offset().y, 0);
}

TEST_F(LobbyScreens, EveryPopupKind) {
  const struct {
    int row;
    const char* name;
  } cases[] = {{row::kStats, "popup_stats"},           {row::kRules, "popup_rules"},
               {row::kSpeed, "popup_speed"},           {row::kBackground, "popup_background"},
               {row::kSound, "popup_sound"},           {row::kRating, "popup_rating"},
               {row::kAiLevel, "popup_ai_level"}};
  // The record is filled once, before the loop, and the lobbies made afterwards read it. The
  // statistics popup shows the level one up, so 11 appears as 12, and 120 wins against 95 losses
  // give 120 / 215, or 55.8%.
  S_PROFILE_MAIN& d = AppManager::GetInstance()->data;
  d.level = 11;
  d.wins = 120;
  d.losses = 95;
  d.wins_today = 2;
  d.losses_today = 1;
  d.total_money_won = 123456789;
  d.total_money_lost = 98765432;
  d.best_money = 4500000;
  d.best_score = 84;
  d.best_win_streak = 6;
  d.opponent_bankruptcies = 3;
  d.human_bankruptcies = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CSceneOption* lobby = ready_lobby();
    tap_lobby_row(lobby, c.row);
    ASSERT_TRUE(lobby->popup_open());
    shoot(c.name);
  }
}

TEST_F(LobbyScreens, RulesPagesTurnWithTheirButtonsAndStopAtBothEnds) {
  CSceneOption* lobby = ready_lobby();
  tap_lobby_row(lobby, row::kRules);
  CLayerPopBig* popup = lobby_popup<CLayerPopBig>(lobby);
  ASSERT_NE(popup, nullptr);
  // Both references point into the popup, so they may be used just as long as it stays open.
  const S_SELECT_MENU& previous = popup->buttons().menu[CLayerPopBig::kButtonPrevious];
  const S_SELECT_MENU& next = popup->buttons().menu[CLayerPopBig::kButtonNext];
  auto tap = [&](const S_SELECT_MENU& button) {
    const float x = (button.left + button.right) / 2.f;
    const float y = (button.bottom + button.top) / 2.f;
    harness->press(x, y);
    harness->release(x, y);
    harness->step(0.1);
  };
  // Ties the part of the texture shown and the visibility of the two buttons to the page number.
  // Page 0 hides the previous button, and page kRulesPages - 1 hides the next one.
  auto expect_page = [&](int page) {
    EXPECT_EQ(popup->rule_page(), page);
    const plat::Rect shown = popup->rules_page_sprite()->texture_rect();
    const plat::Rect wanted = guide_cells::rulesPageRect(page);
    EXPECT_EQ(shown.x, wanted.x);
    EXPECT_EQ(shown.y, wanted.y);
    EXPECT_EQ(previous.sprite->visible(), page > 0);
    EXPECT_EQ(next.sprite->visible(), page < guide_cells::kRulesPages - 1);
  };
  // The first page is the rules text; 이전 is not there to press.
  expect_page(0);
  // Counted before the tap, so the comparison shows that a hidden button makes no sound as well as
  // turning no page.
  const int clicks = plays_of(kEffButton);
  tap(previous);
  expect_page(0);
  EXPECT_EQ(plays_of(kEffButton), clicks);
  for (int page = 0; page < guide_cells::kRulesPages; ++page) {
    SCOPED_TRACE(page);
    expect_page(page);
    shoot("popup_rules_page" + std::to_string(page + 1));
    // The tap after the last page hits a hidden button, so the loop ends on that page and not
    // beyond it.
    tap(next);
  }
  // 다음 on the last page stays there; 이전 walks back; the popup is still open.
  expect_page(guide_cells::kRulesPages - 1);
  tap(next);
  expect_page(guide_cells::kRulesPages - 1);
  tap(previous);
  expect_page(guide_cells::kRulesPages - 2);
  EXPECT_TRUE(lobby->popup_open());
  EXPECT_EQ(popup->state(), CLayerPopBig::State::Ready);
}

TEST_F(LobbyScreens, EachOptionChosenMovesTheMarker) {
  const struct {
    int row;  // lobby row
    int option_row;
    const char* name;
  } cases[] = {
      {row::kSpeed, 0, "option_speed_fast"},    {row::kSpeed, 1, "option_speed_mid"},
      {row::kSpeed, 2, "option_speed_slow"},    {row::kBackground, 0, "option_bg_green"},
      {row::kBackground, 1, "option_bg_blue"},  {row::kBackground, 2, "option_bg_red"},
      {row::kBackground, 3, "option_bg_night"}, {row::kSound, 0, "option_sound_on"},
      {row::kSound, 1, "option_sound_off"},     {row::kAiLevel, 0, "option_ai_easy"},
      {row::kAiLevel, 1, "option_ai_normal"},   {row::kAiLevel, 2, "option_ai_hard"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CSceneOption* lobby = ready_lobby();
    tap_lobby_row(lobby, c.row);
    auto* popup = lobby_popup<CLayerPopOption>(lobby);
    ASSERT_NE(popup, nullptr);
    // Its edges are touched as screen coordinates, but its checkbox point is relative to the
    // popup's background, as is the marker's position. That is why the checkbox goes through
    // to_world before a pixel is read.
    const CLayerPopOption::RowPlace place = CLayerPopOption::row_place(popup->kind(), c.option_row);
    harness->touch(static_cast<float>(place.left + place.right) / 2, static_cast<float>(place.bottom + place.top) / 2);
    shoot(c.name);
    const plat::Point marker = popup->marker()->position();
    EXPECT_FLOAT_EQ(marker.x, place.checkbox.x);
    EXPECT_FLOAT_EQ(marker.y, place.checkbox.y);
    // The marker is drawn there (not the bare checkbox of the other rows).
    const int other = c.option_row == 0 ? 1 : 0;
    const plat::Point box = popup->background()->to_world(
        CLayerPopOption::row_place(popup->kind(), other).checkbox);
    const plat::Color chosen = marker_colour(popup), unchosen = at(box.x, box.y);
    // Packs the channels into one number so that a change in any of them counts: red 1 gives 65536
    // and green 1 gives 256, which a plain sum would take for the same.
    EXPECT_NE(chosen.r * 65536 + chosen.g * 256 + chosen.b, unchosen.r * 65536 + unchosen.g * 256 + unchosen.b);
  }
}

TEST_F(LobbyScreens, TheTableWithEachChosenBackground) {
  GameApplication::install_game_table();
  plat::Color corner[4];
  for (int background = 0; background < 4; ++background) {
    SCOPED_TRACE(background);
    // Reset on each pass so that the table starts from the same value whatever the pass before
    // wrote there.
    AppManager::GetInstance()->data.snapshot_state = 0;
    CSceneOption* lobby = ready_lobby();
    tap_lobby_row(lobby, row::kBackground);
    const CLayerPopOption::RowPlace place = CLayerPopOption::row_place(CLayerPopOption::kKindBackground, background);
    harness->touch(static_cast<float>(place.left + place.right) / 2, static_cast<float>(place.bottom + place.top) / 2);
    // The popup's own button closes it. The wait matters because the lobby refuses input while a
    // popup is open, and the next touch at (25, 935) is its close button.
    harness->touch(270, 470);
    harness->step(0.35);
    harness->touch(25, 935);
    harness->step(1.5);  // the deal under way
    shoot("table_bg_" + std::to_string(background));
    corner[background] = at(4, 700);
    harness->back();
    harness->step(1);
  }
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      EXPECT_NE(corner[a].r * 65536 + corner[a].g * 256 + corner[a].b,
                corner[b].r * 65536 + corner[b].g * 256 + corner[b].b)
          << a << " and " << b << " look alike";
}

TEST_F(LobbyScreens, ADesktopPageToastOverTheLobby) {
  ready_lobby();
  harness->frames(1);
  // Adds up the red channel on a grid of 114 by 41 points, three units apart, so the check needs
  // no exact position for the toast.
  auto band = [this] {
    uint64_t sum = 0;
    for (int y = 120; y <= 240; y += 3)
      for (int x = 100; x <= 440; x += 3) sum += at(static_cast<float>(x), static_cast<float>(y)).r;
    return sum;
  };
  const uint64_t before = band();
  ShowDesktopToast(bridge::DesktopHost::kToastShare);
  harness->step(0.3);
  shoot("lobby_toast");
  EXPECT_NE(band(), before) << "the toast is drawn over the list";
}

}  // namespace
}  // namespace screentest

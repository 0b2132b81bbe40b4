// The table's popups drawn offscreen over the table background with the
// generated assets: every question kind, the result popup won and lost, the
// detail view of seats 0 and 1 and the seven notice kinds. The pictures are
// written next to the test program for a person to look at; the checks
// sample places whose colour follows from the layout, not from the artwork.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/CLayerPopMenu.h"
#include "profile/AppManager.h"
#include "rules/CGameCard.h"
#include "shell/AppManagerUi.h"
#include "table/CLayerGameDetail.h"
#include "table/CLayerPopGame.h"
#include "table/CLayerResult.h"
#include "tests/table/PopupFixture.h"

namespace popuptest {
namespace {

class PopupScreenshot : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    use_offscreen_with_real_assets();
  }
  // A new owner over the green table, for the next popup.
  void new_table() {
    run_owner();
    AppManagerUi::make_game_bg(owner, 0);
  }
  plat::Color at(float x, float y) const {
    plat::Color c;
    EXPECT_TRUE(harness->pixel(x, y, c));
    return c;
  }
  static bool green_table(plat::Color c) { return c.g > c.r + 20 && c.g > c.b; }
  // Steps `seconds`, writes the frame and checks that the table shows
  // around the popup background (x 70..470, y 412..712) and not inside it.
  void shoot_popup(const std::string& name, double seconds = 1.0) {
    harness->step(seconds);
    ASSERT_TRUE(harness->screenshot(output(name)));
    for (plat::Point p : {plat::Point{40, 560}, plat::Point{500, 560}, plat::Point{270, 380}, plat::Point{270, 740}})
      EXPECT_TRUE(green_table(at(p.x, p.y))) << name << " outside at " << p.x << "," << p.y;
    EXPECT_FALSE(green_table(at(76, 706))) << name << ": the background's corner";
  }
  static std::string output(const std::string& name) { return std::string(AMBRELL_TEST_OUTPUT_DIR) + "/" + name; }
};

TEST_F(PopupScreenshot, DecisionPopups) {
  const struct {
    const char* file;
    int kind, mover, first_go;
    std::vector<int> params;
  } shots[] = {
      {"popup_first_puk.png", QUESTION_EVENT_FIRST_PUK, 0, -1, {}},
      {"popup_two_puks.png", QUESTION_EVENT_TWO_PUKS, 1, -1, {}},
      {"popup_first_ddadak.png", QUESTION_EVENT_FIRST_DDADAK, 2, -1, {}},
      {"popup_go_stop.png", QUESTION_GO_STOP, 0, -1, {2}},
      {"popup_go_bak.png", QUESTION_GO_STOP, 0, 2, {1}},
      {"popup_president.png", QUESTION_PRESIDENT, 0, -1, {1}},
      {"popup_president_floor.png", QUESTION_PRESIDENT_BADAK, 0, -1, {9}},
      {"popup_cup.png", QUESTION_CUP, 0, -1, {}},
      {"popup_choice.png", QUESTION_SELECT_CARD, 0, -1, {24, 25}},
  };
  for (const auto& s : shots) {
    SCOPED_TRACE(s.file);
    reset_hand();
    game().m_turnSeat = s.mover;
    game().m_firstGoSeat = s.first_go;
    game().m_scoreInfo[0] = S_WIN_SCORE_INFO{};
    game().m_scoreInfo[0].loser_seat = 1;
    game().m_scoreInfo[0].money_owed = 36000;
    game().m_scoreInfo[1] = S_WIN_SCORE_INFO{};
    game().m_scoreInfo[1].loser_seat = 2;
    game().m_scoreInfo[1].money_owed = 123456;
    ask(s.kind, s.params);
    new_table();
    ASSERT_NE(open_popup<CLayerPopGame>(), nullptr);
    shoot_popup(s.file);
  }
}

TEST_F(PopupScreenshot, ResultWonLostAndGoBak) {
  const struct {
    const char* file;
    int winner, first_go;
  } shots[] = {{"result_won.png", 0, -1}, {"result_lost.png", 2, -1}, {"result_go_bak.png", 0, 1}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.file);
    const int winner = shot.winner;
    reset_hand();
    game().m_firstGoSeat = shot.first_go;
    gain(winner, {0, 8, 28, 1, 5, 9, 2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23});
    gain(winner == 0 ? 1 : 0, {40, 30});
    game().m_player[winner].go_count = 1;
    settle_won_hand(winner);
    new_table();
    ASSERT_NE(open_popup<CLayerResult>(), nullptr);
    shoot_popup(shot.file);
  }
}

// Pictures of one kind of card: class and variant as the catalogue gives them.
std::vector<int> pictures_of(int card_class, int variant) {
  std::vector<int> out;
  for (int p = 0; p < kFirstBonusPicture; ++p) {
    if (CGameCard::getCardClass(p) == card_class && CGameCard::getCardVariant(p) == variant) out.push_back(p);
  }
  return out;
}

// The score breakdown over the result popup for the hands a player asks
// about: a plain win, go with pi-bak, godori, go-bak, a short payment, a
// president and a big game. The panel stays within the screen, keeps the
// popup's own button where it was, and a tap brings the popup back.
TEST_F(PopupScreenshot, ScoreBreakdowns) {
  const std::vector<int> birds = pictures_of(CARD_TEN, 1);
  ASSERT_EQ(birds.size(), 3u);
  const std::vector<int> plain_pi = pictures_of(CARD_PI, 1);
  ASSERT_GE(plain_pi.size(), 12u);
  const char* const files[] = {"breakdown_plain.png",   "breakdown_go_pibak.png",    "breakdown_godori.png",
                               "breakdown_go_bak.png",  "breakdown_short.png",       "breakdown_president.png",
                               "breakdown_big_game.png"};
  for (int k = 0; k < 7; ++k) {
    const char* file = files[k];
    SCOPED_TRACE(file);
    reset_hand();
    CGameManager& gm = game();
    AppManager::GetInstance()->data.big_game_multiplier = k == 6 ? 8 : 1;
    switch (k) {
      case 1:  // go three times and a shake, the loser with one pi: pi-bak
        for (int i = 0; i < 11; ++i) gain(0, {plain_pi[i]});
        gain(0, {0, 8});
        gain(1, {plain_pi[11]});
        gm.m_player[0].go_count = 3;
        gm.m_player[0].shake_count = 1;
        break;
      case 2:  // seat 2 with godori after a nagari
        for (int b : birds) gain(2, {b});
        gain(2, {1, 5});
        gm.m_nagari = 1;
        break;
      case 3:  // seat 1 said go first and loses: it pays both shares
        gain(0, {0, 8, 28});
        gain(2, {40});
        gm.m_firstGoSeat = 1;
        gm.m_player[0].go_count = 1;
        break;
      case 4:  // four kwang; seat 2 holds less than it owes
        gain(0, {0, 8, 28, 40});
        gm.m_money[2] = 250;
        break;
      default:  // three kwang; seat 1 holds a kwang
        gain(0, {0, 8, 28});
        gain(1, {40});
        break;
    }
    if (k == 5) {
      gm.m_turnSeat = 1;
      gm.setWinScoreInfoDefult(1, 10);
      gm.m_engine.end = HandEnd::President;
      gm.payHandResult();
    } else {
      settle_won_hand(k == 2 ? 2 : 0);
    }
    new_table();
    CLayerResult* popup = open_popup<CLayerResult>();
    ASSERT_NE(popup, nullptr);
    harness->step(1.0);
    ASSERT_EQ(popup->buttons().count, 2);
    const plat::Point open = centre_of(popup->buttons().menu[CLayerResult::kButtonBreakdown]);
    harness->touch(open.x, open.y);
    ASSERT_NE(popup->breakdown(), nullptr);
    harness->step(0.1);
    ASSERT_TRUE(harness->screenshot(output(file)));
    // The dimmed table around the panel (x 20..520).
    EXPECT_LT(at(8, 480).g, 120);
    harness->touch(270, 100);
    EXPECT_EQ(popup->breakdown(), nullptr);
    EXPECT_EQ(popup->state(), CLayerResult::State::Waiting);
  }
}

TEST_F(PopupScreenshot, DetailViewOfSeatsZeroAndOne) {
  // Seat 0: three kwang, a ten, ribbons and twelve pi with a bonus card
  // (the twelfth pi starts a second line); seat 1: a few cards.
  gain(0, {0, 8, 28, 4, 12, 1, 5, 9, 2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23});
  game().playerGainSetTag(0, 50, 50, 3);
  gain(1, {44, 32, 21, 26, 27});
  for (int seat : {0, 1}) {
    SCOPED_TRACE(seat);
    AppManager::GetInstance()->detail_seat = seat;
    new_table();
    ASSERT_NE(open_popup<CLayerGameDetail>(1000, 2001), nullptr);
    harness->step(0.5);
    const std::string name = seat == 0 ? "detail_seat0.png" : "detail_seat1.png";
    ASSERT_TRUE(harness->screenshot(output(name)));
    // Outside the panel (x 2..538, y 329..779) the table is dimmed to 40 %.
    const plat::Color dimmed = at(270, 200);
    EXPECT_LT(dimmed.g, 120) << name;
    EXPECT_GT(dimmed.g, dimmed.r) << name << ": still the green table";
  }
}

TEST_F(PopupScreenshot, NoticePopups) {
  AppManager::GetInstance()->data.big_game_multiplier = 8;
  for (int kind = 0; kind < kNoticeKindCount; ++kind) {
    SCOPED_TRACE(kind);
    AppManager::GetInstance()->popup_kind = kind;
    new_table();
    ASSERT_NE(open_popup<CLayerPopMenu>(1000, 2000), nullptr);
    shoot_popup("notice_" + std::to_string(kind) + ".png");
  }
}

}  // namespace
}  // namespace popuptest

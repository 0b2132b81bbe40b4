// The seat panels and the top bar: money, scores, marks, the turn display
// and the bar's texts, read from laid-out hand states and the profile.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "flow/TableHand.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "rules/LevelTable.h"
#include "services/RvUtil.h"
#include "table/TableCells.h"
#include "tests/table/ViewFixture.h"

namespace viewtest {
namespace {

// Both readers start from a seat's panel and find the child by tag. seat_label() gives null when
// the tagged node is not a label, and the tests use its result unchecked. Each test that calls
// them runs make_views() first.
class Panels : public ViewTest {
 protected:
  plat::Label* seat_label(int seat, int tag) {
    return dynamic_cast<plat::Label*>(gui->getSeatPanel(seat)->child_by_tag(tag));
  }
  plat::Node* marks(int seat) { return gui->getSeatPanel(seat)->child_by_tag(CNodeGUI::kTagMarkHolder); }
};

// Seat 0's three kwang are worth 3 points and its one go adds 1, so the panel reads 4점 and
// update_score(0) returns the same 4. Seat 1 has no money, which draws as 파산 instead of a number.
// Seat 2's two captured cards score nothing, yet its label still reads 0점.
TEST_F(Panels, MoneyAndScoreOfEachSeat) {
  Layout layout;
  layout.captured[0] = {0, 8, 28};  // three kwang: 3 points
  layout.captured[2] = {2, 3};
  lay_out(layout);
  CGameManager* game = table_hand();
  game->m_money[0] = 123456789;
  game->m_money[1] = 0;
  game->m_money[2] = 5000;
  game->m_player[0].go_count = 1;
  make_views();
  gui->refresh_profile();
  EXPECT_EQ(seat_label(0, CNodeGUI::kTagMoney)->text(), RvUtil::SetDigitNumText(123456789, 1, 2, true, 1));
  EXPECT_EQ(seat_label(1, CNodeGUI::kTagMoney)->text(), "파산");
  EXPECT_EQ(seat_label(0, CNodeGUI::kTagScore)->text(), "4점");
  EXPECT_EQ(seat_label(2, CNodeGUI::kTagScore)->text(), "0점");
  EXPECT_EQ(gui->update_score(0), 4);
  // The panel draws the score without storing it in the seat record.
  EXPECT_EQ(game->m_player[0].score.kwang_score, 0);
}

// Each case sets one seat's counts, redraws that seat and compares the mark sprites by number,
// picture and place. Compact cells need both six marks and a computer seat: five marks on seat 1
// stay normal, and so do six on seat 0.
TEST_F(Panels, MarksInOrderCompactOnlyForTheComputerSeats) {
  struct Case {
    const char* what;
    int seat, go, shake, puk;
    uint8_t warn[4];
    int streak_code;
    // Picture columns expected by the cases: go n takes n - 1 and stops at 8, so go 2 gives 1 and
    // go 12 gives 8. One shake is 9, one puk 12 and two puks 13. Warn flag i is 15 + i, so flags 0
    // and 2 give 15 and 17. The streak mark is 19 and comes first.
    std::vector<int> columns;  // of the shown marks, left to right from the first
    bool compact;
  };
  // The streak codes here carry the seat in the millions and the streak's length below it: 1000003
  // is a streak of 3 on seat 1, plain 3 is the same on seat 0, and 2000001 is a streak of 1 on
  // seat 2, too short for a mark.
  const Case cases[] = {
      {"five marks on seat 1 keep the normal size", 1, 2, 1, 1, {1, 0, 1, 0}, 0, {1, 9, 12, 15, 17}, false},
      {"six marks with the streak on seat 1", 1, 2, 1, 1, {1, 0, 1, 0}, 1000003, {19, 1, 9, 12, 15, 17}, true},
      {"the same six on the human", 0, 2, 1, 1, {1, 0, 1, 0}, 3, {19, 1, 9, 12, 15, 17}, false},
      {"a third go", 2, 3, 0, 0, {0, 0, 0, 0}, 0, {2}, false},
      {"more gos than pictures keep the last go picture", 2, 12, 0, 0, {0, 0, 0, 0}, 0, {8}, false},
      {"a streak of one is not shown", 2, 0, 0, 2, {0, 0, 0, 1}, 2000001, {13, 18}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lay_out(Layout{});
    CGamePlayer& p = table_hand()->m_player[c.seat];
    p.go_count = c.go;
    p.shake_count = c.shake;
    p.puk_count = c.puk;
    for (int i = 0; i < 4; ++i) p.warn_flag[i] = c.warn[i];
    // The streak comes from the profile singleton, not from the hand, so every case writes it, 0
    // included; otherwise the code of the case before would still apply.
    AppManager::GetInstance()->data.win_streak_code = c.streak_code;
    make_views();
    gui->update_player_stat(c.seat);
    plat::Node* holder = marks(c.seat);
    // The fatal check protects the loop below, which indexes the children by the expected columns.
    ASSERT_EQ(holder->child_count(), c.columns.size());
    // Marks run from the first position towards smaller x, 44 apart, or 32 when compact. Seat 0's
    // third mark is at 440 - 2 * 44 = 352; seat 1's sixth compact mark is at 514 - 5 * 32 = 354.
    const float step = c.compact ? 32.f : 44.f;
    const plat::Point first = c.seat == 0 ? plat::Point{440, 312} : c.seat == 1 ? plat::Point{514, 908}
                                                                                : plat::Point{242, 908};
    for (std::size_t j = 0; j < c.columns.size(); ++j) {
      auto* mark = dynamic_cast<plat::Sprite*>(holder->children()[j].get());
      const plat::Rect want =
          c.compact ? cells::seatMarkCompact(c.columns[j]) : cells::seatMark(c.columns[j]);
      EXPECT_TRUE(same_rect(mark->texture_rect(), want)) << "mark " << j;
      EXPECT_TRUE(near(mark->position(), {first.x - step * float(j), first.y})) << "mark " << j;
    }
  }
}

// Raising a count in the seat record draws nothing by itself: the holder stays empty until
// update_player_stat_all() runs. One shake then shows column 9 on seat 0, two puks show column 13
// on seat 2, and the untouched seat 1 stays empty.
TEST_F(Panels, RaisedCountsRedrawnOnEverySeat) {
  lay_out(Layout{});
  make_views();
  gui->refresh_profile();
  CGameManager* game = table_hand();
  game->m_player[0].shake_count = 1;
  game->m_player[2].puk_count = 2;
  EXPECT_EQ(marks(0)->child_count(), 0u);
  gui->update_player_stat_all();
  ASSERT_EQ(marks(0)->child_count(), 1u);
  EXPECT_TRUE(same_rect(dynamic_cast<plat::Sprite*>(marks(0)->children()[0].get())->texture_rect(), cells::seatMark(9)));
  ASSERT_EQ(marks(2)->child_count(), 1u);
  EXPECT_TRUE(same_rect(dynamic_cast<plat::Sprite*>(marks(2)->children()[0].get())->texture_rect(), cells::seatMark(13)));
  EXPECT_EQ(marks(1)->child_count(), 0u);
}

// Follows the turn display through one hand-over: initGUI() starts it for seat 0, a repeated
// updateTurn() must leave it alone, a changed m_turnSeat moves it to seat 1, and offTurn() clears
// it. Sound 19 is counted throughout and must stay at one play, since seat 1 is not the human.
TEST_F(Panels, TurnShownOnceWithTheSoundForTheHuman) {
  lay_out(Layout{});
  make_views();
  gui->initGUI();  // seat 0 to move
  EXPECT_EQ(plays_of(19), 1);
  plat::Node* icon = gui->getSeatPanel(0)->child_by_tag(CNodeGUI::kTagIcon);
  plat::Node* ring = gui->getSeatPanel(0)->child_by_tag(CNodeGUI::kTagTurnRing);
  EXPECT_TRUE(ring->visible());
  EXPECT_TRUE(gui->getSeatPanel(0)->child_by_tag(CNodeGUI::kTagHighlight)->visible());
  // Yellow and white differ in the blue channel, so blue 0 marks the seat to move and 255 the
  // others.
  EXPECT_EQ(seat_label(0, CNodeGUI::kTagScore)->text_color().b, 0);  // yellow
  EXPECT_EQ(seat_label(1, CNodeGUI::kTagScore)->text_color().b, 255);
  // Half a second in, the icon's scale is sampled between two calls with no time passing. A
  // restarted animation would change the scale or play the sound again.
  harness->step(0.5);
  const float scale = icon->scale();
  gui->updateTurn();  // the same seat: nothing restarts
  EXPECT_EQ(plays_of(19), 1);
  EXPECT_FLOAT_EQ(icon->scale(), scale);
  harness->step(0.6);
  EXPECT_FALSE(ring->visible());  // the ring faded once and hid

  table_hand()->m_turnSeat = 1;
  gui->updateTurn();
  EXPECT_EQ(plays_of(19), 1);
  // The seat that loses the turn must get its icon back at full size with no action left running,
  // or it would go on pulsing beside the new seat's highlight.
  EXPECT_FLOAT_EQ(icon->scale(), 1.f);
  EXPECT_EQ(icon->running_action_count(), 0u);
  EXPECT_FALSE(gui->getSeatPanel(0)->child_by_tag(CNodeGUI::kTagHighlight)->visible());
  EXPECT_TRUE(gui->getSeatPanel(1)->child_by_tag(CNodeGUI::kTagHighlight)->visible());
  gui->offTurn();
  EXPECT_EQ(gui->getLastTurnSeat(), -1);
  EXPECT_FALSE(gui->getSeatPanel(1)->child_by_tag(CNodeGUI::kTagHighlight)->visible());
  gui->setMenuButton(true);
  EXPECT_FLOAT_EQ(gui->getMenuButton()->scale(), 0.9f);
  gui->setMenuButton(false);
  EXPECT_FLOAT_EQ(gui->getMenuButton()->scale(), 1.f);
}

// The big-game label has three forms. A multiplier above 1 wins over the countdown, so {4, 3}
// announces the 4배 hand in yellow; with multiplier 1 a countdown of 3 is shown in white; with
// neither, the text is a single space, not an empty string.
TEST_F(Panels, BarTextsAndTheBigGameCounter) {
  struct Case {
    int multiplier, countdown;
    std::string text;
    bool yellow;
  };
  const Case cases[] = {
      {1, 3, "3판만 치면 대박판", false},
      {4, 3, "이번 판은 4배 대박판", true},
      {1, 0, " ", false},
  };
  CGameManager* game = table_hand();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    lay_out(Layout{});
    game->m_level = 4;
    game->m_seedMoney = 2000;
    game->m_bigGameCountdown = c.countdown;
    AppManager::GetInstance()->data.big_game_multiplier = c.multiplier;
    make_views();
    EXPECT_EQ(bar->getLabel(CNodeBar::kTagBigGame)->text(), c.text);
    EXPECT_EQ(bar->getLabel(CNodeBar::kTagBigGame)->text_color().b, c.yellow ? 0 : 255);
  }
  // These checks read the bar left by the last case; level and seed money are the same in all
  // cases. Levels count from 0, so m_level 4 reads Lv.5, while the goal is looked up with the
  // stored 4.
  EXPECT_EQ(bar->getLabel(CNodeBar::kTagStake)->text(), "점당 " + RvUtil::SetDigitNumText(2000, 1, 2, true, 1));
  EXPECT_EQ(bar->getLabel(CNodeBar::kTagLevel)->text(), "Lv.5");
  EXPECT_EQ(bar->getLabel(CNodeBar::kTagLevelUp)->text(),
            "레벨업 조건: " + RvUtil::SetDigitNumText(int64_t(game->getGoalMoney(4)), 1, 2, true, 1) + " 이상 소지");
  // The largest level a save file can hold has its next number too, and its
  // goal is the last row's.
  game->m_level = std::numeric_limits<int32_t>::max();
  bar->update_bar();
  EXPECT_EQ(bar->getLabel(CNodeBar::kTagLevel)->text(), "Lv.2147483648");
  EXPECT_EQ(bar->getLabel(CNodeBar::kTagLevelUp)->text(),
            "레벨업 조건: " + RvUtil::SetDigitNumText(int64_t(level_table::goal_money(level_table::kLastLevel)), 1, 2,
                                                       true, 1) +
                " 이상 소지");
  game->m_level = 4;
  bar->update_bar();
  // The hand's computer level shows when it is not 0.
  struct Level { int code; bool shown; std::string text; };
  for (const Level& l : {Level{0, false, ""}, Level{12, true, "상대 보통"}, Level{24, true, "상대 어려움"}, Level{87, true, "상대 고수"}}) {
    game->m_aiLevel = l.code;
    bar->update_bar();
    EXPECT_EQ(bar->getLabel(CNodeBar::kTagAiLevel)->visible(), l.shown) << l.code;
    EXPECT_EQ(bar->getLabel(CNodeBar::kTagAiLevel)->text(), l.text) << l.code;
  }
  game->m_aiLevel = 0;
  // Hiding and showing goes through visibleBigGame() alone. Showing also rebuilds the text: the
  // new countdown of 2 appears without an update_bar() call. The countdown form is expected
  // because the last case left the multiplier at 1.
  bar->visibleBigGame(false);
  EXPECT_FALSE(bar->getLabel(CNodeBar::kTagBigGame)->visible());
  game->m_bigGameCountdown = 2;
  bar->visibleBigGame(true);
  EXPECT_TRUE(bar->getLabel(CNodeBar::kTagBigGame)->visible());
  EXPECT_EQ(bar->getLabel(CNodeBar::kTagBigGame)->text(), "2판만 치면 대박판");
}

// The bar drawn with the computer level of the hand: its mark sits between
// the stake and the big-game counter.
TEST_F(Panels, BarShowsTheComputerLevel) {
  // Comes before make_views(), so the views are built with the real assets already in use.
  use_offscreen_with_real_assets();
  lay_out(Layout{});
  table_hand()->m_aiLevel = 24;
  make_views();
  harness->step(0.1);
  EXPECT_TRUE(bar->getLabel(CNodeBar::kTagAiLevel)->visible());
  // Only the label's visibility and the writing of the picture are checked; the placement is for a
  // person to see in the image.
  EXPECT_TRUE(harness->screenshot(std::string(AMBRELL_TEST_OUTPUT_DIR) + "/bar_ai_level.png"));
  table_hand()->m_aiLevel = 0;
}

}  // namespace
}  // namespace viewtest

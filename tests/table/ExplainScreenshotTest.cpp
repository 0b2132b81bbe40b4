// What the table tells beside its cards, drawn offscreen with the generated
// assets: the pi captions of each seat and the sweeper's caption, the hand
// and pile counts, the hint's mark on a hand card and the hint inside a
// floor-choice popup. The pictures are written next to the test program for
// a person to look at; the checks sample the places the texts are put and
// the times they stay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "flow/TableHand.h"
#include "platform/backend/OffscreenBackend.h"
#include "rules/CGameManager.h"
#include "shell/AppManagerUi.h"
#include "table/CLayerPopGame.h"
#include "tests/table/PopupFixture.h"
#include "tests/table/ViewFixture.h"

namespace {

using plat::Point;

int distance(plat::Color a, plat::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
std::string output(const std::string& name) { return std::string(AMBRELL_TEST_OUTPUT_DIR) + "/" + name; }

class ExplainViews : public viewtest::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    surface = use_offscreen_with_real_assets();
    ASSERT_NE(surface, nullptr);
  }
  plat::Color at(Point p) const { return screentest::design_pixel(*surface, p.x, p.y); }
  void shot(const std::string& name) { ASSERT_TRUE(harness->screenshot(output("explain_" + name + ".png"))); }
  void show_mid_hand() {
    viewtest::lay_out_mid_hand();
    make_views();
    view->loadCard();
    gui->initGUI();
    bar->update_bar();
    harness->step(0.2);
  }
  // The caption plates on the card view (they are its only children drawn
  // at the caption depth).
  int captions() const {
    int n = 0;
    for (const plat::NodePtr& child : view->children())
      n += child->local_z_order() == CNodeCard::kZEffect + CNodeCard::kZEffectGroup;
    return n;
  }
  plat::backend::OffscreenBackend* surface = nullptr;
};

// A steal from both other seats with the sweep that caused it, and a steal
// of the computer seat from the player: each caption sits over its seat's pi
// pile, the sweeper's under the banner.
TEST_F(ExplainViews, PiCaptionsBesideEachLosingPileAndTheSweeper) {
  show_mid_hand();
  const Point spots[] = {CNodeCard::getPiCaptionPosition(1), CNodeCard::getPiCaptionPosition(2), {270, 420}};
  plat::Color before[3];
  for (int i = 0; i < 3; ++i) before[i] = at(spots[i]);
  view->caption_pi_taken(1, 0, 1, 0.0f);
  view->caption_pi_taken(2, 0, 2, 0.0f);
  view->effAni_Clean(0.0f);
  view->caption_swept(0, 0.0f);
  harness->step(0.5);
  shot("pi_captions_sweep");
  EXPECT_EQ(captions(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_GT(distance(at(spots[i]), before[i]), 60) << "caption " << i;

  harness->step(1.0);
  EXPECT_EQ(captions(), 0) << "the captions leave after their time";
  const Point own = CNodeCard::getPiCaptionPosition(0);
  const plat::Color bare = at(own);
  view->caption_pi_taken(0, 1, 1, 0.0f);
  view->caption_swept(1, 0.0f);
  harness->step(0.3);
  shot("pi_caption_seat0");
  EXPECT_GT(distance(at(own), bare), 60);
}

// A caption waits for the stolen card's motion (scaled by the game speed),
// then stays 1.2 s on the table's clock, at the slowest and the fastest
// speed alike.
TEST_F(ExplainViews, CaptionStaysItsTimeWhateverTheSpeed) {
  for (const int option : {0, 2}) {
    SCOPED_TRACE("speed option " + std::to_string(option));
    set_speed_option(option);
    show_mid_hand();
    const float factor = view->speedFactor();
    const float delay = 0.4f;  // nominal, as the flow passes it
    view->caption_pi_taken(2, 1, 1, delay);
    harness->step(delay / factor - 0.05);
    EXPECT_EQ(captions(), 1);
    harness->step(0.1 + CNodeCard::kCaptionSeconds - 0.15);
    EXPECT_EQ(captions(), 1) << "still there just before its time is up";
    harness->step(0.2);
    EXPECT_EQ(captions(), 0);
  }
}

TEST_F(ExplainViews, HandAndPileCountsAndTheHintOnAHandCard) {
  show_mid_hand();
  // Inside each badge's plate, left of its text.
  const Point seat1{445 - 26, 882}, seat2{173 - 26, 882}, pile{300 - 18, 512};
  gui->show_hand_count(1, 0, 0.0f);
  gui->show_hand_count(2, 0, 0.0f);
  view->show_pile_count(0, 0.0f);
  harness->frames(1);
  const plat::Color bare1 = at(seat1), bare2 = at(seat2), barePile = at(pile);
  gui->initGUI();
  view->loadCard();
  harness->frames(1);
  EXPECT_GT(distance(at(seat1), bare1), 60);
  EXPECT_GT(distance(at(seat2), bare2), 60);
  EXPECT_GT(distance(at(pile), barePile), 60);

  const int tag = table_hand()->playerOwnGetTag(0, 2);
  const Point card = CNodeCard::getOwnPosition(0, 2);
  const Point edge{card.x, card.y + 58};  // just above the card, under the frame's top bar
  const plat::Color unmarked = at(edge);
  view->mark_hint_card(tag);
  harness->step(0.2);
  shot("counts_and_hint_card");
  EXPECT_GT(distance(at(edge), unmarked), 60) << "the frame's top edge";
  view->clear_hint_mark();
  harness->frames(1);
  EXPECT_LT(distance(at(edge), unmarked), 10);
}

class ExplainPopup : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    use_offscreen_with_real_assets();
  }
};

// The floor-choice popup's hint button asks for the hint; the answer's card
// gets the frame. A question without a hint gets no button.
TEST_F(ExplainPopup, FloorChoiceHintButtonAndMark) {
  game().m_turnSeat = 0;
  ask(QUESTION_SELECT_CARD, {24, 25});
  game().m_question.answer = -1;
  run_owner();
  AppManagerUi::make_game_bg(owner, 0);
  CLayerPopGame* popup = open_ready_popup<CLayerPopGame>();
  ASSERT_NE(popup, nullptr);
  int asked = 0;
  popup->enable_hint([&asked] { ++asked; });
  harness->frames(1);
  const Point button{CLayerPopGame::kBackgroundLeft + CLayerPopGame::kHintX,
                     CLayerPopGame::kBackgroundBottom + CLayerPopGame::kHintY};
  harness->touch(button.x, button.y);
  harness->frames(1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(game().m_question.answer, -1) << "the hint button answers nothing";
  EXPECT_FALSE(popup_gone());

  const Point right_card_edge = popuptest::centre_of(popup->buttons().menu[1]);
  plat::Color before;
  ASSERT_TRUE(harness->pixel(right_card_edge.x + 53, right_card_edge.y, before));
  popup->show_hint(1);
  harness->step(0.3);
  ASSERT_TRUE(harness->screenshot(output("explain_hint_floor_choice.png")));
  plat::Color after;
  ASSERT_TRUE(harness->pixel(right_card_edge.x + 53, right_card_edge.y, after));
  EXPECT_GT(distance(after, before), 60) << "the frame right of the hinted card";
}

// The go/stop popup's mark frames the stop button and leaves the amounts
// above it as they are.
TEST_F(ExplainPopup, GoStopHintFramesTheButton) {
  game().m_turnSeat = 0;
  game().m_scoreInfo[0].loser_seat = 1;
  game().m_scoreInfo[0].money_owed = 300;
  game().m_scoreInfo[1].loser_seat = 2;
  game().m_scoreInfo[1].money_owed = 150;
  ask(QUESTION_GO_STOP, {1});
  run_owner();
  AppManagerUi::make_game_bg(owner, 0);
  CLayerPopGame* popup = open_ready_popup<CLayerPopGame>();
  ASSERT_NE(popup, nullptr);
  popup->enable_hint([] {});
  harness->frames(1);
  // Just above the middle of each button, where the frame's top bar runs.
  const auto above = [popup](int i) {
    const plat::Sprite* button = popup->buttons().menu[i].sprite;
    return Point{CLayerPopGame::kBackgroundLeft + button->position().x,
                 CLayerPopGame::kBackgroundBottom + button->position().y + button->content_size().height / 2 + 6};
  };
  plat::Color row_before, stop_before;
  ASSERT_TRUE(harness->pixel(300, CLayerPopGame::kBackgroundBottom + 128, row_before));
  ASSERT_TRUE(harness->pixel(above(1).x, above(1).y, stop_before));
  popup->show_hint(1);
  harness->step(0.3);
  ASSERT_TRUE(harness->screenshot(output("explain_hint_go_stop.png")));
  plat::Color row_after, stop_after, go_after;
  ASSERT_TRUE(harness->pixel(300, CLayerPopGame::kBackgroundBottom + 128, row_after));
  EXPECT_EQ(distance(row_after, row_before), 0) << "the amount rows stay as they were";
  ASSERT_TRUE(harness->pixel(above(1).x, above(1).y, stop_after));
  ASSERT_TRUE(harness->pixel(above(0).x, above(0).y, go_after));
  EXPECT_GT(distance(stop_after, stop_before), 60) << "the frame over stop";
  EXPECT_LT(distance(go_after, stop_before), 10) << "none over go";
}

TEST_F(ExplainPopup, NoHintButtonForAPresident) {
  game().m_turnSeat = 0;
  ask(QUESTION_PRESIDENT, {1});
  CLayerPopGame* popup = open_ready_popup<CLayerPopGame>();
  ASSERT_NE(popup, nullptr);
  int asked = 0;
  popup->enable_hint([&asked] { ++asked; });
  harness->touch(CLayerPopGame::kBackgroundLeft + CLayerPopGame::kHintX,
                 CLayerPopGame::kBackgroundBottom + CLayerPopGame::kHintY);
  harness->frames(1);
  EXPECT_EQ(asked, 0);
}

}  // namespace

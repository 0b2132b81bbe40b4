// The table's views drawn offscreen with the generated assets at the moments
// a player sees most: the ready scatter, the deal, the human's turn with
// every hand mark, a held floor slot, a bomb, captures with a steal, the
// bursts, banners, alert marks and text effects. The pictures are written
// next to the test program for a person to look at; the checks sample places
// whose colour follows from the layout, not from the artwork: a spot that
// shows the bare table before and something else once the view drew there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "flow/TableHand.h"
#include "platform/backend/OffscreenBackend.h"
#include "rules/CGameManager.h"
#include "table/CCardSprite.h"
#include "tests/table/ViewFixture.h"

namespace viewtest {
namespace {

using plat::Point;

class ViewScreens : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    set_speed_option(0);  // factor 2: the times below are chosen for it
    surface = use_offscreen_with_real_assets();
    ASSERT_NE(surface, nullptr);
  }
  plat::Color at(Point p) const {
    return screentest::design_pixel(*surface, p.x, p.y);
  }
  static int distance(plat::Color a, plat::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  void shot(const std::string& name) {
    ASSERT_TRUE(harness->screenshot(std::string(AMBRELL_TEST_OUTPUT_DIR) + "/views_" + name + ".png"));
  }
  // The bare table at these spots, drawn before anything moves there.
  void remember_bare(std::initializer_list<Point> spots) {
    harness->frames(1);
    bare.clear();
    for (Point p : spots) bare.push_back({p, at(p)});
  }
  // Every remembered spot now shows something other than the bare table.
  void expect_covered(const char* what) {
    for (const auto& [p, colour] : bare)
      EXPECT_GT(distance(at(p), colour), 40) << what << " at (" << p.x << ", " << p.y << ")";
  }
  // At least `wanted` of the remembered spots do.
  void expect_some_covered(const char* what, int wanted) {
    int n = 0;
    for (const auto& [p, colour] : bare) n += distance(at(p), colour) > 40;
    EXPECT_GE(n, wanted) << what;
  }

  void show_mid_hand() {
    make_views();
    view->loadCard();
    gui->initGUI();
    bar->update_bar();
  }
  void mark_human_hand() {
    view->set_sprite_card_match(1, 0);
    view->set_sprite_card_match(21, 1);
    view->set_sprite_card_match(37, 2);
    view->set_sprite_card_mark_bomb(13, 4);
    view->set_sprite_card_mark_bomb(33, -1);
    view->set_sprite_card_match_nothing(30);
  }

  // Takes the effects off the view at once, so that the next shot shows
  // only its own (the tests of the effects check that they leave by themselves).
  void clear_effects() {
    std::vector<plat::Node*> effects;
    for (const plat::NodePtr& child : view->children()) {
      const int tag = child->tag();
      if (tag != CNodeCard::kTagContainer && (tag < 1000 || tag > 1003)) effects.push_back(child.get());
    }
    for (plat::Node* effect : effects) view->remove_child(effect, true);
  }

  plat::backend::OffscreenBackend* surface = nullptr;
  std::vector<std::pair<Point, plat::Color>> bare;
};

TEST_F(ViewScreens, ReadyScatterAndTheDeal) {
  lay_out(Layout{});
  make_views();
  remember_bare({{160, 460}, {380, 740}});
  view->setReadyCard_Ani();
  harness->step(0.25);
  shot("ready_scatter");
  // The scatter spreads the pile over its box: its corners get cards.
  int covered = 0;
  for (Point p : {Point{175, 480}, Point{365, 480}, Point{175, 720}, Point{365, 720}})
    covered += distance(at(p), bare[0].second) > 40;
  EXPECT_GE(covered, 3);
  harness->step(1.2);

  // The deal: floor cards turning over, hand cards on their way.
  remember_bare({CNodeCard::getBadakPosition(0, 0), CNodeCard::getOwnPosition(0, 0)});
  for (int i = 0; i < 3; ++i) view->actionMoveCardBackToBadakAtDeal(0.2f * float(i + 1), 50 - i, i, 0);
  for (int i = 0; i < 4; ++i) view->actionMoveCardBackToPlayer(0.2f * float(i + 1), 0, 47 - i, i);
  for (int i = 0; i < 4; ++i) view->actionMoveCardBackToPlayer(0.2f * float(i + 1), 1, 43 - i, i);
  harness->step(0.3);
  shot("deal_in_progress");
  harness->step(1.5);
  shot("deal_done");
  expect_covered("dealt cards");
}

TEST_F(ViewScreens, HumansTurnWithEveryHandMarkAndAHeldSlot) {
  lay_out_mid_hand();
  make_views();
  remember_bare({CNodeCard::getOwnPosition(0, 6), CNodeCard::getBadakPosition(8, 0), {440, 312}, {514, 908}});
  view->loadCard();
  gui->initGUI();
  mark_human_hand();
  harness->step(0.4);
  shot("human_turn_marks");
  expect_covered("hand, floor and marks");
  // The dimmed card is darker than an unmarked one of the same kind of face.
  const plat::Color dimmed = at(CNodeCard::getOwnPosition(0, 5));
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 600);

  remember_bare({{182 + 22 * 2, 552 - 22 * 2 - 30}});
  view->setViewBadakCard(true, 8);
  harness->frames(1);
  shot("held_floor_slot");
  expect_covered("the spread third card");
  view->setViewBadakCard(false, 8);

  view->setViewOwnCard(true);
  harness->step(0.3);
  shot("compact_hand");
}

TEST_F(ViewScreens, BombInFlightAndItsBlast) {
  Layout layout;
  layout.floor = {{0}, {20}, {36}, {}, {12}};
  layout.hands[0] = {13, 14, 15, 1, 21, 37, 30};
  layout.hands[1] = {16, 17, 18, 19, 22, 23, 27};
  layout.hands[2] = {29, 31, 34, 35, 38, 39, 42};
  lay_out(layout);
  make_views();
  view->loadCard();
  gui->initGUI();
  float length = 0, delay = 0;
  for (int order = 0; order < 3; ++order) {
    length = view->actionMoveCardPlayerToBadak(delay, 0, 13 + order, 4, order + 1, order, order == 2);
    if (order > 0) view->make_card_bomb(0, order, 51 + order - 1);
    delay += 0.15f;
  }
  const float blast_at = length + delay;
  view->effAni_Bomb(4, blast_at);
  remember_bare({{298, 567}});
  harness->step(0.32);  // the three cards hover side by side
  shot("bomb_in_flight");
  harness->step(blast_at / 2 - 0.32 + 0.3);
  shot("bomb_blast");
  expect_covered("the blast over the table's middle");
  harness->step(1.0);
  shot("bomb_done");
}

TEST_F(ViewScreens, CapturesWithASteal) {
  lay_out_mid_hand();
  show_mid_hand();
  CGameManager* game = table_hand();
  // Seat 0 takes slot 0 and slot 1 with its pi; seat 1 gives up pi 10.
  const Point stolen_from = card(10)->position();
  game->m_player[1].gain_pi[0].tag = -1;
  int d = 0;
  for (int tag : {0, 20}) {
    const int index = game->playerGainSetTag(0, tag, tag, game->getGainClass(tag));
    view->actionMoveCardToPlayerGet(0.1f * float(d++), 0, tag, game->getGainClass(tag), index, false);
  }
  const int index = game->playerGainSetTag(0, 10, 10, CARD_PI);
  view->actionMoveCardToPlayerGet(0.1f, 0, 10, CARD_PI, index, true);
  remember_bare({{stolen_from.x, stolen_from.y - 50}});
  harness->step(0.1);
  shot("captures_with_steal");
  harness->step(0.5);
  shot("captures_done");
  EXPECT_TRUE(near(card(10)->position(), CNodeCard::getGainPosition(0, CARD_PI, index)));
}

TEST_F(ViewScreens, BurstsBannersAndTexts) {
  lay_out_mid_hand();
  show_mid_hand();
  harness->step(0.5);

  view->effAni_Kiss(1, 1, 0);
  view->effAni_Puk(5, 1, PLAY_RESULT_PUK, 0);
  view->effAni_Hit(182, 418, 0);
  view->effAni_Hit_Big(358, 418, 0);
  view->effAni_Hit_Empty(472, 552, 0);
  view->effAni_Hit_Empty(182, 552, 0);
  view->effAni_CardBlank(0, {420, 834});
  harness->step(0.1);  // the flashes last 0.15 s at factor 2
  shot("event_bursts");
  clear_effects();

  remember_bare({{240, 600}, {255, 580}, {270, 560}, {285, 540}, {300, 520}, {270, 470}, {250, 500}});
  view->effAni_Clean(0);
  harness->step(0.5);
  shot("sweep_banner");
  expect_some_covered("the sweep banner in the middle", 3);
  clear_effects();

  view->effAni_Kwang(4, 0);
  harness->step(0.3);
  shot("kwang_effect");
  clear_effects();
  view->effAni_Kwang(2, 0);
  harness->step(0.3);
  shot("rain_kwang_effect");
  clear_effects();

  view->effAni_Dan(0, 0);
  harness->step(0.5);
  shot("ribbon_banner");
  clear_effects();
  view->effAni_Godori(0);
  harness->step(0.5);
  shot("godori_banner");
  clear_effects();

  // Alert marks: two sets one card short, a broken one, the banner of a
  // third coming in, whose mark stays.
  view->makeAlertMark(0, 0, true);
  view->makeAlertMark(0, 3, true);
  view->makeAlertMark(2, 2, true);
  view->resultAlertMark(false, false, 2);
  table_hand()->m_turnSeat = 0;
  view->effAni_Dan_Alert(1, 0);
  harness->step(0.4);
  shot("alert_marks_and_banner");
  harness->step(1.1);
  shot("alert_marks_after");
  // Seat 0's hongdan and godori marks, and the cheongdan mark the banner left.
  for (int tag : {1000, 1001, 1003}) EXPECT_NE(view->child_by_tag(tag), nullptr) << tag;

  view->effAni_Go(2, 0);
  harness->step(0.4);
  shot("go_effect");
  clear_effects();
  view->effAni_Stop(0);
  harness->step(0.4);
  shot("stop_effect");
  clear_effects();
  view->effAni_shake(12, 13, 14, 0);
  harness->step(0.2);
  shot("shake_panel");
  clear_effects();
  view->effAni_LvUp();
  harness->step(0.4);
  shot("level_up_effect");
  clear_effects();
  view->effAni_BigGame();
  harness->step(0.4);
  shot("big_game_effect");
  clear_effects();
  view->effAni_Nagari(0);
  harness->step(0.4);
  shot("nagari_effect");
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// A card resting on its shadow is drawn as one copy of its cell over the
// shadow; what reaches the screen must be what the two copies give.
TEST_F(ViewScreens, RestingCardsLookTheSameInOneCopy) {
  Layout layout;
  layout.floor = {{0}, {41}};
  layout.hands[0] = {4};
  layout.hands[1] = {12};
  lay_out(layout);
  make_views();
  view->loadCard();
  // Faces on the floor and in the human's hand (with its corner marks), a
  // back in seat 1's hand and on top of the pile.
  view->set_sprite_card_match(4, 2);
  for (int tag : {0, 41, 4, 12, 50}) {
    SCOPED_TRACE("tag " + std::to_string(tag));
    auto* node = dynamic_cast<CCardSprite*>(card(tag));
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->restsOnShadow());
    harness->frames(1);
    const plat::Rect box = node->bounding_box();
    std::vector<plat::Color> one_copy;
    for (float y = box.y - 2; y <= box.y + box.height + 2; y += 3)
      for (float x = box.x - 2; x <= box.x + box.width + 2; x += 3) one_copy.push_back(at({x, y}));
    // A tint one step off white takes the ordinary two-copy path.
    picture(tag)->set_color(plat::Color{255, 255, 254, 255});
    ASSERT_FALSE(node->restsOnShadow());
    harness->frames(1);
    int worst = 0;
    std::size_t i = 0;
    for (float y = box.y - 2; y <= box.y + box.height + 2; y += 3)
      for (float x = box.x - 2; x <= box.x + box.width + 2; x += 3) worst = std::max(worst, distance(at({x, y}), one_copy[i++]));
    EXPECT_LE(worst, 4);
    picture(tag)->set_color(plat::Color{255, 255, 255, 255});
  }
  // A moving mark keeps the one copy; lifted or dimmed cards are drawn part
  // by part.
  auto* hand = dynamic_cast<CCardSprite*>(card(4));
  view->set_sprite_card_init(4);
  view->set_sprite_card_match(4, 0);
  EXPECT_TRUE(hand->restsOnShadow());
  view->set_sprite_card_init(4);
  view->set_sprite_card_match_nothing(4);
  EXPECT_FALSE(hand->restsOnShadow());
  view->set_sprite_card_init(4);
  view->actionMoveCardPlayerToBadak(0, 0, 4, 2, 0, 0, false);
  harness->step(0.1);
  EXPECT_FALSE(hand->restsOnShadow());
  harness->step(1.0);
  EXPECT_TRUE(hand->restsOnShadow());
}

}  // namespace
}  // namespace viewtest

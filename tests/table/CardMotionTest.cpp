// The card view's timed motions: where the cards are when, how long each
// motion says it lasts, and how the game-speed factor shortens it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow/TableHand.h"
#include "rules/CGameManager.h"
#include "table/TableCells.h"
#include "tests/table/ViewFixture.h"

namespace viewtest {
namespace {

using plat::Point;

// Each test sets up card places, builds the views, starts motions by direct calls on the view and
// then advances the harness clock to look at where cards ended. Lengths passed in and returned are
// nominal seconds, so a step at game speed divides them by the factor and usually adds about a
// frame of slack. Where a capture matters, the game state is changed before the view is told,
// because the motion needs the pile index that change returns.
class CardMotion : public ViewTest {};

struct SpeedCase {
  int option;
  float factor;
};
// The speed option selects the divisor: option 0 plays twice as fast as nominal, option 2 four
// times.
const SpeedCase kSpeeds[] = {{0, 2.f}, {1, 3.f}, {2, 4.f}};

TEST_F(CardMotion, PlayedCardHoversThenLandsInItsScaledLength) {
  for (const SpeedCase& speed : kSpeeds) {
    SCOPED_TRACE("factor " + std::to_string(speed.factor));
    set_speed_option(speed.option);
    Layout layout;
    layout.hands[0] = {4};
    lay_out(layout);
    make_views();
    view->loadCard();
    ASSERT_FLOAT_EQ(view->speedFactor(), speed.factor);
    const float length = view->actionMoveCardPlayerToBadak(0, 0, 4, 0, 0, 0, false);
    // The length stays nominal at every speed. At factor 2 the card really needs 0.45 s, and the
    // two steps below add up to 0.25 + 0.22 = 0.47 s.
    EXPECT_FLOAT_EQ(length, 0.9f);
    harness->step(0.4 / speed.factor + 0.1 / speed.factor);  // inside the hold
    EXPECT_TRUE(near(card(4)->position(), {62, 567}, 0.5f));
    EXPECT_NEAR(card(4)->scale(), 1.2f, 0.01f);
    harness->step(0.4 / speed.factor + 0.02);
    EXPECT_TRUE(near(card(4)->position(), {68, 686}));
    EXPECT_FLOAT_EQ(card(4)->scale(), 0.6f);
    EXPECT_GE(card(4)->local_z_order(), 5000);
  }
}

TEST_F(CardMotion, LengthsOfTheMotionsThatReturnThem) {
  Layout layout;
  layout.hands[0] = {4};
  layout.hands[1] = {12};
  lay_out(layout);
  make_views();
  view->loadCard();
  struct Case {
    const char* what;
    float got, want;
  };
  // A returned length includes the delay given as first argument: 0.5 + 1.2 = 1.7 for slot 2, and
  // 0 + 1.2 for slot 11. For a missing card the result is 0, without even the delay, so a caller
  // adding up lengths gains nothing from it. The motions start while this array is being filled,
  // and no time passes between them.
  const Case cases[] = {
      {"a computer seat's card holds 0.5", view->actionMoveCardPlayerToBadak(0.3f, 1, 12, 4, 1, 0, true), 1.4f},
      {"turned up onto slot 2", view->actionMoveCardBackToBadak(0.5f, 50, 2, 0, false), 1.7f},
      {"turned up onto slot 11", view->actionMoveCardBackToBadak(0, 49, 11, 3, true), 1.2f},
      {"no such card", view->actionMoveCardBackToBadak(0.5f, 999, 2, 0, false), 0.f},
      {"the opening scatter", view->setReadyCard_Ani(), 1.2f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
}

TEST_F(CardMotion, PlayedBombDummyShowsAtTheFrontAndLeavesHalfASecondLater) {
  set_speed_option(0);
  Layout layout;
  layout.hands[0] = {4};
  lay_out(layout);
  make_views();
  view->loadCard();
  const int tag = 51;
  view->make_card_bomb(0, 3, tag);
  ASSERT_NE(card(tag), nullptr);
  // A dummy's z order is its tag plus 5000, which puts it in the range a played card reaches after
  // landing.
  EXPECT_EQ(card(tag)->local_z_order(), 51 + 5000);
  EXPECT_TRUE(near(card(tag)->position(), CNodeCard::getOwnPosition(0, 3)));
  view->actionMoveCardPlayerByBomb(0, 0, tag);
  harness->step(0.25 + 1.0 / 60);
  // The dummy must still exist here, about 0.27 s in. The next step brings the total to about 0.52
  // s, by which time it has removed itself and the lookup gives null.
  ASSERT_NE(card(tag), nullptr);
  EXPECT_TRUE(near(card(tag)->position(), {270, 354}));
  harness->step(0.25);
  EXPECT_EQ(card(tag), nullptr);
}

TEST_F(CardMotion, DealtCardsFlipForTheHumanOnly) {
  set_speed_option(2);
  lay_out(Layout{});
  make_views();
  view->actionMoveCardBackToPlayer(0, 0, 50, 2);
  view->actionMoveCardBackToPlayer(0, 1, 49, 2);
  view->actionMoveCardBackToBadakAtDeal(0.2f, 48, 5, 0);
  // The delayed floor card fits as well, since its 0.2 delay counts within the same nominal 0.8.
  harness->step(0.2);  // 0.8 nominal: every motion is over
  EXPECT_TRUE(near(card(50)->position(), CNodeCard::getOwnPosition(0, 2)));
  EXPECT_FLOAT_EQ(card(50)->scale(), 0.78f);
  EXPECT_TRUE(same_rect(picture(50)->texture_rect(), cells::bonusFace(50)));
  EXPECT_TRUE(near(card(49)->position(), CNodeCard::getOwnPosition(1, 2)));
  EXPECT_FLOAT_EQ(card(49)->scale(), 0.36f);
  EXPECT_TRUE(same_rect(picture(49)->texture_rect(), cells::kCardBack));
  EXPECT_TRUE(near(card(48)->position(), CNodeCard::getBadakPosition(5, 0)));
  EXPECT_TRUE(same_rect(picture(48)->texture_rect(), cells::bonusFace(48)));
  // The flip ends flat and the shadow is back under the card.
  for (int tag : {50, 48}) {
    // Any whole number of turns passes, because only the final facing matters.
    EXPECT_FLOAT_EQ(std::fmod(card(tag)->turn(), 360.f), 0.f);
    EXPECT_TRUE(near(card(tag)->child_by_tag(CNodeCard::kTagShadow)->position(), {0, 0}, 0.01f));
    EXPECT_TRUE(near(picture(tag)->position(), {0, 0}, 0.01f));
  }
}

TEST_F(CardMotion, StolenPiBurstsWhereItLayAndItsBadgeCountsOnArrival) {
  set_speed_option(0);
  Layout layout;
  layout.captured[0] = {2};
  layout.captured[1] = {6, 7};
  layout.seat_to_move = 0;
  lay_out(layout);
  make_views();
  view->loadCard();
  // The core moves pi 7 from seat 1 to seat 0; the view follows.
  CGameManager* game = table_hand();
  // A tag of -1 marks a pile entry as empty. Without this the game state would hold pi 7 for both
  // seats.
  game->m_player[1].gain_pi[1].tag = -1;
  // Seat 0 already has pi 2 at entry 0, so the stolen card lands at entry 1 and the badge ends at
  // 2.
  const int index = game->playerGainSetTag(0, 7, 7, CARD_PI);
  ASSERT_EQ(index, 1);
  // Read before the motion starts, since the burst belongs at the old place and the card is about
  // to leave it.
  const Point before = card(7)->position();
  const std::size_t children = view_children();
  view->actionMoveCardToPlayerGet(0.2f, 0, 7, CARD_PI, index, true);
  ASSERT_EQ(view_children(), children + 1);
  // The newest child is the burst. This is a plain pointer into the view's list, so it must not be
  // used after the step in which the burst removes itself.
  plat::Node* burst = view->children()[view_children() - 1].get();
  EXPECT_TRUE(near(burst->position(), before));
  EXPECT_FALSE(burst->visible());
  // The 0.2 delay is 0.1 s at factor 2. Two more frames carry the clock past it, and only then
  // does the burst show.
  harness->step(0.1 + 2.0 / 60);
  EXPECT_TRUE(burst->visible());
  harness->step(0.4);
  EXPECT_TRUE(near(card(7)->position(), CNodeCard::getGainPosition(0, CARD_PI, 1)));
  EXPECT_FLOAT_EQ(card(7)->scale(), 0.58f);
  auto* badge = view->cardContainer()->child_by_tag(500 + CARD_PI);
  EXPECT_TRUE(badge->visible());
  EXPECT_EQ(dynamic_cast<plat::Label*>(badge->child_by_tag(CNodeCard::kTagBadgeLabel))->text(), "2");
  EXPECT_EQ(view_children(), children);  // the burst removed itself
}

TEST_F(CardMotion, BonusCardFromTheHandShowsAtTheFrontThenGoesToThePiPile) {
  set_speed_option(0);
  Layout layout;
  layout.hands[1] = {48, 12};
  layout.seat_to_move = 1;
  lay_out(layout);
  make_views();
  view->loadCard();
  CGameManager* game = table_hand();
  game->playerOwnRemoveTag(1, 0);
  const int index = game->playerGainSetTag(1, 48, 48, CARD_PI);
  const float end = view->actionMoveCardToPlayerGetOwn(0.1f, 1, 48, index);
  // Delay 0.1, then 1.0 until the card leaves the front spot, then 0.35 to the pile: 1.45 nominal,
  // or 0.725 s at factor 2.
  EXPECT_FLOAT_EQ(end, 0.1f + 1.0f + 0.35f);
  harness->step((0.1 + 0.5) / 2 + 0.02);  // the front spot, turned face up, at full size
  EXPECT_TRUE(near(card(48)->position(), {270, 728}));
  EXPECT_FLOAT_EQ(card(48)->scale(), 1.0f);
  EXPECT_TRUE(same_rect(picture(48)->texture_rect(), cells::bonusFace(48)));
  // Subtracts the 0.3 s already stepped; both slacks of 0.02 leave the clock 0.04 s past the end.
  harness->step((1.1 + 0.35) / 2 - 0.3 + 0.02);
  EXPECT_TRUE(near(card(48)->position(), CNodeCard::getGainPosition(1, CARD_PI, index)));
  EXPECT_FLOAT_EQ(card(48)->scale(), 0.44f);
  // Badge tags are 500 plus four per seat plus the card class, hence the extra 4 for seat 1.
  auto* badge = view->cardContainer()->child_by_tag(500 + 4 + CARD_PI);
  EXPECT_TRUE(badge->visible());
  EXPECT_EQ(dynamic_cast<plat::Label*>(badge->child_by_tag(CNodeCard::kTagBadgeLabel))->text(), "2");  // a double pi
}

TEST_F(CardMotion, ScatterStaysInsideItsBoxAndGathersInRealTime) {
  set_speed_option(2);  // the scatter ignores the game speed
  make_views();
  int ended = 0;
  double ended_at = -1;
  view->setOnEndReadyCard([&] {
    ++ended;
    ended_at = scene_time();
  });
  // Restarts the scene clock so that the end time is measured from the scatter's start, not from
  // the building of the views.
  scene_start = director().time();
  view->setReadyCard_Ani();
  for (int pass = 0; pass < 3; ++pass) {
    harness->step(0.3);
    for (int tag = 0; tag < kCardPictures; ++tag) {
      const Point p = card(tag)->position();
      EXPECT_GE(p.x, 150);
      EXPECT_LE(p.x, 389);
      EXPECT_GE(p.y, 450);
      EXPECT_LE(p.y, 749);
    }
  }
  // The counter goes up once per card per throw, so three throws have happened by 0.9 s.
  EXPECT_EQ(view->scatterCounter(), 3 * kCardPictures);
  harness->step(0.35);
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(ended_at, 1.2, 2.0 / 60);
  for (int tag = 0; tag < kCardPictures; ++tag) {
    EXPECT_TRUE(near(card(tag)->position(), CNodeCard::getPilePosition(tag)));
    EXPECT_FLOAT_EQ(std::fmod(card(tag)->rotation() + 360.f, 360.f), 0.f);
  }
}

TEST_F(CardMotion, FloorMergeAndTidyEndOnTheFloorPlaces) {
  set_speed_option(1);
  Layout layout;
  layout.floor = {{0}, {1}};
  lay_out(layout);
  make_views();
  view->loadCard();
  const int z = view->zCounter();
  view->set_sprite_badak_arrange(0.3f, 0.3f, 1, 0, 1);
  // The moved card takes the counter's value from before the call, which is why it is saved first.
  EXPECT_EQ(card(1)->local_z_order(), z);
  harness->step(0.6 / 3 + 0.02);
  EXPECT_TRUE(near(card(1)->position(), CNodeCard::getBadakPosition(0, 1)));
  // A wrong scale is set on purpose, to show that the tidy restores 0.6 at once, before any time
  // passes.
  card(0)->set_scale(1.1f);
  view->set_sprite_badak_arrange_result(0, 3, 0);
  EXPECT_FLOAT_EQ(card(0)->scale(), 0.6f);
  harness->step(0.1 + 0.02);  // plain: the speed does not shorten it
  EXPECT_TRUE(near(card(0)->position(), CNodeCard::getBadakPosition(3, 0)));
}

TEST_F(CardMotion, ResortedHumanCardGoesToTheCompactRowWhileCompacted) {
  Layout layout;
  layout.hands[0] = {8, 4};
  lay_out(layout);
  make_views();
  view->loadCard();
  view->setViewOwnCard(true);
  harness->step(0.2);
  view->set_sprite_player_arrange(0, 0, 4, 0);
  harness->step(0.2);
  EXPECT_TRUE(near(card(4)->position(), CNodeCard::getCompactOwnPosition(0)));
  // The compact row has its own scale, 0.57 in place of the 0.78 of a card dealt to the open hand.
  EXPECT_FLOAT_EQ(card(4)->scale(), 0.57f);
}

}  // namespace
}  // namespace viewtest

// The card view's places and the operations that lay cards out at once:
// the restore of a laid-out hand, count badges, floor-slot spreading, hand
// compaction, the marks on the human's cards and the alert marks.
#include <gtest/gtest.h>

#include <string>

#include "flow/TableHand.h"
#include "rules/CGameManager.h"
#include "table/HandColumns.h"
#include "table/TableCells.h"
#include "tests/table/ViewFixture.h"

namespace viewtest {
namespace {

using plat::Point;

// Checks where the card view puts its nodes, first through the static place functions and then on
// a built view. The fixture tests fill the core's table with lay_out, build the nodes with
// make_views and, where cards have to leave the pile, call loadCard to place them from the core's
// hands, floor and captured piles. Nodes are then found by tag and compared by position, scale,
// draw order and texture cell: a card has its own tag, count badges start at 500 and alert marks
// at 1000.
TEST(CardPlaces, EdgesOfTheLayoutTables) {
  struct Case {
    const char* what;
    Point got, want;
  };
  // Seat 0's pi start at x 396, so entry 2 stands at 396 + 2 * 12 = 420, while entry 10 is back at
  // 396 with y 84 less. A badge follows the last card of its pile: three pi end with entry 2 at
  // (420, 246), and the badge lies 16 to the right and 30 below, at (436, 216). In a bomb the
  // third card hovers 118 beyond the second, to the right over slot 0 (180 to 298) and to the left
  // over slot 4 (183 to 65).
  const Case cases[] = {
      {"seat 0 pi entry 10 opens the second row", CNodeCard::getGainPosition(0, CARD_PI, 10), {396, 162}},
      {"seat 0 pi entries step 12", CNodeCard::getGainPosition(0, CARD_PI, 2), {420, 246}},
      {"seat 0 ten entries step 16", CNodeCard::getGainPosition(0, CARD_TEN, 4), {196, 246}},
      {"seat 1 kwang entry 3 opens the second row", CNodeCard::getGainPosition(1, CARD_KWANG, 3), {296, 822}},
      {"seat 2 pi entry 7", CNodeCard::getGainPosition(2, CARD_PI, 7), {232, 822}},
      {"floor slot 5 position 2", CNodeCard::getBadakPosition(5, 2), {488, 670}},
      {"a slot below 0 is slot 0", CNodeCard::getBadakPosition(-3, 0), {68, 686}},
      {"a slot above 11 is slot 11", CNodeCard::getBadakPosition(14, 1), {480, 544}},
      {"badge of three seat-0 pi", CNodeCard::getCardNumPostion(0, CARD_PI, 3), {436, 216}},
      {"badge of five seat-2 tens", CNodeCard::getCardNumPostion(2, CARD_TEN, 5), {94, 802}},
      {"human hand column 6", CNodeCard::getOwnPosition(0, 6), {498, 94}},
      {"seat 1 hand column 2", CNodeCard::getOwnPosition(1, 2), {368, 946}},
      {"compact hand column 3", CNodeCard::getCompactOwnPosition(3), {189, 74}},
      {"pile top card", CNodeCard::getPilePosition(50), {270, 646}},
      {"front spot of seat 2", CNodeCard::getFrontPosition(2), {270, 728}},
      {"godori mark of seat 1", CNodeCard::getAlertPosition(1, JOKBO_GODORI), {360, 860}},
      {"hover of a human card over empty slot 0", CNodeCard::getHoverPoint({42, 94}, {68, 686}, 0), {62, 567}},
      {"second card of a bomb hovers 118 right", CNodeCard::getHoverPoint({42, 94}, {68, 686}, 1), {180, 567}},
      {"third card of a bomb hovers 236 right", CNodeCard::getHoverPoint({42, 94}, {68, 686}, 2), {298, 567}},
      {"hover from the right and above", CNodeCard::getHoverPoint({368.7f, 946}, {182, 552}, 0), {220, 631}},
      {"towards slot 4 a bomb lines up to the left", CNodeCard::getHoverPoint({42, 94}, {366, 678}, 1), {183, 561}},
      {"and its third card too", CNodeCard::getHoverPoint({42, 94}, {366, 678}, 2), {65, 561}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(near(c.got, c.want)) << c.what << ": got (" << c.got.x << ", " << c.got.y << ")";
  }
}

// The card view lays the human's hand out by the same columns the scene's
// touch reads: a touch anywhere across a card's column finds that card.
TEST(CardPlaces, ATouchAcrossAHumanCardFindsItsColumn) {
  for (int column = 0; column < CGamePlayer::kOwnCards; ++column) {
    const Point middle = CNodeCard::getOwnPosition(0, column);
    EXPECT_FLOAT_EQ(middle.y, kHandCardY);
    // Probes the middle and one unit inside each edge. The edge itself is left out, since there a
    // point borders on the neighbouring column.
    for (float dx : {1.f - kHandColumnWidth / 2.f, 0.f, kHandColumnWidth / 2.f - 1.f})
      EXPECT_EQ(handColumnAt(static_cast<int>(middle.x + dx)), column) << "column " << column << ", dx " << dx;
  }
}

// Adds nothing to ViewTest; the name groups the tests below into a suite of their own.
class CardLayout : public ViewTest {};

// Without loadCard the view shows the whole deck on the pile, whatever the core holds. Each card's
// draw order equals its tag, so a higher tag lies over a lower one.
TEST_F(CardLayout, ResetStacksTheDeckFaceDownOnThePile) {
  make_views();
  EXPECT_EQ(view->zCounter(), 251);
  EXPECT_TRUE(view->cardContainer()->visible());
  for (int tag = 0; tag < kCardPictures; ++tag) {
    ASSERT_NE(card(tag), nullptr);
    EXPECT_TRUE(near(card(tag)->position(), CNodeCard::getPilePosition(tag)));
    EXPECT_EQ(card(tag)->local_z_order(), tag);
    EXPECT_FLOAT_EQ(card(tag)->scale(), 0.6f);
    EXPECT_TRUE(same_rect(picture(tag)->texture_rect(), cells::kCardBack));
    EXPECT_EQ(card(tag)->child_by_tag(CNodeCard::kTagShadow)->opacity(), 150);
  }
  // Twelve badges, four for each of three seats: the tag is 500 + 4 * seat + card type. They exist
  // from the start and stay hidden until a pile has something to count.
  for (int badge = 500; badge < 512; ++badge) {
    plat::Node* b = view->cardContainer()->child_by_tag(badge);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->visible());
  }
}

TEST_F(CardLayout, RestoreLaysEveryCardWhereTheCoreHoldsIt) {
  Layout layout;
  // The index in the list is the slot number, so the empty entries are needed to put card 20 into
  // slot 8.
  layout.floor = {{0, 1}, {}, {}, {}, {}, {}, {}, {}, {20}};
  layout.hands[0] = {4, 8, 48};
  layout.hands[1] = {12};
  layout.hands[2] = {16};
  layout.captured[0] = {2, 3, 28};
  layout.captured[1] = {5};
  lay_out(layout);
  make_views();
  view->loadCard();

  struct Case {
    int tag;
    Point at;
    float scale;
    plat::Rect face;
  };
  // Human hand columns are 76 apart, so the bonus card in column 2 stands at 42 + 2 * 76 = 194.
  // Only seat 0's hand is face up; the other two show the card back. Card 50 was given no place in
  // the layout and so keeps its pile position and its back.
  const Case cases[] = {
      {0, {68, 686}, 0.6f, cells::cardFace(0)},          // floor slot 0, position 0
      {1, {76, 678}, 0.6f, cells::cardFace(1)},          // floor slot 0, position 1
      {20, {182, 552}, 0.6f, cells::cardFace(20)},       // floor slot 8
      {4, {42, 94}, 0.78f, cells::cardFace(4)},          // human hand, column 0
      {48, {194, 94}, 0.78f, cells::bonusFace(48)},      // human bonus card, column 2
      {12, {296, 946}, 0.36f, cells::kCardBack},         // seat 1 hand, face down
      {16, {26, 946}, 0.36f, cells::kCardBack},          // seat 2 hand, face down
      {2, {396, 246}, 0.58f, cells::cardFace(2)},        // seat 0 pi, entry 0
      {3, {408, 246}, 0.58f, cells::cardFace(3)},        // seat 0 pi, entry 1
      {28, {32, 246}, 0.58f, cells::cardFace(28)},       // seat 0 kwang
      {5, {426, 834}, 0.44f, cells::cardFace(5)},        // seat 1 line
      {50, {270, 646}, 0.6f, cells::kCardBack},          // still on the pile
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tag " + std::to_string(c.tag));
    ASSERT_NE(card(c.tag), nullptr);
    EXPECT_TRUE(near(card(c.tag)->position(), c.at));
    EXPECT_FLOAT_EQ(card(c.tag)->scale(), c.scale);
    EXPECT_TRUE(same_rect(picture(c.tag)->texture_rect(), c.face));
  }
  // Hands draw over the floor, captured cards over the floor too.
  EXPECT_GT(card(4)->local_z_order(), card(0)->local_z_order() + 5000);
  EXPECT_GT(card(2)->local_z_order(), card(20)->local_z_order());
  // The seat-0 pi badge counts its two pi in white on the plain cell.
  auto* badge = dynamic_cast<plat::Sprite*>(view->cardContainer()->child_by_tag(500 + CARD_PI));
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->visible());
  EXPECT_TRUE(near(badge->position(), {424, 216}));
  auto* count = dynamic_cast<plat::Label*>(badge->child_by_tag(CNodeCard::kTagBadgeLabel));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), "2");
  EXPECT_EQ(count->text_color().r, 255);
  // Seat 1 has captured a line card but no kwang, so its kwang badge must stay hidden.
  EXPECT_FALSE(view->cardContainer()->child_by_tag(500 + 4 + CARD_KWANG)->visible());
}

TEST_F(CardLayout, RestoredBombDummiesGetNodesInTheirColumns) {
  Layout layout;
  layout.hands[0] = {4, 8};
  layout.hands[1] = {12, 13};
  lay_out(layout);
  CGameManager* game = table_hand();
  // Overwrites real cards in the hands with dummy tags, as after a bomb. This has to happen before
  // loadCard, which reads the hands to decide which dummy nodes to place.
  game->m_player[0].own[1].tag = 51;
  game->m_player[1].own[0].tag = 52;
  make_views();
  view->loadCard();
  ASSERT_NE(card(51), nullptr);
  ASSERT_NE(card(52), nullptr);
  EXPECT_TRUE(near(card(51)->position(), CNodeCard::getOwnPosition(0, 1)));
  EXPECT_TRUE(same_rect(picture(51)->texture_rect(), cells::kBombDummyFace));
  EXPECT_TRUE(near(card(52)->position(), CNodeCard::getOwnPosition(1, 0)));
  EXPECT_TRUE(same_rect(picture(52)->texture_rect(), cells::kCardBack));
  // One past the highest dummy tag in either hand, so that the next dummy does not take a tag
  // already in use.
  EXPECT_EQ(view->nextDummyTag(), 53);
  // The view only draws: the hands hold the tags the core gave them.
  EXPECT_EQ(game->m_player[0].own[1].tag, 51);
  EXPECT_EQ(game->m_player[1].own[0].tag, 52);
}

TEST_F(CardLayout, BadgeCountsUntilThePileScoresThenShowsTheScore) {
  struct Case {
    std::vector<int> kwang;
    const char* text;
    bool black;
  };
  // With three kwang the count and the score are both 3, so the text alone cannot tell which of
  // them is shown. The black text and the score badge cell do.
  const Case cases[] = {
      {{0}, "1", false},
      {{0, 8}, "2", false},
      {{0, 8, 28}, "3", true},  // three kwang score 3
  };
  for (const Case& c : cases) {
    Layout layout;
    layout.captured[2] = c.kwang;
    lay_out(layout);
    make_views();
    // The last argument is the tag of the card that ends the pile; the badge has to draw above
    // that card.
    view->updateCardNum(2, CARD_KWANG, c.kwang.back());
    auto* badge = dynamic_cast<plat::Sprite*>(view->cardContainer()->child_by_tag(500 + 8 + CARD_KWANG));
    ASSERT_NE(badge, nullptr);
    auto* label = dynamic_cast<plat::Label*>(badge->child_by_tag(CNodeCard::kTagBadgeLabel));
    EXPECT_TRUE(badge->visible());
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->text_color().r, c.black ? 0 : 255);
    EXPECT_TRUE(same_rect(badge->texture_rect(), c.black ? cells::kScoreBadge : cells::kCountBadge));
    EXPECT_TRUE(near(badge->position(), CNodeCard::getCardNumPostion(2, CARD_KWANG, int(c.kwang.size()))));
    // The badge draws over the last card of its pile.
    EXPECT_GT(badge->local_z_order(), card(c.kwang.back())->local_z_order());
  }
  // The core still holds the three kwang of the last case here, so it is the -1 that hides the
  // badge, not an empty pile.
  view->updateCardNum(2, CARD_KWANG, -1);
  EXPECT_FALSE(view->cardContainer()->child_by_tag(500 + 8 + CARD_KWANG)->visible());
}

// The badge has to work out the score itself to know whether the pile scores. These three kwang
// are worth 3, so a result written back into the seat record would replace the 0 set below.
TEST_F(CardLayout, BadgeScoreLeavesTheSeatRecordAsItWas) {
  Layout layout;
  layout.captured[0] = {0, 8, 28};
  lay_out(layout);
  make_views();
  CGameManager* game = table_hand();
  game->m_player[0].score.kwang_score = 0;  // not yet refreshed by the flow
  view->updateCardNum(0, CARD_KWANG, 28);
  EXPECT_EQ(game->m_player[0].score.kwang_score, 0);
}

TEST_F(CardLayout, HeldFloorSlotSpreadsAndCloses) {
  Layout layout;
  layout.floor = {{}, {}, {}, {}, {}, {}, {}, {}, {0, 1, 2}};
  lay_out(layout);
  make_views();
  view->loadCard();
  // Held open, the cards lie 22 apart in x and y instead of 8: card 2 goes from (198, 536) to
  // (226, 508). Both changes are checked without a time step, so they must take effect within the
  // call.
  view->setViewBadakCard(true, 8);
  EXPECT_TRUE(near(card(0)->position(), {182, 552}));
  EXPECT_TRUE(near(card(1)->position(), {204, 530}));
  EXPECT_TRUE(near(card(2)->position(), {226, 508}));
  view->setViewBadakCard(false, 8);
  EXPECT_TRUE(near(card(1)->position(), {190, 544}));
  EXPECT_TRUE(near(card(2)->position(), {198, 536}));
}

TEST_F(CardLayout, CompactHandStandsItsMarksStillUntilShownFullSize) {
  Layout layout;
  layout.hands[0] = {4, 8, 12};
  lay_out(layout);
  make_views();
  view->loadCard();
  view->set_sprite_card_match(4, 0);
  view->setViewOwnCard(true);
  // The flag turns at once when the hand shrinks, before the cards have moved. On the way back it
  // turns only at the end of the move.
  EXPECT_TRUE(view->isCompactHand());
  harness->step(0.2);
  for (int column = 0; column < 3; ++column) {
    // Gives tags 4, 8 and 12, the cards laid out in columns 0 to 2.
    const int tag = 4 * (column + 1);
    EXPECT_TRUE(near(card(tag)->position(), CNodeCard::getCompactOwnPosition(column)));
    EXPECT_FLOAT_EQ(card(tag)->scale(), 0.57f);
  }
  plat::Node* arrow = picture(4)->child_by_tag(CNodeCard::kTagHandMark);
  ASSERT_NE(arrow, nullptr);
  // Two samples 0.4 s apart decide whether the arrow moves. A looping motion whose period divides
  // 0.4 s would look still to this check.
  const Point still = arrow->position();
  harness->step(0.4);
  EXPECT_TRUE(near(arrow->position(), still));

  view->setViewOwnCard(false);
  EXPECT_TRUE(view->isCompactHand());  // full size only once the 0.1 s move is over
  // Outlasts the 0.1 s move, after which the flag is cleared and the arrow moves again. Checks on
  // either made before this step would see the compact state.
  harness->step(0.2);
  EXPECT_FALSE(view->isCompactHand());
  EXPECT_TRUE(near(card(8)->position(), CNodeCard::getOwnPosition(0, 1)));
  EXPECT_FLOAT_EQ(card(8)->scale(), 0.78f);
  const Point moving = arrow->position();
  harness->step(0.4);
  EXPECT_FALSE(near(arrow->position(), moving));
}

TEST_F(CardLayout, HandMarksTheirCellsAndTheReset) {
  Layout layout;
  layout.hands[0] = {4, 8, 12, 16};
  lay_out(layout);
  make_views();
  view->loadCard();
  view->set_sprite_card_match(4, 0);
  view->set_sprite_card_match(8, 1);
  view->set_sprite_card_match(12, 2);
  view->set_sprite_card_mark_bomb(16, 3);
  struct Case {
    int tag;
    plat::Rect cell;
    std::size_t marks;
  };
  // The second argument of set_sprite_card_match picks the mark: 0 and 1 give one arrow each, 2
  // gives two corner marks, of which the top one is the first child.
  const Case cases[] = {{4, cells::kArrowMark0, 1}, {8, cells::kArrowMark1, 1}, {12, cells::kCornerMarkTop, 2},
                        {16, cells::kBombMark, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("tag " + std::to_string(c.tag));
    // An ASSERT, because the next line reads child 0 and must not run on a picture without marks.
    ASSERT_EQ(picture(c.tag)->child_count(), c.marks);
    auto* mark = dynamic_cast<plat::Sprite*>(picture(c.tag)->children()[0].get());
    EXPECT_TRUE(same_rect(mark->texture_rect(), c.cell));
  }
  // Shake: the turned mark; a dimmed card; then the reset clears both.
  view->set_sprite_card_init(16);
  // The reset just before took the bomb mark away, so the mark found below can only come from the
  // new call.
  view->set_sprite_card_match_nothing(16);
  // The same call draws either mark: 3 gave the bomb mark above, -1 gives the shake mark, turned
  // by 15 degrees.
  view->set_sprite_card_mark_bomb(16, -1);
  auto* shake = dynamic_cast<plat::Sprite*>(picture(16)->child_by_tag(CNodeCard::kTagHandMark));
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(same_rect(shake->texture_rect(), cells::kShakeMark));
  EXPECT_FLOAT_EQ(shake->rotation(), 15.f);
  EXPECT_EQ(picture(16)->color().r, 150);
  view->set_sprite_card_init(16);
  // The reset removes the mark node rather than hiding it, and brings the dimmed colour back from
  // 150 to 255.
  EXPECT_EQ(picture(16)->child_count(), 0u);
  EXPECT_EQ(picture(16)->color().r, 255);
  view->set_sprite_card_init(999);  // no such card: nothing
}

TEST_F(CardLayout, AlertMarksShowTheOutcomeAndGoOneByOne) {
  make_views();
  // Sets 0 to 3 get the tags 1000 to 1003. With true as the last argument a mark starts at its
  // resting scale of 0.4.
  for (int set = 0; set < 4; ++set) view->makeAlertMark(1, set, true);
  plat::Node* cheongdan = view->child_by_tag(1001);
  ASSERT_NE(cheongdan, nullptr);
  EXPECT_FLOAT_EQ(cheongdan->scale(), 0.4f);
  EXPECT_TRUE(near(cheongdan->position(), {434, 860}));
  EXPECT_EQ(cheongdan->local_z_order(), 1000);
  // Addresses set 1 alone and shows its child with tag 0, the sign for a broken set.
  view->resultAlertMark(false, false, 1);
  plat::Node* broken = cheongdan->child_by_tag(0);
  EXPECT_TRUE(broken->visible());
  // The sign grows from 0 to beyond 1.2 and settles at 1. The sample at 0.3 s catches the
  // overshoot, the one at 0.6 s the rest.
  EXPECT_FLOAT_EQ(broken->scale(), 0.f);
  harness->step(0.3);
  EXPECT_GT(broken->scale(), 1.2f);
  harness->step(0.3);
  EXPECT_FLOAT_EQ(broken->scale(), 1.f);
  view->resultAlertMark(true, true, -1);
  // The mark is hidden but still a child of the view; only removeAlertMark takes it out.
  EXPECT_FALSE(view->child_by_tag(1000)->visible());

  // A set number removes that one mark and leaves the other three in place, while -1 further down
  // removes all that remain.
  view->removeAlertMark(0);
  EXPECT_EQ(view->child_by_tag(1000), nullptr);
  EXPECT_NE(view->child_by_tag(1001), nullptr);
  EXPECT_NE(view->child_by_tag(1002), nullptr);
  EXPECT_NE(view->child_by_tag(1003), nullptr);
  view->removeAlertMark(-1);
  for (int tag = 1000; tag < 1004; ++tag) EXPECT_EQ(view->child_by_tag(tag), nullptr);
  // A hidden mark keeps scale 1 until its own motion shrinks it.
  EXPECT_FLOAT_EQ(view->makeAlertMark(0, 2, false)->scale(), 1.f);
}

}  // namespace
}  // namespace viewtest

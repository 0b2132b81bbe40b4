// The table effects: what each one returns, that it shows itself only after
// its delay and that it leaves nothing behind, plus the cases where the
// picture or the place depends on the arguments.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/TableHand.h"
#include "rules/CGameManager.h"
#include "table/TableCells.h"
#include "tests/table/ViewFixture.h"

namespace viewtest {
namespace {

using plat::Point;

// Checks the card view's table effects by counting its child nodes while the harness clock moves
// on in fixed steps. An effect with a picture is a child as soon as its call returns, stays hidden
// until its delay has passed and leaves the child list when it ends. The two helpers pass over the
// card container and tags 1000 to 1003, so that neither the cards nor the alert marks, which
// outlive their effect, count as leftovers.
class CardEffect : public ViewTest {
 protected:
  // Children of the card view other than the card container and the alert marks.
  int effects() const {
    int n = 0;
    for (const plat::NodePtr& child : view->children()) {
      const int tag = child->tag();
      n += tag != CNodeCard::kTagContainer && (tag < 1000 || tag > 1003);
    }
    return n;
  }
  // True when an effect node is visible (once its delay has passed).
  bool any_effect_visible() const {
    for (const plat::NodePtr& child : view->children()) {
      const int tag = child->tag();
      if (tag != CNodeCard::kTagContainer && (tag < 1000 || tag > 1003) && child->visible()) return true;
    }
    return false;
  }
};

// The cases share one view, so an effect that stayed behind would still be counted when the next
// one starts. The check for zero at the end of the test also relies on all of them being gone.
TEST_F(CardEffect, EachEffectWaitsItsDelayReturnsItsLengthAndRemovesItself) {
  set_speed_option(0);  // factor 2
  lay_out(Layout{});
  make_views();
  struct Case {
    const char* name;
    std::function<float(CNodeCard&)> start;  // with a start delay of 0.5 s
    float returns;
    // Kept apart from the returned length because the two differ: the sweep returns 1.2 s, yet its
    // node is gone 1.0 s after the 0.5 s delay.
    double gone_after;  // real seconds from the start
  };
  // The speed factor enters in three ways. Hits and the steal divide both delay and run, (0.5 +
  // 0.8) / 2 = 0.65 s. For kiss, puk and bomb only the delay part of the node's life is halved,
  // 0.5 / 2 + 0.9 = 1.15 s for the bomb. From the sweep on nothing is divided, 0.5 + 1.2 = 1.7 s
  // for the stop.
  const Case cases[] = {
      {"hit", [](CNodeCard& v) { return v.effAni_Hit(200, 500, 0.5f); }, 0.8f, (0.5 + 0.8) / 2},
      {"big hit", [](CNodeCard& v) { return v.effAni_Hit_Big(200, 500, 0.5f); }, 0.8f, (0.5 + 0.8) / 2},
      {"empty hit", [](CNodeCard& v) { return v.effAni_Hit_Empty(200, 500, 0.5f); }, 0.95f, (0.5 + 0.95) / 2},
      {"steal", [](CNodeCard& v) { return v.effAni_CardBlank(0.5f, {300, 800}); }, 0.3f, (0.5 + 0.3) / 2},
      {"kiss", [](CNodeCard& v) { return v.effAni_Kiss(3, 1, 0.5f); }, 1.1f / 2, 0.5 / 2 + 1.2},
      {"puk", [](CNodeCard& v) { return v.effAni_Puk(3, 1, PLAY_RESULT_PUK, 0.5f); }, 1.1f / 2, 0.5 / 2 + 1.2},
      {"bomb", [](CNodeCard& v) { return v.effAni_Bomb(3, 0.5f); }, 0.8f, 0.5 / 2 + 0.9},
      {"sweep", [](CNodeCard& v) { return v.effAni_Clean(0.5f); }, 1.2f, 1.5},
      {"godori", [](CNodeCard& v) { return v.effAni_Godori(0.5f); }, 1.2f, 1.5},
      {"cheongdan", [](CNodeCard& v) { return v.effAni_Dan(1, 0.5f); }, 1.2f, 1.7},
      {"shake", [](CNodeCard& v) { return v.effAni_shake(8, 9, 10, 0.5f); }, 0.9f, 1.4},
      {"go", [](CNodeCard& v) { return v.effAni_Go(2, 0.5f); }, 1.1f, 1.7},
      {"kwang", [](CNodeCard& v) { return v.effAni_Kwang(4, 0.5f); }, 1.2f, 1.7},
      {"rain kwang", [](CNodeCard& v) { return v.effAni_Kwang(2, 0.5f); }, 1.2f, 1.7},
      {"stop", [](CNodeCard& v) { return v.effAni_Stop(0.5f); }, 1.2f, 1.7},
      {"nagari", [](CNodeCard& v) { return v.effAni_Nagari(0.5f); }, 1.2f, 1.7},
      {"president", [](CNodeCard& v) { return v.effAni_President(0.5f); }, 1.2f, 1.7},
      {"three puk", [](CNodeCard& v) { return v.effAni_3Puk(0.5f); }, 1.2f, 1.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = effects();
    EXPECT_FLOAT_EQ(c.start(*view), c.returns);
    EXPECT_GT(effects(), before);
    // Must stay below the shortest real delay in the table, 0.5 / 2 = 0.25 s.
    harness->step(0.2);
    EXPECT_FALSE(any_effect_visible());  // no effect shows before its delay
    // Stops 0.05 s before the end, and the next step goes 0.05 s past it. A case that ended within
    // 0.25 s would make this step zero or negative; the shortest one, the steal at 0.4 s, leaves
    // 0.15 s.
    harness->step(c.gone_after - 0.2 - 0.05);
    EXPECT_GT(effects(), before);  // still there just before its end
    harness->step(0.1);
    EXPECT_EQ(effects(), before);
  }
  // Effects without a delay.
  for (auto start : {&CNodeCard::effAni_LvUp, &CNodeCard::effAni_BigGame}) {
    EXPECT_FLOAT_EQ((view.get()->*start)(), 1.1f);
    harness->frames(2);
    EXPECT_TRUE(any_effect_visible());
    harness->step(1.25);
    EXPECT_EQ(effects(), 0);
  }
}

// Kiss and puk return 1.1 s over the factor: 1.1 / 4 = 0.275 s here, 0.55 s at factor 2.
TEST_F(CardEffect, LengthsThatFollowTheSpeedFactor) {
  set_speed_option(2);  // factor 4
  lay_out(Layout{});
  make_views();
  EXPECT_FLOAT_EQ(view->effAni_Kiss(0, 1, 0), 0.275f);
  EXPECT_FLOAT_EQ(view->effAni_Puk(0, 1, PLAY_RESULT_PUK, 0), 0.275f);
  // Eating one's own puk: the fanfare, no picture.
  const int before = effects();
  EXPECT_FLOAT_EQ(view->effAni_Puk(0, 1, PLAY_RESULT_OWN_PUK_EATEN, 0), 0.05f);
  EXPECT_EQ(effects(), before);
  harness->step(0.1);
  EXPECT_EQ(plays_of(10), 1);
}

TEST_F(CardEffect, PicturesAndPlacesChosenByTheArguments) {
  lay_out(Layout{});
  make_views();
  // Takes the newest effect to be the view's last child, so it has to be read before another call
  // adds a node.
  const auto last_effect = [this] { return view->children()[view->child_count() - 1].get(); };
  const auto last_group_cell = [&] {
    return dynamic_cast<plat::Sprite*>(last_effect()->children()[last_effect()->child_count() - 1].get());
  };
  // Twelve gives the same cell as nine, index 8: the count is capped at that picture.
  view->effAni_Go(12, 0);
  EXPECT_TRUE(same_rect(last_group_cell()->texture_rect(), cells::goText(8)));
  view->effAni_Go(9, 0);
  EXPECT_TRUE(same_rect(last_group_cell()->texture_rect(), cells::goText(8)));
  view->effAni_Kwang(5, 0);
  EXPECT_TRUE(same_rect(last_group_cell()->texture_rect(), cells::kwangBig(2)));

  // The puff stands 48 to the right of the given point and 44 above it in the first call; in the
  // second it stands 48 to the left, mirrored.
  view->effAni_Hit_Empty(472, 686, 0);
  auto* puff = dynamic_cast<plat::Sprite*>(last_effect());
  EXPECT_TRUE(near(puff->position(), {520, 730}));
  EXPECT_FALSE(puff->flipped_x());
  view->effAni_Hit_Empty(488, 670, 0);
  puff = dynamic_cast<plat::Sprite*>(last_effect());
  EXPECT_TRUE(near(puff->position(), {440, 714}));
  EXPECT_TRUE(puff->flipped_x());

  // Slot 5, position 2 is (488, 670). The first argument picks the offset from it: (30, 20) for 7,
  // (30, -30) for 8.
  view->makeAni_CardEff(7, 5, 2, 0);
  EXPECT_TRUE(near(last_effect()->position(), {472 + 16 + 30, 686 - 16 + 20}));
  view->makeAni_CardEff(8, 5, 2, 0);
  EXPECT_TRUE(near(last_effect()->position(), {472 + 16 + 30, 686 - 16 - 30}));
}

TEST_F(CardEffect, SweepBannerAnimatesAcrossAndLeavesOnArrival) {
  lay_out(Layout{});
  make_views();
  view->effAni_Clean(0);
  auto* banner = dynamic_cast<plat::Sprite*>(view->children()[view->child_count() - 1].get());
  // The samples fall at 0.1, 0.45 and 0.75 s. The last step ends at 1.05 s, when the node has left
  // the view, so the banner pointer must not be used after it.
  harness->step(0.1);
  const plat::Rect first = banner->texture_rect();
  const float x1 = banner->x();
  harness->step(0.35);
  EXPECT_FALSE(same_rect(banner->texture_rect(), first));  // the next frame
  EXPECT_GT(banner->x(), x1);
  harness->step(0.3);
  EXPECT_TRUE(same_rect(banner->texture_rect(), first));  // and round again
  harness->step(0.3);
  EXPECT_EQ(effects(), 0);
}

TEST_F(CardEffect, MissingCardAlertLeavesTheSeatsMarkOnTheTable) {
  lay_out(Layout{});
  // The alert call takes no seat; the mark goes to the seat whose turn it is, so this has to be
  // set first.
  table_hand()->m_turnSeat = 2;
  make_views();
  EXPECT_FLOAT_EQ(view->effAni_Dan_Alert(3, 0.2f), 1.0f);
  // The mark is a child from the start, under 1000 plus the set number, but hidden. It shows at
  // 0.2 + 0.9 = 1.1 s, between the checks at 1.0 and 1.2 s.
  plat::Node* mark = view->child_by_tag(1003);
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(near(mark->position(), {88, 860}));
  harness->step(1.0);
  EXPECT_FALSE(mark->visible());  // it appears as the banner leaves, 0.9 s after the delay
  harness->step(0.2);
  EXPECT_TRUE(mark->visible());
  harness->step(2.0);
  EXPECT_EQ(view->child_by_tag(1003), mark);
  EXPECT_FLOAT_EQ(mark->scale(), 0.4f);
  EXPECT_EQ(effects(), 0);
  EXPECT_EQ(plays_of(2), 1);
  EXPECT_EQ(plays_of(17), 1);
}

}  // namespace
}  // namespace viewtest

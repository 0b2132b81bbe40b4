// The first hand's tips at the running table: on a fresh profile each tip
// shows once, at its moment, while seat 0 is played by touches and the hands
// go on beneath the box; 다시 보지 않기 ends the tips and a touch beside the box
// reaches the table. With the guide not enabled (the autoplay and every other
// table test) no tip shows and no guide file is written.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "flow/TableHand.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "table/CLayerPopGame.h"
#include "table/CLayerResult.h"
#include "table/CNodeGuideTip.h"
#include "table/CSceneGame.h"
#include "table/HandColumns.h"
#include "table/TableAutoplay.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/table/TableRun.h"

namespace screentest {
namespace {

constexpr int64_t kTime = 1767225600;

class GuideAtTable : public ScreenTest {
 protected:
  static CSceneGame* table() { return TableAutoplay::running_table(); }
  static CNodeGuideTip* tip_box() {
    return table() ? dynamic_cast<CNodeGuideTip*>(table()->child_by_tag(CSceneGame::kTagGuideTip)) : nullptr;
  }
  // What the table showed when a tip box appeared.
  struct Moment {
    int order;
    bool human_turn;
    bool go_stop_open;
    bool result_open;
    int captured;  // seat 0's captured cards
  };
  // Plays `hands` hands by touches, writing down each new tip's moment.
  std::map<GuideTip, Moment> play(TableAutoplay& player, int shown_limit) {
    std::map<GuideTip, Moment> seen;
    // A new box may take the memory of the one it replaced: its tip tells them apart.
    const CNodeGuideTip* last = nullptr;
    GuideTip last_tip = GuideTip::CanCapture;
    int order = 0;
    for (int frame = 0; frame < 60 * 60 * 20 && !player.done(); ++frame) {
      CNodeGuideTip* box = tip_box();
      if (box && (box != last || box->tip() != last_tip)) {
        const auto* popup = dynamic_cast<CLayerPopGame*>(table()->child_by_tag(CSceneGame::kTagGamePopup));
        const auto* result = dynamic_cast<CLayerResult*>(table()->child_by_tag(CSceneGame::kTagGamePopup));
        EXPECT_EQ(seen.count(box->tip()), 0u) << "tip " << int(box->tip()) << " shown twice";
        int captured = 0;
        for (int32_t cls : {CARD_KWANG, CARD_TEN, CARD_LINE, CARD_PI})
          captured += table_hand()->playerGainCountCard(0, cls, false, -1);
        seen[box->tip()] = {order++, table()->chk_able_input_key(), popup != nullptr && popup->kind() == QUESTION_GO_STOP,
                            result != nullptr, captured};
        if (static_cast<int>(seen.size()) >= shown_limit) break;
      }
      last = box;
      if (box) last_tip = box->tip();
      player.tick();
      tabletest::answer_the_host();
      harness->frames(1);
    }
    return seen;
  }
};

TEST_F(GuideAtTable, AFreshProfileSeesEachTipOnceAtItsMomentAndPlayGoesOn) {
  os::set_fixed_calendar_seconds(kTime);
  TableAutoplay player(8, nullptr);
  GameApplication::install_game_table();
  auto app = std::make_unique<GameApplication>();
  app->set_start_at_table(true);
  app->set_guide_enabled(true);
  ASSERT_TRUE(app->applicationDidFinishLaunching());
  ASSERT_TRUE(AppManager::GetInstance()->guide.tips_on());

  const std::map<GuideTip, Moment> seen = play(player, kGuideTips);
  EXPECT_GE(player.hands_done(), 1) << "the tips paused nothing";
  // Over these hands every moment came (the deals from kTime have each).
  ASSERT_EQ(seen.size(), static_cast<size_t>(kGuideTips));
  EXPECT_TRUE(seen.at(GuideTip::CanCapture).human_turn);
  EXPECT_EQ(seen.at(GuideTip::CanCapture).order, 0) << "the first moment of a hand";
  EXPECT_GT(seen.at(GuideTip::FirstCapture).captured, 0);
  EXPECT_TRUE(seen.at(GuideTip::FirstGoScore).go_stop_open);
  EXPECT_TRUE(seen.at(GuideTip::Result).result_open);
  EXPECT_GT(seen.at(GuideTip::FirstCapture).order, seen.at(GuideTip::CanCapture).order);
  // Every tip seen: the guide is done, and its file says so.
  const FirstHandGuide& guide = AppManager::GetInstance()->guide;
  EXPECT_FALSE(guide.tips_on());
  for (int tip = 0; tip < kGuideTips; ++tip) EXPECT_TRUE(guide.seen(static_cast<GuideTip>(tip))) << tip;
  EXPECT_TRUE(files.contains(kProfileGuideFile));
}

TEST_F(GuideAtTable, TheBoxTakesOnlyItsOwnTouchesAndNoMoreTipsEndsThem) {
  os::set_fixed_calendar_seconds(kTime);
  TableAutoplay watcher(0, nullptr);
  GameApplication::install_game_table();
  auto app = std::make_unique<GameApplication>();
  app->set_start_at_table(true);
  app->set_guide_enabled(true);
  ASSERT_TRUE(app->applicationDidFinishLaunching());
  for (int frame = 0; frame < 60 * 60 && !(tip_box() && table()->chk_able_input_key()); ++frame) {
    tabletest::answer_the_host();
    harness->frames(1);
  }
  CNodeGuideTip* box = tip_box();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->tip(), GuideTip::CanCapture);

  // Inside the box but on no button: taken, nothing happens.
  harness->touch(CNodeGuideTip::kCentre.x, CNodeGuideTip::kCentre.y + 40);
  harness->frames(1);
  EXPECT_EQ(tip_box(), box);
  EXPECT_TRUE(table()->chk_able_input_key());
  // A hand card beside the box plays while the box stays.
  harness->touch(handColumnMiddle(0), kHandCardY);
  harness->frames(1);
  EXPECT_FALSE(table()->chk_able_input_key()) << "the card was played";
  EXPECT_EQ(tip_box(), box);
  // 다시 보지 않기: the box goes and no tip follows.
  const plat::Point off = box->tips_off_point();
  harness->touch(off.x, off.y);
  harness->frames(1);
  EXPECT_EQ(tip_box(), nullptr);
  EXPECT_FALSE(AppManager::GetInstance()->guide.tips_on());
  for (int frame = 0; frame < 60 * 30; ++frame) {
    tabletest::answer_the_host();
    harness->frames(1);
    ASSERT_EQ(tip_box(), nullptr) << "frame " << frame;
  }
}

TEST_F(GuideAtTable, NotEnabledShowsNoTipAndWritesNoFile) {
  os::set_fixed_calendar_seconds(kTime);
  TableAutoplay player(2, nullptr);
  auto app = tabletest::start_at_table();
  for (int frame = 0; frame < 60 * 60 * 10 && !player.done(); ++frame) {
    player.tick();
    tabletest::answer_the_host();
    harness->frames(1);
    ASSERT_EQ(tip_box(), nullptr);
  }
  EXPECT_TRUE(player.done());
  EXPECT_FALSE(files.contains(kProfileGuideFile));
}

}  // namespace
}  // namespace screentest

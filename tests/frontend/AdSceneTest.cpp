// The advert scene: it asks for the advert 0.1 s after it is built, takes
// exactly one host report once it has asked, and leaves for its return
// target 0.1 s later.
#include <gtest/gtest.h>

#include "frontend/CSceneAD.h"
#include "tests/frontend/TableStandIn.h"
#include "frontend/CSceneStart.h"
#include "frontend/SceneFlow.h"
#include "profile/AppManager.h"
#include "shell/HostCallbacks.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

constexpr double kFrame = plat::testing::Harness::kFrame;

class AdScene : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SceneFlow::set_game_scene_factory([this] {
      ++games_made;
      return TableStandIn::createScene();
    });
  }
  CSceneAD* start(int target) {
    AppManager::GetInstance()->ad_return_target = target;
    record_call_times();
    return run<CSceneAD>(CSceneAD::createScene());
  }
  int games_made = 0;
};

TEST_F(AdScene, AReportBeforeTheAdvertIsAskedForIsIgnored) {
  CSceneAD* ad = start(SceneFlow::kAdReturnGame);
  ASSERT_NE(ad, nullptr);
  advance_to(0.05);
  HostCallbacks::OnSendIntValue(0);
  EXPECT_EQ(ad->input_state(), 0);
  advance_to(0.1);
  EXPECT_EQ(calls("ShowADFront"), 1);
  EXPECT_NEAR(call_time("ShowADFront"), 0.1, kFrame / 2);
  EXPECT_EQ(ad->input_state(), CSceneAD::kStateWaiting);

  // It waits without a limit, and the Back key and touches do nothing.
  harness->step(20);
  harness->back();
  harness->touch(270, 480);
  EXPECT_EQ(main_layer<CSceneAD>(), ad);
  EXPECT_EQ(ad->input_state(), CSceneAD::kStateWaiting);

  HostCallbacks::OnSendIntValue(7);
  EXPECT_EQ(ad->input_state(), CSceneAD::kStateAnswered);
  harness->step(0.1 - kFrame);
  EXPECT_EQ(main_layer<CSceneAD>(), ad);
  harness->frames(2);  // Move_Next at 0.1 s; the replacement takes effect a frame later
  EXPECT_NE(main_layer<TableStandIn>(), nullptr);
  EXPECT_EQ(games_made, 1);
  EXPECT_EQ(calls("ShowADFront"), 1);
}

TEST_F(AdScene, ReturnTargetChoosesTheNextScene) {
  const struct {
    int target;
    bool to_game;
  } cases[] = {{SceneFlow::kAdReturnGame, true}, {SceneFlow::kAdReturnTitle, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    games_made = 0;
    start(c.target);
    advance_to(0.2);
    HostCallbacks::OnSendIntValue(0);
    harness->step(0.2);
    EXPECT_EQ(games_made, c.to_game ? 1 : 0);
    if (c.to_game) {
      EXPECT_NE(main_layer<TableStandIn>(), nullptr);
    } else {
      EXPECT_NE(main_layer<CSceneStart>(), nullptr);
    }
    EXPECT_FALSE(director().in_transition()) << "no fade either way";
  }
}

TEST_F(AdScene, DoubledReportsReplaceTheSceneOnce) {
  // A second report in the same frame, while leaving in 0.1 s, and after
  // Move_Next before the replacement took effect.
  const double second_after[] = {0, 0.05, 0.1};
  for (double after : second_after) {
    SCOPED_TRACE(after);
    games_made = 0;
    CSceneAD* ad = start(SceneFlow::kAdReturnGame);
    std::weak_ptr<plat::Node> alive = ad->shared_from_this();
    advance_to(0.2);
    HostCallbacks::OnSendIntValue(1);
    harness->step(after);
    ASSERT_FALSE(alive.expired());
    EXPECT_EQ(main_layer<CSceneAD>(), ad);
    EXPECT_EQ(ad->input_state(), after < 0.1 ? CSceneAD::kStateAnswered : CSceneAD::kStateLeaving);
    HostCallbacks::OnSendIntValue(1);
    harness->step(0.5);
    EXPECT_EQ(games_made, 1);
    EXPECT_NE(main_layer<TableStandIn>(), nullptr);
  }
}

}  // namespace
}  // namespace screentest

// Seeded random play of the whole application: taps anywhere and on the
// places where the screens have buttons, held and dragged touches, the mouse
// wheel, Back keys, host values, background and foreground, in any order and
// at any moment (during the opening, fades, the exit question, the advert
// scene, the lobby and its popups, the list of the last hands). Nothing may crash, and at every step the application is in
// one of its sound states: ended, fading, or running a scene with its main
// layer; both save files always keep their exact sizes. An application that
// ends is started again on what it saved, as a player would. A lobby with a
// popup open says so, and one without says it has none.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "frontend/CLayerPopBig.h"
#include "frontend/CLayerPopOption.h"
#include "frontend/CSceneAD.h"
#include "frontend/CSceneOption.h"
#include "frontend/CSceneReviewList.h"
#include "frontend/CSceneStart.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"
#include "app/GameApplication.h"
#include "shell/HostCallbacks.h"
#include "table/CSceneGame.h"
#include "table/CSceneReview.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

class Monkey : public ScreenTest, public ::testing::WithParamInterface<uint32_t> {};

enum class Move { Tap, Aim, Press, Drag, Release, Wheel, Back, HostValue, Background, Foreground, Wait };

// Where the screens have buttons: the table's menu button, the lobby's rows
// at the top of its list and its close button, the popups' button and
// option rows, the exit question's leave button.
constexpr plat::Point kHotSpots[] = {
    {270, 474}, {270, 836}, {270, 740}, {270, 644}, {270, 548}, {270, 452}, {270, 260},
    {270, 164}, {25, 935},  {270, 470}, {370, 628}, {370, 592}, {370, 556}, {330, 594},
    {400, 594}, {330, 552}, {400, 552}, {350, 324},
};
// The calendar the walks run on: the table's random decisions are seeded
// from it, so each seed walks the same way every time.
constexpr int64_t kWalkCalendar = 1767225600;

Move pick(std::mt19937& rng) {
  // Waits and taps most often, so that screens open and timelines run.
  static constexpr Move kWeighted[] = {Move::Tap,        Move::Tap,        Move::Aim,  Move::Aim,   Move::Aim,
                                       Move::Press,      Move::Drag,       Move::Release, Move::Wheel, Move::Back,
                                       Move::HostValue,  Move::Background, Move::Foreground, Move::Wait,
                                       Move::Wait,       Move::Wait,       Move::Wait};
  return kWeighted[std::uniform_int_distribution<size_t>(0, std::size(kWeighted) - 1)(rng)];
}

TEST_P(Monkey, RandomInputNeverBreaksTheApplication) {
  struct FixedCalendar {
    FixedCalendar() { os::set_fixed_calendar_seconds(kWalkCalendar); }
    ~FixedCalendar() { os::set_fixed_calendar_seconds(std::nullopt); }
  } calendar;
  GameApplication::install_game_table();
  auto app = std::make_unique<GameApplication>();
  ASSERT_TRUE(app->applicationDidFinishLaunching());
  std::mt19937 rng(GetParam());
  std::uniform_real_distribution<float> x(-20.0f, 560.0f), y(-20.0f, 980.0f);
  std::uniform_int_distribution<int> value(-1, 14), frames(1, 40);
  std::uniform_int_distribution<size_t> spot(0, std::size(kHotSpots) - 1);
  std::uniform_real_distribution<float> wheel(-300.0f, 300.0f);
  bool in_background = false;
  int restarts = 0;
  std::set<std::string> screens, popups;

  for (int step = 0; step < 9000; ++step) {
    SCOPED_TRACE(step);
    if (director().ended()) {
      // A new process: the engine and the profile start again from the files.
      app.reset();
      restart_on_saved_files();
      app = std::make_unique<GameApplication>();
      ASSERT_TRUE(app->applicationDidFinishLaunching());
      in_background = false;
      ++restarts;
    }
    switch (pick(rng)) {
      case Move::Tap: harness->touch(x(rng), y(rng)); break;
      case Move::Aim: {
        const plat::Point p = kHotSpots[spot(rng)];
        harness->touch(p.x, p.y);
        break;
      }
      case Move::Wheel: harness->wheel(x(rng), y(rng), wheel(rng)); break;
      case Move::Press: harness->press(x(rng), y(rng)); break;
      case Move::Drag: harness->move(x(rng), y(rng)); break;
      case Move::Release: harness->release(x(rng), y(rng)); break;
      case Move::Back: harness->back(); break;
      case Move::HostValue: HostCallbacks::OnSendIntValue(value(rng)); break;
      case Move::Background:
        if (!in_background) harness->background();
        in_background = true;
        break;
      case Move::Foreground:
        if (in_background) harness->foreground();
        in_background = false;
        break;
      case Move::Wait: harness->frames(frames(rng)); break;
    }
    harness->frames(1);
    ASSERT_TRUE(save_files_keep_their_sizes());
    if (director().ended()) continue;
    plat::Node* layer = find_main_layer_node();
    ASSERT_TRUE(director().in_transition() || layer != nullptr) << "a running scene without its main layer";
    if (layer != nullptr) screens.insert(typeid(*layer).name());
    if (auto* lobby = dynamic_cast<CSceneOption*>(layer)) {
      plat::Node* popup = child_of_type<CLayerPopBig>(lobby);
      if (!popup) popup = child_of_type<CLayerPopOption>(lobby);
      ASSERT_EQ(lobby->popup_open(), popup != nullptr);
      if (popup) popups.insert(typeid(*popup).name());
      const float offset = lobby->scroll_view()->content_offset().y;
      ASSERT_TRUE(offset >= kLobbyTopOffset && offset <= 0) << offset;
    }
  }
  // The walk went through the title, the game scene, the lobby with both
  // kinds of popup, the list of the last hands and the advert scene, and
  // through restarts; the review of a hand is reached only by some walks,
  // and no other screen ever.
  const std::set<std::string> every_walk = {typeid(CSceneStart).name(), typeid(CSceneGame).name(),
                                            typeid(CSceneOption).name(), typeid(CSceneReviewList).name(),
                                            typeid(CSceneAD).name()};
  for (const std::string& screen : every_walk) EXPECT_EQ(screens.count(screen), 1u) << screen;
  std::set<std::string> reachable = every_walk;
  reachable.insert(typeid(CSceneReview).name());
  for (const std::string& screen : screens) EXPECT_EQ(reachable.count(screen), 1u) << screen;
  EXPECT_EQ(popups.size(), 2u);
  EXPECT_GE(restarts, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
}  // namespace screentest

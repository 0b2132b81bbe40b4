// The title: its opening timeline on the first and on later visits, the
// start text's pulse, its two touch areas and the start tap that fades to
// the game table.
#include <gtest/gtest.h>

#include "frontend/CLayerPop.h"
#include "tests/frontend/TableStandIn.h"
#include "frontend/CSceneStart.h"
#include "frontend/SceneFlow.h"
#include "profile/AppManager.h"
#include "shell/SoundTable.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

// Half a frame is the tolerance for call times below, so a call that comes a whole frame early or
// late fails.
constexpr double kFrame = plat::testing::Harness::kFrame;

class Title : public ScreenTest {
 protected:
  plat::Node* tagged(CSceneStart* title, int tag) { return title->child_by_tag(tag); }
};

TEST_F(Title, FirstVisitAsksTheHostOnItsTimelineAndOpensInputAt1_2s) {
  // Recording has to be on before the scene runs, since the first call is due at 0.1 s.
  record_call_times();
  CSceneStart* title = run<CSceneStart>(CSceneStart::createScene());
  ASSERT_NE(title, nullptr);
  // Runs well past the last step at 1.2 s, so a service called twice would show in the counts.
  advance_to(3.0);

  // Each service once, at its moment (the default cursor answer 0 shows the
  // cross-promotion popup).
  const struct {
    const char* call;
    double at;
  } expected[] = {
      {"AskNotificationPermission", 0.1}, {"GoogleLogin", 0.15}, {"CallNotice", 0.9},
      {"GetCrossCursor", 0.9},            {"CallCrossPop", 1.2},
  };
  for (const auto& c : expected) {
    EXPECT_EQ(calls(c.call), 1) << c.call;
    EXPECT_NEAR(call_time(c.call), c.at, kFrame / 2) << c.call;
  }
  EXPECT_TRUE(AppManager::GetInstance()->title_visited);
  EXPECT_TRUE(files.contains("uAmbrell.101")) << "the cursor answer is saved";
}

// The samples lie 0.02 s on either side of the steps at 0.4, 0.9 and 1.2 s: first the logo with
// its sound, then the start text, seats badge and share icon, and last the input.
TEST_F(Title, FirstVisitShowsItsPicturesInTurnAndRefusesInputUntilReady) {
  CSceneStart* title = run<CSceneStart>(CSceneStart::createScene());
  // What is visible, what has played and the input state, just before and
  // just after each step of the opening.
  const struct {
    double at;
    bool logo, start_text, share;
    int popup_sounds;
    int input;
  } steps[] = {
      {0.38, false, false, false, 0, 0}, {0.42, true, false, false, 1, 0}, {0.88, true, false, false, 1, 0},
      {0.92, true, true, true, 1, 0},    {1.18, true, true, true, 1, 0},   {1.22, true, true, true, 1, 1},
  };
  for (const auto& s : steps) {
    advance_to(s.at);
    SCOPED_TRACE(s.at);
    EXPECT_EQ(tagged(title, CSceneStart::kTagLogo)->visible(), s.logo);
    EXPECT_EQ(tagged(title, CSceneStart::kTagStartText)->visible(), s.start_text);
    EXPECT_EQ(tagged(title, CSceneStart::kTagSeatsBadge)->visible(), s.start_text);
    EXPECT_EQ(tagged(title, CSceneStart::kTagShare)->visible(), s.share);
    EXPECT_EQ(plays_of(kEffPopup), s.popup_sounds);
    EXPECT_EQ(title->input_state(), s.input);
  }
  // The age notice and its badge are there from the start.
  EXPECT_TRUE(tagged(title, CSceneStart::kTagNotice)->visible());
  EXPECT_TRUE(tagged(title, CSceneStart::kTagAgeBadge)->visible());
}

// The two cases differ in the host's answer. A cursor of 3 brings up the cross-promotion, opens
// input at 0.95 s and is saved; -1 brings up nothing, opens input at 0.65 s and leaves the saved
// 7.
TEST_F(Title, LaterVisitsSkipTheOneTimeServicesAndAskForTheCursorAgain) {
  const struct {
    int cursor_answer;
    double cross_pop_at;  // -1: not shown
    double input_at;
    int saved_cursor_after;
  } cases[] = {
      {3, 0.95, 0.95, 3},
      {-1, -1, 0.65, 7},  // a negative answer keeps the saved cursor
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor_answer);
    AppManager* app = AppManager::GetInstance();
    app->title_visited = true;
    app->get_cross_save_csr();  // starts today's cursor
    app->set_cross_save_csr(7);
    // Both cases share one host and one list of times. Without clearing them, the second case
    // would count the first one's calls, and call_time would return the older entry.
    host.clear();
    call_times.clear();
    host.answer("GetCrossCursor", bridge::HostValue::of_int(c.cursor_answer));
    record_call_times();
    // The audio double lives through both cases, so the sounds are compared as a difference.
    const int popup_sounds = plays_of(kEffPopup);

    CSceneStart* title = run<CSceneStart>(CSceneStart::createScene());
    advance_to(c.input_at - 2 * kFrame);
    EXPECT_EQ(title->input_state(), 0);
    advance_to(c.input_at + kFrame / 2);
    EXPECT_EQ(title->input_state(), 1);
    advance_to(2.0);

    EXPECT_EQ(calls("AskNotificationPermission"), 0);
    EXPECT_EQ(calls("GoogleLogin"), 0);
    EXPECT_EQ(calls("CallNotice"), 0);
    ASSERT_EQ(calls("GetCrossCursor"), 1);
    EXPECT_EQ(host.last("GetCrossCursor")->args.at(0).number, 7) << "asks with the saved cursor";
    EXPECT_NEAR(call_time("GetCrossCursor"), 0.65, kFrame / 2);
    // When no popup is expected this compares -1 with -1, since call_time returns -1 for a call
    // that was not made.
    EXPECT_NEAR(call_time("CallCrossPop"), c.cross_pop_at, kFrame / 2);
    EXPECT_EQ(app->byte_data.cross_cursor, c.saved_cursor_after);
    // The logo pops in at 0.15 s.
    EXPECT_EQ(plays_of(kEffPopup) - popup_sounds, 1);
  }
}

TEST_F(Title, StartTextPopsInThenPulsesForever) {
  CSceneStart* title = ready_title();  // start text pops in at 0.65 s
  plat::Node* text = tagged(title, CSceneStart::kTagStartText);
  // From 0.65 s the text grows to 1.5 in 0.3 s and settles at 1 in 0.2 s. After that each pulse
  // takes 1.5 s, 0.75 s up to 1.25 and 0.75 s back: 1.15 + 6 x 1.5 = 10.15 is at rest again, and
  // 10.9 is at the next peak.
  const struct {
    double at, scale;
  } samples[] = {
      {0.65, 0.0}, {0.95, 1.5},   {1.15, 1.0},   {1.525, 1.125}, {1.9, 1.25},
      {2.65, 1.0}, {3.4, 1.25},   {4.15, 1.0},   {10.15, 1.0},   {10.9, 1.25},
  };
  for (const auto& s : samples) {
    advance_to(s.at);
    EXPECT_NEAR(text->scale(), s.scale, 0.02) << s.at;
  }
}

TEST_F(Title, TapsDuringTheOpeningDoNothing) {
  record_call_times();
  CSceneStart* title = run<CSceneStart>(CSceneStart::createScene());
  // Each moment lies before input opens at 1.2 s, and each tries the start area, the share area
  // and the Back key.
  for (double at : {0.05, 0.5, 1.0, 1.18}) {
    advance_to(at);
    harness->touch(270, 600);
    harness->touch(530, 50);
    harness->back();
  }
  // Gives a wrongly accepted tap time to take effect before the checks.
  harness->frames(2);
  EXPECT_EQ(main_layer<CSceneStart>(), title);
  EXPECT_EQ(calls("CallAppShare"), 0);
  EXPECT_EQ(plays_of(kEffButton), 0);
  EXPECT_EQ(child_of_type<CLayerPop>(title), nullptr);
  // The refused input must not hold up the opening either.
  advance_to(1.3);
  EXPECT_EQ(title->input_state(), 1);
}

enum class Outcome { Nothing, Share, Start };

TEST_F(Title, TouchAreasHaveInclusiveEdgesAndTheShareAreaComesFirst) {
  // Coordinates are cut to whole numbers before the test: 110.9 counts as 110 and still shares,
  // 419.9 becomes 419 and misses, and 119.9 becomes 119, just below the start area that begins at
  // 120. Points such as (430, 115) fall in the gap between the two areas.
  const struct {
    float x, y;
    Outcome outcome;
  } taps[] = {
      {530, 50, Outcome::Share},     {420, 0, Outcome::Share},       {540, 110, Outcome::Share},
      {420, 110.9f, Outcome::Share},  // cut to 110
      {419.9f, 50, Outcome::Nothing}, {200, 50, Outcome::Nothing},    {430, 115, Outcome::Nothing},
      {200, 119.9f, Outcome::Nothing}, {200, 120, Outcome::Start},    {200, 121, Outcome::Start},
      {540, 120, Outcome::Start},     {0, 960, Outcome::Start},       {480, 500, Outcome::Start},
  };
  AppManager* app = AppManager::GetInstance();
  for (const auto& t : taps) {
    SCOPED_TRACE(testing::Message() << t.x << "," << t.y);
    // An earlier share in this loop leaves the flag at 1, which would make the check below pass
    // without a tap.
    app->data.share_done = 0;
    // A new title for each tap, because a start tap leaves the table running.
    CSceneStart* title = ready_title();
    ASSERT_EQ(title->input_state(), 1);
    // Cleared after the title is ready, so that calls made by its opening are not counted with
    // those of the tap.
    host.clear();
    const int plays_before = plays_of(kEffButton);
    const int64_t writes_before = files.write_count();

    harness->touch(t.x, t.y);
    // Longer than the 0.5 s fade, so a start has reached the table by the time of the checks.
    harness->step(0.6);

    const bool shared = t.outcome == Outcome::Share;
    const bool started = t.outcome == Outcome::Start;
    EXPECT_EQ(calls("CallAppShare"), shared ? 1 : 0);
    EXPECT_EQ(app->data.share_done, shared ? 1 : 0);
    // This also checks that a start tap or a miss writes no file.
    EXPECT_EQ(files.write_count() > writes_before, shared) << "the profile is saved on share";
    EXPECT_EQ(plays_of(kEffButton) - plays_before, t.outcome == Outcome::Nothing ? 0 : 1);
    if (started) {
      EXPECT_NE(main_layer<TableStandIn>(), nullptr);
    } else {
      ASSERT_EQ(main_layer<CSceneStart>(), title);
      EXPECT_EQ(title->input_state(), 1);
    }
    if (shared) {
      auto* icon = dynamic_cast<plat::Sprite*>(tagged(title, CSceneStart::kTagShare));
      ASSERT_NE(icon, nullptr);
      // The icon's texture cell changes to the one at (272, 184) once the share is done; the next
      // test expects the same column when the title is built with the flag already set.
      EXPECT_EQ(icon->texture_rect().x, 272);
      EXPECT_EQ(icon->texture_rect().y, 184);
      EXPECT_FLOAT_EQ(icon->scale(), 1.f);
    }
  }
}

TEST_F(Title, SharedIconShowsTheDoneCellFromTheStart) {
  AppManager::GetInstance()->data.share_done = 1;
  CSceneStart* title = ready_title();
  auto* icon = dynamic_cast<plat::Sprite*>(tagged(title, CSceneStart::kTagShare));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->texture_rect().x, 272);
}

// The button that was pressed decides the action, wherever the finger is lifted. The three option
// pairs show that vibration and sound are switched independently.
TEST_F(Title, PressFeedbackFollowsTheOptionsAndTheReleasePlaceIsNotTested) {
  const struct {
    bool vibration, sound;
  } options[] = {{true, true}, {false, true}, {true, false}};
  AppManager* app = AppManager::GetInstance();
  for (const auto& o : options) {
    SCOPED_TRACE(testing::Message() << "vibration " << o.vibration << " sound " << o.sound);
    app->data.vibration_on = o.vibration;
    app->data.sound_on = o.sound;
    app->data.share_done = 0;
    CSceneStart* title = ready_title();
    host.clear();
    const int plays_before = plays_of(kEffButton);

    // Pressed on the share icon: it shrinks while held; released over the
    // start area it still shares.
    auto* icon = tagged(title, CSceneStart::kTagShare);
    harness->press(500, 30);
    EXPECT_FLOAT_EQ(icon->scale(), 0.9f);
    EXPECT_EQ(calls("Vibrate"), o.vibration ? 1 : 0);
    if (o.vibration) {
      EXPECT_EQ(host.last("Vibrate")->args.at(0).number, 10);
    }
    EXPECT_EQ(plays_of(kEffButton) - plays_before, o.sound ? 1 : 0);
    harness->move(270, 600);
    harness->release(270, 600);
    EXPECT_FLOAT_EQ(icon->scale(), 1.f);
    EXPECT_EQ(calls("CallAppShare"), 1);
    // Long enough for a fade to have finished, so a start triggered by the release over the start
    // area would show here.
    harness->step(0.6);
    EXPECT_EQ(main_layer<CSceneStart>(), title) << "sharing does not start the game";

    // Pressed on the start area, released on the share icon: the game starts.
    harness->press(270, 600);
    harness->move(500, 30);
    harness->release(500, 30);
    // Still the one share from the first half; releasing on the icon adds none.
    EXPECT_EQ(calls("CallAppShare"), 1);
    EXPECT_EQ(title->input_state(), CSceneStart::kStateLeaving);
  }
}

TEST_F(Title, StartTapFadesToOneNewGameSceneIn0_5s) {
  int made = 0;
  // Replaces the fixture's factory to count the scenes made. It captures a local by reference,
  // which TearDown makes harmless by clearing the factory.
  SceneFlow::set_game_scene_factory([&made] {
    ++made;
    return TableStandIn::createScene();
  });
  CSceneStart* title = ready_title();
  // A weak pointer, so that the test itself does not keep the title alive.
  std::weak_ptr<plat::Node> title_alive = title->shared_from_this();
  harness->touch(270, 600);
  EXPECT_EQ(title->input_state(), CSceneStart::kStateLeaving);
  EXPECT_EQ(title->running_action_count(), 0u) << "the layer's own actions stop";
  // The table scene is created at the tap itself, not when the fade ends.
  EXPECT_EQ(made, 1);

  harness->frames(1);
  EXPECT_TRUE(director().in_transition());
  EXPECT_EQ(find_main_layer_node(), nullptr) << "no main layer while the fade runs";
  // Input is not delivered during the fade.
  harness->step(0.2);
  harness->touch(270, 600);
  harness->back();
  EXPECT_EQ(made, 1);

  // With the frame and the 0.2 s already run, this stops one frame short of 0.5 s, where the fade
  // must still be running. The two frames after it pass the end.
  harness->step(0.5 - 0.2 - 2 * kFrame);
  EXPECT_TRUE(director().in_transition());
  harness->frames(2);
  EXPECT_FALSE(director().in_transition());
  EXPECT_NE(main_layer<TableStandIn>(), nullptr);
  EXPECT_TRUE(title_alive.expired()) << "the title is gone";
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace screentest

#include <gtest/gtest.h>

#include "platform/engine/Actions.h"
#include "platform/engine/Utf8.h"
#include "tests/platform/Fixture.h"

namespace plat::fake {
namespace {

// The log outlives the scenes: the director ends the last one at tear-down.
class SceneFlow : public EngineTest {
 protected:
  std::string log;
};

// A scene whose main layer records when it enters and leaves the stage.
struct Tracked : Node {
  std::string* log;
  std::string tag_name;
  Tracked(std::string* l, std::string n) : log(l), tag_name(std::move(n)) {}
  void on_enter() override { *log += tag_name + "+ "; }
  void on_exit() override { *log += tag_name + "- "; }
};

ScenePtr scene_with_layer(std::string* log, const std::string& name) {
  auto s = Scene::create();
  auto layer = std::make_shared<Tracked>(log, name);
  layer->set_name("mainlayer");
  s->add_child(layer);
  return s;
}

Node* main_layer() {
  Scene* s = Director::instance().running_scene();
  return s ? s->child_by_name("mainlayer") : nullptr;
}

TEST_F(SceneFlow, ReplacementTakesEffectAtTheNextFrame) {
  auto a = scene_with_layer(&log, "a");
  director().replace_scene(a);
  EXPECT_EQ(director().running_scene(), scene.get());
  frames(1);
  EXPECT_EQ(director().running_scene(), a.get());
  auto b = scene_with_layer(&log, "b");
  // The old scene's pending calls die with it.
  bool late = false;
  // The delay is 6 frames long and 30 frames follow, so the call would have come due. The test
  // still holds the scene, so it is leaving the stage, not destruction, that stops the call.
  a->run_action(act::sequence({act::delay(0.1f), act::call([&] { late = true; })}));
  director().replace_scene(b);
  frames(30);
  EXPECT_FALSE(late);
  EXPECT_EQ(log, "a+ a- b+ ");
}

TEST_F(SceneFlow, FadeGoesThroughBlackAndEndsInTheNewScene) {
  auto title = scene_with_layer(&log, "title");
  harness->run(title);
  frames(1);
  auto game = scene_with_layer(&log, "game");
  int game_ticks = 0;
  game->child_by_name("mainlayer")->schedule("t", [&](float) { ++game_ticks; });
  std::string touches;
  auto l = std::make_shared<TouchListener>();
  l->on_began = [&](const Touch&) {
    touches += "t";
    return false;
  };
  game->child_by_name("mainlayer")->add_touch_listener(l);
  director().replace_scene_fade(game, 0.5f);
  std::vector<int> black;
  // 0.5 s is 30 frames, so all of these 29 must still lie inside the fade.
  for (int i = 0; i < 29; ++i) {
    frames(1);
    EXPECT_TRUE(director().in_transition()) << i;
    EXPECT_EQ(main_layer(), nullptr) << i;  // no main layer while fading
    harness->touch(10, 10);
    // The last polygon lies on top of the others, so its alpha is taken as the cover's; 0 stands
    // for a frame without polygons.
    black.push_back(render->polygons.empty() ? 0 : render->polygons.back().color.a);
  }
  // Both scenes are on stage during the fade: the new one enters at its start, the old one leaves
  // at its end. A plain replacement has the opposite order, exit before enter.
  EXPECT_EQ(log, "title+ game+ ");
  // The black rises to full at the middle and falls back.
  EXPECT_LT(black[2], black[10]);
  EXPECT_GE(black[14], 240);
  EXPECT_LT(black[27], black[20]);
  frames(1);  // 0.5 s after the fade began
  EXPECT_FALSE(director().in_transition());
  EXPECT_EQ(director().running_scene(), game.get());
  EXPECT_EQ(log, "title+ game+ title- ");
  EXPECT_EQ(touches, "");
  harness->touch(10, 10);
  EXPECT_EQ(touches, "t");
  EXPECT_EQ(game_ticks, 30);  // the new scene runs from the start of the fade
}

TEST_F(SceneFlow, StoppedLoopStillHearsTheForegroundAndQuit) {
  struct App : Application {
    std::string log;
    void did_enter_background() override {
      log += "bg ";
      Director::instance().stop_animation();
      Director::instance().pause();
    }
    void will_enter_foreground() override {
      log += "fg ";
      Director::instance().start_animation();
      Director::instance().resume();
    }
  } app;
  director().set_application(&app);
  std::string touches;
  auto l = std::make_shared<TouchListener>();
  l->on_began = [](const Touch&) { return true; };
  l->on_cancelled = [&](const Touch&) { touches += "c"; };
  l->on_ended = [&](const Touch&) { touches += "e"; };
  scene->add_touch_listener(l);
  harness->press(5, 5);
  render->events.push_back({WindowEvent::Kind::Background, {}});
  frames(1);
  EXPECT_EQ(touches, "c");  // the held touch is taken away
  // The touch below would add an "e" if it were delivered while the loop is stopped. The frame
  // that brings the foreground event is the one frame drawn after this count.
  const int drawn = render->frames_begun;
  harness->touch(5, 5);
  harness->back();
  render->events.push_back({WindowEvent::Kind::Foreground, {}});
  frames(1);
  EXPECT_EQ(app.log, "bg fg ");
  EXPECT_EQ(render->frames_begun, drawn + 1);
  EXPECT_EQ(touches, "c");
  render->events.push_back({WindowEvent::Kind::Quit, {}});
  frames(1);
  EXPECT_TRUE(director().ended());
}

TEST_F(SceneFlow, PostedCallsRunOnTheNextFrame) {
  int runs = 0;
  director().post([&] {
    ++runs;
    // A call posted while posted calls run waits for the following frame, so one that posts itself
    // again can't keep a frame from ending.
    director().post([&] { ++runs; });
  });
  EXPECT_EQ(runs, 0);
  frames(1);
  EXPECT_EQ(runs, 1);
  frames(1);
  EXPECT_EQ(runs, 2);
}

TEST_F(SceneFlow, HarnessStepsInWholeFrames) {
  harness->step(1.2);
  EXPECT_EQ(director().frame_count(), 72u);
  harness->step(0.5);
  EXPECT_EQ(director().frame_count(), 102u);
  EXPECT_FALSE(harness->screenshot("/tmp/never.png"));
}

using AudioFront = EngineTest;

TEST_F(AudioFront, PlaysExistingFilesUntilShutDown) {
  AudioEngine& a = director().audio();
  EXPECT_EQ(a.play_effect("sounds.mp3"), 1);
  EXPECT_EQ(a.play_effect("sounds.mp3", true), 2);
  EXPECT_EQ(a.play_effect("missing.mp3"), -1);
  a.pause_all();
  a.resume_all();
  a.stop_all();
  a.shut_down();
  EXPECT_EQ(a.play_effect("sounds.mp3"), -1);
  a.pause_all();
  // The backend gets full paths and never hears of the missing file. The calls made after
  // shut_down don't reach it either, so the pause count below stays at 1.
  EXPECT_EQ(audio->played, (std::vector<std::string>{(root_ / "sounds.mp3").string(), (root_ / "sounds.mp3").string() + " loop"}));
  EXPECT_EQ(audio->pauses, 1);
  EXPECT_EQ(audio->resumes, 1);
  EXPECT_EQ(audio->shutdowns, 1);
}

// A file played once plays from what was decoded: its later plays do not
// look for the file again (removed, it still plays), and a file under another
// asset root is looked up afresh.
TEST_F(AudioFront, LaterPlaysOfAFileDoNotReadIt) {
  AudioEngine& a = director().audio();
  EXPECT_EQ(a.play_effect("sounds.mp3"), 1);
  std::filesystem::remove(root_ / "sounds.mp3");
  EXPECT_EQ(a.play_effect("sounds.mp3"), 2);
  EXPECT_EQ(audio->played, (std::vector<std::string>{(root_ / "sounds.mp3").string(), (root_ / "sounds.mp3").string()}));
  const std::string root = FileUtils::asset_root();
  FileUtils::set_asset_root(root + "/elsewhere");
  EXPECT_EQ(a.play_effect("sounds.mp3"), -1);
  FileUtils::set_asset_root(root);
}

TEST(Utf8Prefix, CutsOnlyAtCharacterBoundaries) {
  const std::string s = "ab가나";  // 2 + 3 + 3 bytes
  struct Case {
    std::size_t max;
    // With a limit of 4, two letters and a 3-byte syllable would need 5, so the cut falls back to
    // 2 bytes; 7 falls back to 5 in the same way.
    std::string expect;
  } cases[] = {{0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab"}, {5, "ab가"}, {7, "ab가"}, {8, "ab가나"}, {100, "ab가나"}};
  for (const Case& c : cases) EXPECT_EQ(utf8_prefix(s, c.max), c.expect) << c.max;
  char buf[6];
  // The 6-byte buffer leaves 5 for text beside the terminator, which the returned count leaves
  // out.
  EXPECT_EQ(utf8_copy(buf, sizeof buf, s), 5u);
  EXPECT_STREQ(buf, "ab가");
  // A string of 255-byte limit made of 3-byte syllables keeps 85 of them.
  std::string long_path;
  for (int i = 0; i < 100; ++i) long_path += "가";
  EXPECT_EQ(utf8_prefix(long_path, 255).size(), 255u);
  EXPECT_EQ(utf8_prefix(long_path, 254).size(), 252u);
}

}  // namespace
}  // namespace plat::fake

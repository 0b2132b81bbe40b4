// The application around the screens: launch on a view that exists, the
// background and foreground sequences (also in the middle of a fade and with
// a popup open), host values with no main layer to take them, and the round
// trip title -> game -> advert -> title.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "frontend/CLayerPop.h"
#include "platform/bridge/DesktopHost.h"
#include "frontend/CSceneAD.h"
#include "tests/frontend/TableStandIn.h"
#include "frontend/CSceneStart.h"
#include "profile/AppManager.h"
#include "app/DesktopShell.h"
#include "app/GameApplication.h"
#include "shell/HostCallbacks.h"
#include "shell/MainLayer.h"
#include "services/PPlatformAddon.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

// Checks how the application and its screens behave together when the host interrupts them. The
// Lifecycle fixture launches a GameApplication on the harness's view, so its tests begin on the
// title; they then drive simulated time, touches and host values, and read the director, the audio
// record and the recorded host calls. Moments are measured on the director's clock, which stands
// still in the background. Tests that touch the title step 1.3 s first, to get past its opening.
// NoAssets does without the application and starts the title scene itself.
constexpr double kFrame = plat::testing::Harness::kFrame;

class Lifecycle : public ScreenTest {
 protected:
  // The base fixture comes first because it provides the view that the application launches on.
  // Call recording starts before the launch, so the calls made by the launch get a time too.
  void SetUp() override {
    ScreenTest::SetUp();
    record_call_times();
    app = std::make_unique<GameApplication>();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
  }
  // The reverse of SetUp: the application goes while the harness it was launched on still exists.
  void TearDown() override {
    app.reset();
    ScreenTest::TearDown();
  }
  std::unique_ptr<GameApplication> app;
};

TEST_F(Lifecycle, LaunchUsesTheGivenViewAndRunsTheTitle) {
  EXPECT_FALSE(app->made_own_view());
  EXPECT_EQ(director().render_backend(), &harness->render());
  EXPECT_DOUBLE_EQ(director().animation_interval(), 1.0 / 60.0);
  EXPECT_EQ(calls("CallAppInfo"), 1);
  EXPECT_NE(main_layer<CSceneStart>(), nullptr);
  EXPECT_FALSE(director().in_transition()) << "the first scene comes without a fade";
}

TEST_F(Lifecycle, BackgroundStopsTheClockSoTimersResumeWhereTheyStood) {
  auto* title = main_layer<CSceneStart>();
  ASSERT_NE(title, nullptr);
  // What is already done when the sounds are paused (the last step of the
  // pause) and when they are resumed (the second step of the resume).
  struct Seen {
    // Both copies start out all false, so a hook that did not run leaves clock_paused false and
    // fails its check.
    bool animating, clock_paused, layer_paused;
  } at_pause{}, at_resume{};
  // The hooks refer to locals of this test, so they must be cleared before it returns.
  audio->on_pause_all = [&] { at_pause = {director().animating(), director().clock_paused(), title->paused()}; };
  audio->on_resume_all = [&] { at_resume = {director().animating(), director().clock_paused(), title->paused()}; };
  // Half of the 0.1 s after which the title asks for the notification permission, so that timer is
  // caught with time left to run.
  harness->step(0.05);
  harness->background();
  EXPECT_FALSE(at_pause.animating);
  EXPECT_TRUE(at_pause.clock_paused);
  EXPECT_TRUE(at_pause.layer_paused);
  EXPECT_FALSE(director().animating());
  EXPECT_TRUE(director().clock_paused());
  EXPECT_TRUE(title->paused());
  EXPECT_EQ(audio->pauses, 1);
  const double frozen = director().time();
  // Enough for both opening timers, at 0.1 s and 0.9 s, if the clock were still running.
  harness->step(2.0);
  EXPECT_EQ(director().time(), frozen);
  EXPECT_EQ(calls("AskNotificationPermission"), 0);

  harness->foreground();
  EXPECT_TRUE(at_resume.animating) << "the frame loop restarts first";
  EXPECT_TRUE(at_resume.clock_paused) << "the clock resumes after the sounds";
  EXPECT_TRUE(at_resume.layer_paused) << "the layer resumes last";
  EXPECT_TRUE(director().animating());
  EXPECT_FALSE(director().clock_paused());
  EXPECT_FALSE(title->paused());
  EXPECT_EQ(audio->resumes, 1);
  audio->on_pause_all = nullptr;
  audio->on_resume_all = nullptr;
  // The clock goes on from about 0.05 s to about 1.55 s, past both calls. The tolerance of half a
  // frame ties each call to the frame nearest its time.
  harness->step(1.5);
  // Clock time, not wall time: the opening ran as if nothing had happened.
  EXPECT_NEAR(call_time("AskNotificationPermission"), 0.1, kFrame / 2);
  EXPECT_NEAR(call_time("GetCrossCursor"), 0.9, kFrame / 2);
}

TEST_F(Lifecycle, BackgroundTakesAHeldButtonAwayWithoutActing) {
  harness->step(1.3);
  auto* title = main_layer<CSceneStart>();
  plat::Node* icon = title->child_by_tag(CSceneStart::kTagShare);
  harness->press(500, 30);
  // Asserted first, because the check for scale 1 after the background would also pass for a press
  // that had missed the icon.
  ASSERT_FLOAT_EQ(icon->scale(), 0.9f);
  harness->background();
  EXPECT_FLOAT_EQ(icon->scale(), 1.f) << "the pressed look goes with the touch";
  harness->foreground();
  // No press belongs to this release any more. If the icon still counted as held, the share call
  // would come from here.
  harness->release(500, 30);
  harness->touch(200, 50);  // the bottom strip: nothing
  EXPECT_EQ(calls("CallAppShare"), 0);
  EXPECT_EQ(title->input_state(), 1);

  // The same on the exit confirmation's buttons.
  harness->back();
  CLayerPop* popup = child_of_type<CLayerPop>(title);
  ASSERT_NE(popup, nullptr);
  // This point is on menu[1], the button that ends the application; the one for staying is at
  // (190, 324).
  harness->press(350, 324);
  harness->background();
  harness->foreground();
  harness->release(350, 324);
  EXPECT_EQ(child_of_type<CLayerPop>(title), popup);
  EXPECT_FLOAT_EQ(popup->buttons().menu[1].sprite->scale(), 1.f);
  // Gives a wrongly accepted exit time to take effect before the check.
  harness->step(0.3);
  EXPECT_FALSE(director().ended());
}

TEST_F(Lifecycle, BackgroundWithThePopupOpenPausesOnlyTheMainLayer) {
  harness->step(1.3);
  auto* title = main_layer<CSceneStart>();
  harness->back();
  CLayerPop* popup = child_of_type<CLayerPop>(title);
  ASSERT_NE(popup, nullptr);

  harness->background();
  EXPECT_TRUE(title->paused());
  // The popup is a child of the title, yet pausing the title does not mark it as paused.
  EXPECT_FALSE(popup->paused());
  harness->foreground();
  EXPECT_FALSE(title->paused());
  // Shows that the popup takes input again after the return, and the title after it.
  harness->touch(190, 324);  // stay
  EXPECT_EQ(child_of_type<CLayerPop>(title), nullptr);
  EXPECT_EQ(title->input_state(), 1);
}

TEST_F(Lifecycle, BackgroundDuringTheFadeSkipsTheLayerAndDropsHostValues) {
  harness->step(1.3);
  harness->touch(270, 600);  // start: fade to the game
  // A few frames in, the fade is running and FindMainLayer() finds neither the old screen nor the
  // new one, which is the state this test needs.
  harness->frames(3);
  ASSERT_TRUE(director().in_transition());
  ASSERT_EQ(FindMainLayer(), nullptr);

  harness->background();
  EXPECT_FALSE(director().animating());
  EXPECT_TRUE(director().clock_paused());
  EXPECT_EQ(audio->pauses, 1);
  // A value with no main layer to take it is lost, whatever it is.
  EXPECT_FALSE(SendIntValueToMainLayer(1));
  // The same value by the host's own entry. It gives no result here, so the loss shows only at the
  // end, in the application still running.
  HostCallbacks::OnSendIntValue(1);
  // Longer than the fade, so a running clock would finish it here.
  harness->step(1.0);
  EXPECT_TRUE(director().in_transition()) << "the fade stands still";

  harness->foreground();
  EXPECT_EQ(audio->resumes, 1);
  harness->step(0.5);
  ASSERT_FALSE(director().in_transition());
  auto* game = main_layer<TableStandIn>();
  ASSERT_NE(game, nullptr);
  // The background had no layer to pause; the game that arrives afterwards must not come up paused
  // either.
  EXPECT_FALSE(game->paused());
  EXPECT_FALSE(director().ended()) << "the dropped 1 did not end the application";
}

// With the saves on the writer thread, going to the background waits for
// them: a failure of the save handed off last is known, and said, before the
// pause sequence ends, with no frame in between; closing the application
// waits for them too, so the file holds the last record.
TEST_F(Lifecycle, BackgroundAndCloseFinishTheSavesHandedOff) {
  app.reset();
  app = std::make_unique<GameApplication>();
  app->set_background_saves(true);
  ASSERT_TRUE(app->applicationDidFinishLaunching());
  AppManager* profile = AppManager::GetInstance();
  const int64_t failures = profile->save_failures();
  files.set_fail_writes(true);
  testing::internal::CaptureStderr();
  profile->data.level = 7;
  EXPECT_EQ(profile->Save(), 1);  // handed off
  harness->background();
  EXPECT_EQ(profile->save_failures(), failures + 1);
  files.set_fail_writes(false);
  profile->data.level = 8;
  profile->Save();
  app.reset();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot save"), std::string::npos) << said;
  ASSERT_NE(files.get(kProfileMainFile), nullptr);
  std::vector<uint8_t> bytes = *files.get(kProfileMainFile);
  ASSERT_EQ(bytes.size(), sizeof(S_PROFILE_MAIN));
  ProfileStore::Scramble(bytes.data(), bytes.size());
  int32_t level = -1;
  std::memcpy(&level, bytes.data() + offsetof(S_PROFILE_MAIN, level), sizeof level);
  EXPECT_EQ(level, 8);
  profile->Reset();  // saves in place again for the tests that follow
}

TEST_F(Lifecycle, HostValuesWithNoMainLayerAreDropped) {
  // A scene whose only layer is not named "mainlayer".
  auto scene = plat::Scene::create();
  auto stray = CRvLayer::create<CSceneStart>();
  scene->add_child(stray);
  run<plat::Node>(scene);
  EXPECT_EQ(FindMainLayer(), nullptr);
  EXPECT_FALSE(SendIntValueToMainLayer(1));
  // Time for a title that had taken the 1 to show it, by its state or by the director's end.
  harness->step(0.3);
  EXPECT_NE(stray->input_state(), CSceneStart::kStateEnding);
  EXPECT_FALSE(director().ended());
}

TEST_F(Lifecycle, BackFromTheGameGoesThroughOneAdvertToTheTitle) {
  harness->step(1.3);
  harness->touch(270, 600);
  harness->step(0.6);
  ASSERT_NE(main_layer<TableStandIn>(), nullptr);
  harness->back();
  // The advert screen asks for its advert 0.1 s after it opens, so the request has been made by
  // now.
  harness->step(0.2);
  auto* ad = main_layer<CSceneAD>();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(AppManager::GetInstance()->ad_return_target, 13);
  EXPECT_EQ(calls("ShowADFront"), 1);
  // Forgets the calls of the first visit, which did ask for the permission, so the counts below
  // belong to the second visit.
  host.clear();
  // An answer of 0 sends the advert screen on to the title.
  HostCallbacks::OnSendIntValue(0);
  harness->step(0.2);
  auto* title = main_layer<CSceneStart>();
  ASSERT_NE(title, nullptr);
  harness->step(1.0);
  // A later visit: no permission, sign-in or notice; the cursor again.
  EXPECT_EQ(calls("AskNotificationPermission") + calls("GoogleLogin") + calls("CallNotice"), 0);
  EXPECT_EQ(calls("GetCrossCursor"), 1);
  EXPECT_EQ(title->input_state(), 1);
}

TEST_F(Lifecycle, DesktopHostAnswersReachTheScreensOnTheNextFrame) {
  bridge::DesktopHost desktop("9.8.7");
  std::vector<std::string> log;
  InstallDesktopHost(desktop, [&log](const std::string& line) { log.push_back(line); });
  // Locals are destroyed in reverse order, so this one goes before log and desktop. The host is
  // uninstalled while both still exist, also when an ASSERT returns early.
  struct Uninstall {
    ~Uninstall() { UninstallDesktopHost(); }
  } uninstall;
  // The launch's question, asked again through the desktop host.
  PPlatformAddon::CallAppInfo();
  // Still empty right after the call, because the answer arrives with the next frame and not
  // inside the call.
  EXPECT_EQ(AppManager::GetInstance()->app_info_text[3], "");
  harness->frames(1);
  EXPECT_EQ(AppManager::GetInstance()->app_info_text[3], "9.8.7");

  harness->step(1.3);
  harness->touch(270, 600);
  harness->step(0.6);
  ASSERT_NE(main_layer<TableStandIn>(), nullptr);
  harness->back();
  // Stops at the first frame that has the advert screen, so the 0.12 s below count from there. A
  // longer fixed step could run past kStateAnswered into the title. The limit of 30 frames ends
  // the wait if the screen does not come.
  for (int i = 0; i < 30 && !main_layer<CSceneAD>(); ++i) harness->frames(1);
  auto* ad = main_layer<CSceneAD>();
  ASSERT_NE(ad, nullptr);
  harness->step(0.12);  // it asks for the advert at 0.1 s; the desktop host answers 0
  EXPECT_EQ(ad->input_state(), CSceneAD::kStateAnswered);
  harness->step(0.2);
  EXPECT_NE(main_layer<CSceneStart>(), nullptr);
  EXPECT_FALSE(log.empty()) << "sign-in and notice are logged";
}

class NoAssets : public ScreenTest {};

TEST_F(NoAssets, ScreensGoOnWithoutPicturesSoundsOrFont) {
  const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "screen-test-no-assets";
  std::filesystem::create_directories(empty);
  // Has to precede the scene's creation: the start label is already missing right after run().
  use_asset_root(empty.string());
  auto* title = run<CSceneStart>(CSceneStart::createScene());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->child_by_tag(CSceneStart::kTagStartText), nullptr) << "no font, no label";
  harness->step(1.3);
  EXPECT_EQ(title->input_state(), 1);
  EXPECT_TRUE(audio->played.empty());

  harness->back();
  ASSERT_NE(child_of_type<CLayerPop>(title), nullptr);
  harness->touch(190, 324);  // stay
  EXPECT_EQ(title->input_state(), 1);
  // The same points as with assets, since where a touch counts does not depend on a loaded
  // picture.
  harness->touch(270, 600);
  harness->step(0.6);
  ASSERT_NE(main_layer<TableStandIn>(), nullptr);
  harness->back();
  harness->step(0.3);
  ASSERT_NE(main_layer<CSceneAD>(), nullptr);
  HostCallbacks::OnSendIntValue(0);
  harness->step(0.3);
  EXPECT_NE(main_layer<CSceneStart>(), nullptr);
}

}  // namespace
}  // namespace screentest

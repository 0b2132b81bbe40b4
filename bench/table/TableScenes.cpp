/*
 * Sets up the real table views with fixed hands and an in-memory profile, so that a benchmark can
 * time the same moments over and over. The constructor prepares the global services and puts the
 * three views on one scene; after that the caller alternates between start_cycle and running as
 * many director frames as it returned. start_cycle draws nothing itself: it deals cards, starts
 * actions and remembers which scene is set up, so that a repeated call can keep the table or its
 * running animation.
 */
#include "bench/table/TableScenes.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "table/CNodeBar.h"
#include "table/CNodeCard.h"
#include "table/CNodeGUI.h"
#include "tests/table/HandLayout.h"

namespace bench {

// The benchmark compares these strings with its --scene argument and builds screenshot file names
// from them, so changing one changes both.
const char* scene_name(SceneKind kind) {
  switch (kind) {
    case SceneKind::Scatter: return "scatter";
    case SceneKind::Bomb: return "bomb";
    case SceneKind::Sweep: return "sweep";
    case SceneKind::Turn: return "turn";
  }
  return "?";
}

TableScenes::TableScenes(plat::RenderBackend& render, plat::AudioBackend& audio, const std::string& asset_dir) {
  // The store must be in place before the profile loads, and the director must be initialised
  // before make_views runs a scene on it.
  os::set_files(&files_);
  os::set_fixed_calendar_seconds(1767225600);
  AppManager* profile = AppManager::GetInstance();
  profile->Reset();
  profile->Load();
  profile->data.game_speed = 0;  // factor 2
  plat::FileUtils::set_asset_root(asset_dir);
  plat::Director::instance().init(&render, &audio);
  make_views();
}

TableScenes::~TableScenes() {
  plat::Director::instance().shutdown();
  // The global pointer refers to a member of this object, so it is cleared before that member is
  // destroyed.
  os::set_files(nullptr);
}

void TableScenes::make_views() {
  CGameManager::GetInstance()->init_start();
  scene_ = plat::Scene::create();
  gui_ = CNodeGUI::create();
  view_ = CNodeCard::create();
  bar_ = CNodeBar::create();
  scene_->add_child(gui_);
  scene_->add_child(view_);
  scene_->add_child(bar_);
  plat::Director::instance().run_scene(scene_);
}

int TableScenes::start_cycle(SceneKind kind) {
  constexpr int kSecond = 60;
  if (kind != running_ && scatter_running_) {
    // The scatter would start itself again for ever: end it.
    view_->setOnEndReadyCard({});
    // The callback is removed first, so that nothing can restart the scatter while its actions are
    // being stopped.
    view_->stop_all_actions();
    scatter_running_ = false;
  }
  // Must be read before running_ is overwritten; set_up_ keeps the very first call from counting
  // as a repeat.
  const bool again = set_up_ && kind == running_;
  running_ = kind;
  set_up_ = true;
  switch (kind) {
    case SceneKind::Scatter:
      // The scatter starts itself again at its end: frames run on without a
      // new set-up.
      if (!scatter_running_) {
        viewtest::lay_out(viewtest::Layout{});
        view_->initCard();
        gui_->initGUI();
        view_->setOnEndReadyCard([this] { view_->setReadyCard_Ani(); });
        view_->setReadyCard_Ani();
        scatter_running_ = true;
      }
      return kSecond;
    case SceneKind::Bomb: {
      // Dealt afresh in each cycle, because the throws move cards out of the hand.
      viewtest::Layout layout = viewtest::mid_hand();
      layout.floor[4] = {12};
      layout.hands[0] = {13, 14, 15, 1, 21, 37, 30};
      layout.captured[0] = {8, 4, 5, 9, 2, 3, 6, 7, 33, 49};
      viewtest::lay_out(layout);
      view_->loadCard();
      gui_->initGUI();
      float length = 0, delay = 0;
      for (int order = 0; order < 3; ++order) {
        length = view_->actionMoveCardPlayerToBadak(delay, 0, 13 + order, 4, order + 1, order, order == 2);
        if (order > 0) view_->make_card_bomb_sprite(0, order, 50 + order);
        delay += 0.15f;
      }
      // The throws start at 0, 0.15 and 0.3, leaving delay at 0.45, which is added to the length
      // returned for the last throw.
      const float blast = length + delay;
      // With a blast of 1.2 and a speed factor of 2, the cycle is (0.6 + 0.9) * 60 = 90 frames.
      view_->effAni_Bomb(4, blast);
      // From the play to the end of the blast (scaled wait, plain blast).
      return static_cast<int>((blast / view_->speedFactor() + 0.9f) * kSecond);
    }
    case SceneKind::Sweep:
      // One table, a new banner every second.
      if (!again) {
        viewtest::lay_out_mid_hand();
        view_->loadCard();
        gui_->initGUI();
      }
      // Runs on repeats too, unlike the deal above.
      view_->effAni_Clean(0);
      return kSecond;
    case SceneKind::Turn:
      // Laid out once: the frames after it are the steady wait for a touch.
      if (again) return 2 * kSecond;
      viewtest::lay_out_mid_hand();
      view_->loadCard();
      gui_->initGUI();
      view_->set_sprite_card_match(1, 0);
      view_->set_sprite_card_match(21, 1);
      view_->set_sprite_card_match(37, 2);
      view_->set_sprite_card_mark_bomb(13, 4);
      view_->set_sprite_card_mark_bomb(33, -1);
      view_->set_sprite_card_match_nothing(30);
      return 2 * kSecond;
  }
  return kSecond;
}

}  // namespace bench

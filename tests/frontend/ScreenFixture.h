#pragma once
// Shared set-up of the screen tests: the profile on an in-memory file store
// with a new profile's defaults, the recording host as the bridge transport,
// and the engine on the null (or offscreen) backend with a manual clock and
// an audio double that records what it was asked to play.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/CRvLayer.h"
#include "frontend/LobbyRows.h"
#include "platform/bridge/RecordingHost.h"
#include "platform/os/MemoryFileStore.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/testing/Harness.h"

class CSceneStart;
class CSceneOption;

namespace screentest {

// The lobby's rows by what they are (their places follow the row table).
namespace row {
inline constexpr int kRanking = lobby_row_of(37), kStats = lobby_row_of(39), kSpeed = lobby_row_of(41),
                     kBackground = lobby_row_of(43), kSound = lobby_row_of(45), kSocial = lobby_row_of(47),
                     kShare = lobby_row_of(48), kMoreGames = lobby_row_of(49), kInfo = lobby_row_of(50),
                     kRules = lobby_row_of(51), kRating = lobby_row_of(52), kPrivacy = lobby_row_of(53),
                     kFooter = lobby_row_of(54), kAiLevel = lobby_row_of(80), kGuide = lobby_row_of(88);
}  // namespace row

class FakeAudio final : public plat::AudioBackend {
 public:
  int play(const std::string& path, bool loop) override {
    played.push_back(path);
    looped.push_back(loop);
    return next_id++;
  }
  void stop(int) override {}
  void pause_all() override {
    ++pauses;
    if (on_pause_all) on_pause_all();
  }
  void resume_all() override {
    ++resumes;
    if (on_resume_all) on_resume_all();
  }
  void stop_all() override {}
  void shutdown() override { ++shutdowns; }

  std::vector<std::string> played;
  std::vector<bool> looped;
  int next_id = 1, pauses = 0, resumes = 0, shutdowns = 0;
  // Run inside pause_all / resume_all (to see what was done before them).
  std::function<void()> on_pause_all, on_resume_all;
};

// Stands in for the screen that opens a popup: a main layer that takes every
// touch and Back key reaching it (counting them, so a test sees what a popup
// let through) and records the values sent to it.
class OwnerLayer : public CRvLayer {
 public:
  // The busy input state an owner holds while its popup is open.
  static constexpr int kStatePopupOpen = 14;

  bool init() override;
  void onSendIntValue(int value) override { values.push_back(value); }

  int touches = 0;
  int backs = 0;
  std::vector<int> values;

 protected:
  bool onTouchBegan(const plat::Touch&) override;
  void onKeyReleased(plat::KeyEvent& event) override;
};

// Texts of every label under `node` (itself included), depth first in
// drawing order.
std::vector<std::string> texts_under(plat::Node* node);
// True when some label under `node` reads `text`.
bool has_text(plat::Node* node, const std::string& text);

// The generated assets of the build (pictures, sounds, font). Every screen
// test reads them: labels need the font, the audio double needs the sound
// files to exist, and the null backend reads the pictures' sizes.
std::string real_asset_dir();
bool real_assets_present();

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Restarts the engine on the offscreen backend with the real assets;
  // returns its surface (nullptr if the backend is not an offscreen one).
  plat::backend::OffscreenBackend* use_offscreen_with_real_assets();
  // Restarts the engine on the null backend and a new audio double, reading
  // assets from `root`.
  void use_asset_root(const std::string& root);

  plat::Director& director() { return plat::Director::instance(); }
  // The running scene's main layer, as a T (nullptr if none or another class).
  template <class T>
  T* main_layer() const;
  // Runs `scene` (replacing the running one at once: one frame passes then)
  // and returns its main layer as a T. Scene times count from here.
  template <class T>
  T* run(plat::ScenePtr scene) {
    plat::Scene* raw = scene.get();
    harness->run(std::move(scene));
    // A replacement takes effect at the next frame, whose clock step the new
    // scene already lives through.
    scene_start = director().time();
    if (director().running_scene() != raw) harness->frames(1);
    return main_layer<T>();
  }
  // Seconds since the last run().
  double scene_time() const { return plat::Director::instance().time() - scene_start; }
  // Number of host calls of `name` so far.
  int calls(const char* name) const { return host.count(name); }
  // Scene time of every host call from now on, by name.
  void record_call_times();
  // Scene time of the first recorded call of `name`; -1 when none was made.
  double call_time(const std::string& name) const;
  // Times effect `id` was handed to the audio double.
  int plays_of(int effect) const;
  // A later title visit with no cross-promotion answer: the title accepts
  // input from 0.65 s; runs it until then.
  CSceneStart* ready_title();
  // The lobby, built and accepting input (it is ready on its first frame).
  CSceneOption* ready_lobby();
  // Where row `row` of the lobby is on screen now (its centre; follows the
  // scroll).
  static plat::Point lobby_row_point(const CSceneOption* lobby, int row);
  // Taps a lobby row and runs the frames that follow until a popup it opens
  // accepts input (0.3 s).
  void tap_lobby_row(const CSceneOption* lobby, int row);
  // The popup of type T the lobby has open (nullptr when none is).
  template <class T>
  T* lobby_popup(CSceneOption* lobby) const;
  // Advances to `seconds` of scene time (whole frames).
  void advance_to(double seconds);
  // What a new process finds after the application ended: the engine again
  // on the null backend with the real assets, the profile read again from
  // the files it saved.
  void restart_on_saved_files();
  // Both save files have their exact sizes (the random-input walks check
  // this after every step).
  ::testing::AssertionResult save_files_keep_their_sizes();

  // Runs a new scene whose main layer is an OwnerLayer.
  OwnerLayer* run_owner();
  // Opens a popup of class T on the running OwnerLayer (a new one when none
  // runs) as screens open theirs: the owner's popup-open flag set, its input
  // state busy, the popup added with `z_order` and `tag`. nullptr when the
  // popup's set-up fails.
  template <class T>
  T* open_popup(int z_order = 0, int tag = 0);
  // The same, then steps until the popup accepts input (at most 2 s).
  template <class T>
  T* open_ready_popup(int z_order = 0, int tag = 0);
  // True once the popup last opened has been removed and destroyed.
  bool popup_gone() const { return popup_alive.expired(); }

  OwnerLayer* owner = nullptr;
  std::weak_ptr<plat::Node> popup_alive;

  os::MemoryFileStore files;
  bridge::RecordingHost host;
  std::unique_ptr<bridge::ScopedTransport> transport;
  std::unique_ptr<plat::testing::Harness> harness;
  FakeAudio* audio = nullptr;  // owned by the harness
  std::vector<std::pair<std::string, double>> call_times;
  double scene_start = 0;
};

// The colour at a design position (origin bottom-left, y up) on a 540 x 960
// offscreen surface.
plat::Color design_pixel(const plat::backend::OffscreenBackend& surface, float x, float y);

plat::Node* find_main_layer_node();
plat::Node* lobby_node(CSceneOption* lobby);

// The first direct child of `parent` that is a T, nullptr if none.
template <class T>
T* child_of_type(plat::Node* parent) {
  if (!parent) return nullptr;
  for (const plat::NodePtr& child : parent->children())
    if (auto* t = dynamic_cast<T*>(child.get())) return t;
  return nullptr;
}

template <class T>
T* ScreenTest::lobby_popup(CSceneOption* lobby) const {
  return child_of_type<T>(lobby_node(lobby));
}

template <class T>
T* ScreenTest::open_popup(int z_order, int tag) {
  if (!owner || main_layer<OwnerLayer>() != owner) owner = run_owner();
  if (!owner) return nullptr;
  std::shared_ptr<T> popup = CRvLayer::create<T>();
  if (!popup) return nullptr;
  owner->set_popup_open(true);
  owner->set_input_state(OwnerLayer::kStatePopupOpen);
  T* raw = popup.get();
  popup_alive = popup;
  owner->add_child(std::move(popup), z_order, tag);
  return raw;
}

template <class T>
T* ScreenTest::open_ready_popup(int z_order, int tag) {
  T* popup = open_popup<T>(z_order, tag);
  for (int frame = 0; popup && popup->input_state() != kInputReady && frame < 120; ++frame) harness->frames(1);
  return popup;
}

template <class T>
T* ScreenTest::main_layer() const {
  return dynamic_cast<T*>(find_main_layer_node());
}

}  // namespace screentest

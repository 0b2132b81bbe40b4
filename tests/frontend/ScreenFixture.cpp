/*
 * Builds and tears down the surroundings a screen test runs in: an in-memory save store, a freshly
 * loaded profile, a recording host transport and a harness with a chosen render backend. SetUp
 * installs them in that order, the helpers then start a scene and drive it by touches and scene
 * time, and TearDown undoes it all. The profile and the file store hook are process-wide, so each
 * test has to leave them reset. Free helpers read label texts and pixels back for the assertions.
 */
#include "tests/frontend/ScreenFixture.h"

#include <filesystem>

#include "frontend/CSceneOption.h"
#include "frontend/CSceneStart.h"
#include "frontend/SceneFlow.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "tests/frontend/TableStandIn.h"
#include "profile/AppManager.h"
#include "shell/MainLayer.h"
#include "shell/SoundTable.h"

namespace screentest {

std::string real_asset_dir() { return AMBRELL_TEST_ASSET_DIR; }

bool real_assets_present() {
  return std::filesystem::exists(std::filesystem::path(real_asset_dir()) / "pzImage/menu/title_object.png");
}

plat::Node* find_main_layer_node() { return FindMainLayer(); }

plat::Node* lobby_node(CSceneOption* lobby) { return lobby; }

bool OwnerLayer::init() {
  bind_touch(true);
  bind_keys();
  m_nInputState = kInputReady;
  return true;
}

bool OwnerLayer::onTouchBegan(const plat::Touch&) {
  ++touches;
  return true;
}

void OwnerLayer::onKeyReleased(plat::KeyEvent& event) {
  ++backs;
  event.handled = true;
}

// Collects in pre-order, a node's own text before those of its children, so the result follows the
// tree and not the screen position. A null node gives an empty list.
std::vector<std::string> texts_under(plat::Node* node) {
  std::vector<std::string> texts;
  if (!node) return texts;
  if (auto* label = dynamic_cast<plat::Label*>(node)) texts.push_back(label->text());
  for (const plat::NodePtr& child : node->children()) {
    std::vector<std::string> below = texts_under(child.get());
    texts.insert(texts.end(), below.begin(), below.end());
  }
  return texts;
}

bool has_text(plat::Node* node, const std::string& text) {
  for (const std::string& t : texts_under(node))
    if (t == text) return true;
  return false;
}

void ScreenTest::SetUp() {
  // A failed assertion leaves SetUp at once, so the harness and transport stay null; TearDown
  // still runs and copes with that.
  ASSERT_TRUE(real_assets_present()) << "build the assets target first: " << real_asset_dir();
  // The store must be in place before the profile loads, or Load would not read from this test's
  // files.
  os::set_files(&files);
  AppManager* profile = AppManager::GetInstance();
  profile->Reset();
  profile->Load();  // no file: a new profile's defaults (effect sound on, vibration off)
  profile->LoadByte();
  transport = std::make_unique<bridge::ScopedTransport>(host);
  SceneFlow::set_game_scene_factory([] { return TableStandIn::createScene(); });
  use_asset_root(real_asset_dir());
}

// Imitates a new process: the harness and its scenes are replaced and the profile is read again,
// while the file store keeps what was saved.
void ScreenTest::restart_on_saved_files() {
  use_asset_root(real_asset_dir());
  AppManager* profile = AppManager::GetInstance();
  profile->Reset();
  profile->Load();
  profile->LoadByte();
}

::testing::AssertionResult ScreenTest::save_files_keep_their_sizes() {
  const int64_t main = files.size(kProfileMainFile), bytes = files.size(kProfileByteFile);
  if (main == static_cast<int64_t>(kProfileMainSize) && bytes == static_cast<int64_t>(kProfileByteSize))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << kProfileMainFile << " is " << main << " bytes (" << kProfileMainSize
                                       << " expected), " << kProfileByteFile << " is " << bytes << " bytes ("
                                       << kProfileByteSize << " expected)";
}

void ScreenTest::use_asset_root(const std::string& root) {
  // The old harness goes first, so two never exist at once.
  harness.reset();
  auto fake = std::make_unique<FakeAudio>();
  // The harness takes ownership of the fake; the raw pointer kept here is valid only as long as
  // that harness lives.
  audio = fake.get();
  plat::BackendOptions options;
  options.kind = plat::BackendKind::Null;
  harness = std::make_unique<plat::testing::Harness>(plat::create_backends(options).render, std::move(fake), root);
}

plat::backend::OffscreenBackend* ScreenTest::use_offscreen_with_real_assets() {
  harness.reset();
  // The fake died with the old harness, and a null pointer makes plays_of answer 0 here.
  audio = nullptr;
  plat::BackendOptions options;
  options.kind = plat::BackendKind::Offscreen;
  harness = std::make_unique<plat::testing::Harness>(plat::create_backends(options).render, nullptr,
                                                     real_asset_dir());
  return dynamic_cast<plat::backend::OffscreenBackend*>(&harness->render());
}

plat::Color design_pixel(const plat::backend::OffscreenBackend& surface, float x, float y) {
  // Design coordinates count y upwards and surface rows count downwards: y 0 reads row
  // kDesignHeight - 1.
  return surface.pixel(static_cast<int>(x), static_cast<int>(plat::kDesignHeight - 1 - y));
}

void ScreenTest::record_call_times() {
  host.on_call([this](const bridge::RecordingHost::Call& call) {
    call_times.emplace_back(call.name, scene_time());
  });
}

double ScreenTest::call_time(const std::string& name) const {
  for (const auto& [n, t] : call_times)
    if (n == name) return t;
  // Scene times are not negative, so -1 marks a name that was not recorded.
  return -1;
}

int ScreenTest::plays_of(int effect) const {
  if (!audio) return 0;
  const std::string path = plat::FileUtils::full_path(std::string(kSoundFolder) + GetSoundFile(effect));
  int n = 0;
  for (const std::string& p : audio->played) n += p == path;
  return n;
}

CSceneStart* ScreenTest::ready_title() {
  AppManager::GetInstance()->title_visited = true;
  // The answer has to be set before the scene is created and run, since the scene may ask at any
  // point from then on.
  host.answer("GetCrossCursor", bridge::HostValue::of_int(-1));
  auto* title = run<CSceneStart>(CSceneStart::createScene());
  harness->step(0.65);
  return title;
}

CSceneOption* ScreenTest::ready_lobby() {
  auto* lobby = run<CSceneOption>(CSceneOption::createScene());
  harness->frames(1);
  return lobby;
}

plat::Point ScreenTest::lobby_row_point(const CSceneOption* lobby, int row) {
  // Adding the scroll offset turns the row's place in the content into where it is now, so the
  // point is stale once the list scrolls.
  return plat::Point{270, static_cast<float>(lobby_row_y(row)) + lobby->scroll_view()->content_offset().y};
}

void ScreenTest::tap_lobby_row(const CSceneOption* lobby, int row) {
  const plat::Point p = lobby_row_point(lobby, row);
  harness->touch(p.x, p.y);
  harness->step(0.3);
}

OwnerLayer* ScreenTest::run_owner() {
  owner = run<OwnerLayer>(CRvLayer::make_scene(CRvLayer::create<OwnerLayer>()));
  return owner;
}

void ScreenTest::advance_to(double seconds) {
  const double now = scene_time();
  // A time already passed is a no-op, as the scene clock cannot run backwards.
  if (seconds > now) harness->step(seconds - now);
}

void ScreenTest::TearDown() {
  // Scenes are destroyed while the transport, profile and file store they may still use are in
  // place.
  harness.reset();
  transport.reset();
  SceneFlow::set_game_scene_factory({});
  AppManager::GetInstance()->Reset();
  os::set_files(nullptr);
}

}  // namespace screentest

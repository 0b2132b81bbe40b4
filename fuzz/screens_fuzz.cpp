// Fuzzes what the screens make of the two save files: the records are loaded
// as the game loads them at start-up, then shown on the title, in the lobby
// (its statistics popup) and on the game table through a hand that seat 0
// plays by touches, on the null backend with a manual clock. Built with the
// sanitizers, any overflow in a value shown or sent to the host aborts.
//
// Input: as profile_fuzz's, the bytes of "uAmbrell.100" followed by those of
// "uAmbrell.101", as they lie on disk (scrambled).
//
// The pictures and the font are read from AMBRELL_FUZZ_ASSET_DIR when it is
// set (scripts/fuzz.sh passes the default build's assets), so that every
// sprite and label is made as in the game; without it the screens run on
// empty textures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "frontend/CSceneOption.h"
#include "frontend/LobbyRows.h"
#include "frontend/SceneFlow.h"
#include "platform/bridge/HostBridge.h"
#include "platform/bridge/RecordingHost.h"
#include "platform/engine/ScrollView.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "platform/testing/Harness.h"
#include "profile/AppManager.h"
#include "shell/MainLayer.h"
#include "table/TableAutoplay.h"

namespace {

constexpr int64_t kCalendar = 1767225600;
// Long enough for the title's opening and the lobby's fades.
constexpr double kTitleSeconds = 3.0;
constexpr double kFadeSeconds = 0.6;
// A hand runs about half a minute of game time; a damaged one may not end,
// so the table gets at most this many frames.
constexpr int kMaxTableFrames = 120 * 60;

plat::testing::Harness& harness() {
  static std::unique_ptr<plat::testing::Harness> instance = [] {
    const char* assets = std::getenv("AMBRELL_FUZZ_ASSET_DIR");
    return plat::testing::make_harness(plat::BackendKind::Null, assets != nullptr ? assets : "");
  }();
  return *instance;
}

void PutSaveFiles(os::MemoryFileStore& store, const uint8_t* data, size_t size) {
  store.clear();
  const size_t main_size = size < kProfileMainSize ? size : kProfileMainSize;
  store.put(kProfileMainFile, std::vector<uint8_t>(data, data + main_size));
  if (size > kProfileMainSize) {
    store.put(kProfileByteFile, std::vector<uint8_t>(data + kProfileMainSize, data + size));
  }
}

// The lobby with its statistics popup opened by a tap on its row.
void ShowStatistics(plat::testing::Harness& h) {
  h.director().run_scene(SceneFlow::create_lobby_scene());
  h.step(kFadeSeconds);
  auto* lobby = dynamic_cast<CSceneOption*>(FindMainLayer());
  if (lobby == nullptr) std::abort();
  const float y = static_cast<float>(lobby_row_y(lobby_row_of(39))) + lobby->scroll_view()->content_offset().y;
  h.touch(270, y);
  h.step(kFadeSeconds);
  h.back();
  h.step(kFadeSeconds);
}

// The table until seat 0's autoplay has finished one hand (or the frames run out).
void PlayAHand(plat::testing::Harness& h) {
  h.director().run_scene(SceneFlow::create_game_scene());
  TableAutoplay player(1, nullptr);
  for (int frame = 0; frame < kMaxTableFrames && !player.done(); ++frame) {
    player.tick();
    h.frames(1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static os::MemoryFileStore store;
  static bridge::RecordingHost host;
  plat::testing::Harness& h = harness();
  os::set_files(&store);
  bridge::set_transport(&host);
  os::set_fixed_calendar_seconds(kCalendar);
  PutSaveFiles(store, data, size);
  host.clear();
  AppManager::GetInstance()->Reset();

  GameApplication::install_game_table();
  {
    GameApplication app;
    app.applicationDidFinishLaunching();  // loads both files, runs the title
    h.step(kTitleSeconds);
    ShowStatistics(h);
    PlayAHand(h);
  }
  return 0;
}

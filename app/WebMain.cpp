// The game in a web browser: the same application on the SDL canvas window,
// its frames driven by the page's animation frames, saving in the page's
// persistent directory (kept in IndexedDB by the page), with the page's
// JavaScript host answering the host calls.
//
// The page starts it with the arguments of its address:
//   (none)                          the game, saving in /data
//   --autoplay N [--time T] [--jsonl]
//       N hands played as `ambrell --autoplay` plays them, on a fresh
//       profile in memory (no saved data is read or written), the calendar
//       standing at T; every animation frame runs as many 1/60 s steps as fit
//       in about 12 ms; --jsonl writes each hand's line to the console
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/backend/DrawGate.h"
#include "platform/backend/WebPageEvents.h"
#include "platform/bridge/WebHost.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "platform/os/WebLoop.h"
#include "platform/os/WebStorage.h"
#include "profile/AppManager.h"
#include "app/Autoplay.h"
#include "app/GameApplication.h"
#include "app/StartHook.h"
#include "app/WebHandLines.h"
#include "app/WebHistoryExport.h"
#include "app/WebShell.h"
#include "flow/TableHistory.h"

namespace {

constexpr const char* kAssetRoot = "/assets";
constexpr const char* kDataDir = "/data";
// Autoplay steps per animation frame: as many as fit in this (the rest of a
// 16.7 ms frame is the browser's).
constexpr std::chrono::microseconds kAutoplayBudget{12000};

bool whole_number(const char* text, long long& out) {
  const std::string_view t(text);
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && end == t.data() + t.size();
}

struct Options {
  AutoplayOptions autoplay;
  std::optional<int64_t> time;
};

bool parse(int argc, char** argv, Options& options) {
  AutoplayOptions& o = options.autoplay;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    long long number = 0;
    if (arg == "--autoplay" && i + 1 < argc && whole_number(argv[i + 1], number) && number > 0) {
      o.hands = number;
      ++i;
    } else if (arg == "--time" && i + 1 < argc && whole_number(argv[i + 1], number) && number >= 0) {
      options.time = number;
      ++i;
    } else if (arg == "--jsonl") {
      o.jsonl = true;
    } else {
      std::fprintf(stderr, "ambrell: the page's address has a bad value at '%s' (autoplay=N hands above 0, "
                   "time=T calendar seconds of 0 or more)\n", argv[i]);
      return false;
    }
  }
  return true;
}

// As many autoplay steps as fit in the budget, only the last one drawn (the
// one the browser shows); true while the run goes on.
bool autoplay_frame(Autoplay& player, plat::backend::DrawGate& gate) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  Clock::duration step_cost{};
  for (;;) {
    const auto before = Clock::now();
    // The step that would end past the budget is the frame's last.
    const bool last = before - start + 2 * step_cost >= kAutoplayBudget;
    gate.set_open(last);
    const bool more = player.step(nullptr);
    step_cost = Clock::now() - before;
    if (!more) {
      gate.set_open(true);
      return false;
    }
    if (last) return true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) return 2;
  const AutoplayOptions& autoplay = options.autoplay;
  std::error_code ec;
  std::filesystem::create_directories(kDataDir, ec);
  plat::FileUtils::set_writable_dir(kDataDir);
  plat::FileUtils::set_asset_root(kAssetRoot);
  const bool autoplaying = autoplay.hands > 0;
  if (autoplaying) {
    // A fresh profile that lives and dies with the page.
    static os::MemoryFileStore memory;
    os::set_files(&memory);
    if (options.time) os::set_fixed_calendar_seconds(*options.time);
  } else {
    os::web::install_persistent_store();
    // A player's own game: each hand's salt from the browser's random source,
    // and its history to export from the list of the last hands.
    table_recorder().set_derived_salt(false);
    InstallWebHistoryExport();
    // A flush that did not reach the browser's storage is a failed save: the
    // player is told, play goes on from memory and the next save tries again.
    os::web::set_flush_failure_handler([](const std::string& reason) {
      AppManager::GetInstance()->ReportStorageFailure(std::string("cannot save ") + kDataDir +
                                                      " to the browser's storage (" + reason + ")");
    });
  }

  GameApplication* app = NativeStartHook();
  app->set_start_at_table(autoplaying);
  app->set_guide_enabled(!autoplaying);
  // The canvas is the window: its drawing size follows the size the page
  // gives the element, and the game fills it exactly.
  plat::BackendOptions backend_options;
  backend_options.kind = plat::BackendKind::Window;
  backend_options.window_scale = 1;
  backend_options.title = GameApplication::kViewName;
  static plat::Backends backends = plat::create_backends(backend_options);
  static plat::backend::DrawGate gate(*backends.render);
  plat::Director& director = plat::Director::instance();
  // Autoplay draws through the gate, which lets only each animation frame's
  // last step through.
  director.init(autoplaying ? &gate : backends.render.get(), backends.audio.get());

  static bridge::WebHost host;
  InstallWebHost(host);
  plat::backend::install_web_page_events();

  // Seat 0's player (or the page's hand lines) is there before the first table.
  static std::unique_ptr<Autoplay> player;
  static std::unique_ptr<WebHandLines> hand_lines;
  if (autoplaying) {
    player = std::make_unique<Autoplay>(autoplay);
  } else {
    hand_lines = std::make_unique<WebHandLines>();
  }
  app->applicationDidFinishLaunching();

  os::web::run_animation_frames([&director](double dt) {
    if (player) {
      if (!autoplay_frame(*player, gate)) {
        player->finish();
        os::web::end_animation_frames();
      }
      return;
    }
    director.frame(dt);
    // The player left the game (the exit confirmation): the page says so.
    if (director.ended()) os::web::end_animation_frames();
  });
}

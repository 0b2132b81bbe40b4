// The desktop game: the game in a window (or headless on the offscreen
// surface), saving in the user's data directory, with the desktop host
// answering the host calls.
//
//   ambrell [--data-dir DIR] [--assets DIR] [--scale S] [--offscreen] [--at-table]
//           [--screenshot SECONDS PATH]
//   ambrell --autoplay N [--time T] [--jsonl] (--null | --offscreen)
//           [--shots DIR --shot-every S] [--data-dir DIR] [--assets DIR]
//   ambrell --record-input FILE [--data-dir DIR] ...
//   ambrell --offscreen --replay-input FILE [--data-dir DIR] [--time T]
//           [--screenshot SECONDS PATH | --shots DIR --shot-every S]
//
// --at-table starts at the game table instead of the title, as the autoplay
// does but played by hand (the idle benchmark measures the table waiting for
// a touch this way).
//
// A recording writes FILE (see app/InputScript.h) and keeps the save files
// as they were at the start in FILE.data/. A replay starts from a copy of
// FILE.data/ (when there is one) in the data directory (a new temporary one
// when none is given, so a player's own saves are never replaced), and ends
// one second after the last event unless a screenshot time is given. A
// malformed FILE is refused with status 2 before anything runs.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/bridge/DesktopHost.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "app/Autoplay.h"
#include "app/DesktopShell.h"
#include "app/GameApplication.h"
#include "app/InputSession.h"
#include "platform/os/Clock.h"
#include "app/StartHook.h"
#include "profile/AppManager.h"

#ifndef AMBRELL_DEFAULT_ASSET_DIR
#define AMBRELL_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

constexpr double kMaxWindowScale = 8;
constexpr double kMaxScreenshotSeconds = 3600;

struct Options {
  std::string data_dir;
  std::string assets = AMBRELL_DEFAULT_ASSET_DIR;
  float scale = 0;
  bool offscreen = false;
  double screenshot_seconds = -1;
  std::string screenshot_path;
  std::string record_input;
  std::string replay_input;
  std::string shots_dir;
  double shot_every = 0;
  std::optional<int64_t> time;
  bool null_backend = false;
  int64_t autoplay_hands = 0;  // 0: no autoplay
  bool at_table = false;       // start at the table instead of the title
  bool jsonl = false;
};

void usage() {
  std::fputs(
      "usage: ambrell [--data-dir DIR] [--assets DIR] [--scale S] [--offscreen] [--at-table]\n"
      "               [--screenshot SECONDS PATH]\n"
      "       ambrell --autoplay N [--time T] [--jsonl] (--null | --offscreen)\n"
      "               [--shots DIR --shot-every S] [--data-dir DIR] [--assets DIR]\n"
      "       ambrell --record-input FILE [--data-dir DIR] [--assets DIR] [--scale S]\n"
      "       ambrell --offscreen --replay-input FILE [--data-dir DIR] [--assets DIR] [--time T]\n"
      "               [--screenshot SECONDS PATH | --shots DIR --shot-every S]\n",
      stderr);
}

// A decimal number such as "2" or "0.75" (no floating-point from_chars here).
bool parse_decimal(std::string_view text, double& out) {
  if (text.empty()) return false;
  std::size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  long long w = 0;
  if (!whole.empty()) {
    auto [p, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), w);
    if (ec != std::errc() || p != whole.data() + whole.size() || w < 0) return false;
  } else if (frac.empty()) {
    return false;
  }
  double value = static_cast<double>(w);
  double unit = 0.1;
  for (char c : frac) {
    if (c < '0' || c > '9') return false;
    value += (c - '0') * unit;
    unit /= 10;
  }
  out = value;
  return true;
}

std::string default_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/ambrell";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/ambrell";
}

// Reads the options into `o`; false with what is wrong (and what is allowed)
// in `error`.
bool parse(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* v = nullptr;
    auto value = [&](const char* what) {
      if (i + 1 >= argc) {
        error = "option " + arg + " needs " + what;
        return false;
      }
      v = argv[++i];
      return true;
    };
    if (arg == "--data-dir") {
      if (!value("a directory")) return false;
      o.data_dir = v;
    } else if (arg == "--assets") {
      if (!value("a directory")) return false;
      o.assets = v;
    } else if (arg == "--scale") {
      constexpr const char* kScaleRange = "a window scale above 0 and at most 8 (such as 0.5 or 1)";
      double s = 0;
      if (!value(kScaleRange)) return false;
      if (!parse_decimal(v, s) || s <= 0 || s > kMaxWindowScale) {
        error = std::string("option --scale needs ") + kScaleRange + ", not '" + v + "'";
        return false;
      }
      o.scale = static_cast<float>(s);
    } else if (arg == "--offscreen") {
      o.offscreen = true;
    } else if (arg == "--null") {
      o.null_backend = true;
    } else if (arg == "--jsonl") {
      o.jsonl = true;
    } else if (arg == "--at-table") {
      o.at_table = true;
    } else if (arg == "--autoplay") {
      if (!value("a number of hands")) return false;
      const std::string_view text = v;
      long long n = 0;
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (ec != std::errc() || p != text.data() + text.size() || n <= 0) {
        error = std::string("option --autoplay needs a number of hands above 0, not '") + v + "'";
        return false;
      }
      o.autoplay_hands = n;
    } else if (arg == "--screenshot") {
      constexpr const char* kSecondsRange = "a time in seconds from 0 to 3600 and a PNG path";
      double s = 0;
      if (!value(kSecondsRange)) return false;
      if (!parse_decimal(v, s) || s > kMaxScreenshotSeconds) {
        error = std::string("option --screenshot needs ") + kSecondsRange + ", not '" + v + "'";
        return false;
      }
      o.screenshot_seconds = s;
      if (!value("a PNG path after the seconds")) return false;
      o.screenshot_path = v;
    } else if (arg == "--record-input") {
      if (!value("a file to record into")) return false;
      o.record_input = v;
    } else if (arg == "--replay-input") {
      if (!value("a recorded file")) return false;
      o.replay_input = v;
    } else if (arg == "--shots") {
      if (!value("a directory")) return false;
      o.shots_dir = v;
    } else if (arg == "--shot-every") {
      constexpr const char* kEveryRange = "seconds above 0 and at most 3600";
      double s = 0;
      if (!value(kEveryRange)) return false;
      if (!parse_decimal(v, s) || s <= 0 || s > kMaxScreenshotSeconds) {
        error = std::string("option --shot-every needs ") + kEveryRange + ", not '" + v + "'";
        return false;
      }
      o.shot_every = s;
    } else if (arg == "--time") {
      if (!value("calendar seconds")) return false;
      const std::string_view text = v;
      long long t = 0;
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), t);
      if (ec != std::errc() || p != text.data() + text.size()) {
        error = std::string("option --time needs calendar seconds as a whole number, not '") + v + "'";
        return false;
      }
      o.time = t;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  const bool replay = !o.replay_input.empty();
  const bool autoplay = o.autoplay_hands > 0;
  if (autoplay && (replay || !o.record_input.empty() || o.screenshot_seconds >= 0)) {
    error = "--autoplay does not go with --record-input, --replay-input or --screenshot";
    return false;
  }
  if (autoplay && o.null_backend == o.offscreen) {
    error = "--autoplay needs exactly one of --null and --offscreen";
    return false;
  }
  if (!autoplay && (o.null_backend || o.jsonl)) {
    error = "--null and --jsonl belong to --autoplay";
    return false;
  }
  if (autoplay && !o.shots_dir.empty() && !o.offscreen) {
    error = "--shots needs --offscreen";
    return false;
  }
  if (replay && !o.record_input.empty()) {
    error = "--record-input and --replay-input do not go together";
    return false;
  }
  if (!replay && !autoplay && (!o.shots_dir.empty() || o.shot_every > 0 || o.time)) {
    error = "--shots, --shot-every and --time belong to --replay-input or --autoplay";
    return false;
  }
  if (o.shots_dir.empty() != (o.shot_every <= 0)) {
    error = "--shots and --shot-every go together";
    return false;
  }
  if (!o.shots_dir.empty() && o.screenshot_seconds >= 0) {
    error = "--screenshot and --shots do not go together";
    return false;
  }
  if (o.data_dir.empty() && replay) {
    // A replay never writes over the player's own saves.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    for (int n = 0; n < 1000 && o.data_dir.empty(); ++n) {
      const std::filesystem::path dir =
          base / ("ambrell-replay-" + std::to_string(os::calendar_seconds()) + "-" + std::to_string(n));
      if (std::filesystem::create_directory(dir, ec)) o.data_dir = dir.string();
    }
    if (o.data_dir.empty()) {
      error = "no temporary data directory could be made for the replay; give --data-dir";
      return false;
    }
  }
  if (o.data_dir.empty()) o.data_dir = default_data_dir();
  return true;
}

// Reads and checks a recording; prints why it is refused.
bool load_script(const std::string& path, InputScript& script) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "ambrell: cannot read %s\n", path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  InputScriptError error;
  if (ParseInputScript(text.str(), script, error)) return true;
  std::fprintf(stderr, "ambrell: %s:%d: %s\n", path.c_str(), error.line, error.reason.c_str());
  return false;
}

// One line when the asset folder cannot give the game its pictures, sounds
// and font; "" when it has something in it.
std::string asset_folder_problem(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) return "the asset folder " + dir + " is missing";
  if (!std::filesystem::is_directory(dir, ec)) return "the asset folder " + dir + " is not a directory";
  if (std::filesystem::is_empty(dir, ec) || ec) return "the asset folder " + dir + " is empty";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!parse(argc, argv, options, error)) {
    std::fprintf(stderr, "ambrell: %s\n", error.c_str());
    usage();
    return 2;
  }
  const bool replay = !options.replay_input.empty();
  const bool record = !options.record_input.empty();
  InputScript script;
  if (replay && !load_script(options.replay_input, script)) return 2;
  std::error_code ec;
  std::filesystem::create_directories(options.data_dir, ec);
  if (!std::filesystem::is_directory(options.data_dir)) {
    std::fprintf(stderr, "ambrell: cannot use the data directory %s\n", options.data_dir.c_str());
    return 1;
  }
  if (replay && std::filesystem::is_directory(RecordingDataDir(options.replay_input)) &&
      !CopySaveFiles(RecordingDataDir(options.replay_input), options.data_dir)) {
    std::fprintf(stderr, "ambrell: cannot copy the recording's saves into %s\n", options.data_dir.c_str());
    return 1;
  }
  if (record && !CopySaveFiles(options.data_dir, RecordingDataDir(options.record_input))) {
    std::fprintf(stderr, "ambrell: cannot keep the saves in %s\n", RecordingDataDir(options.record_input).c_str());
    return 1;
  }
  std::FILE* record_file = record ? std::fopen(options.record_input.c_str(), "w") : nullptr;
  if (record && !record_file) {
    std::fprintf(stderr, "ambrell: cannot write %s\n", options.record_input.c_str());
    return 1;
  }
  plat::FileUtils::set_writable_dir(options.data_dir);
  plat::FileUtils::set_asset_root(options.assets);
  const std::string assets_problem = asset_folder_problem(options.assets);
  if (!assets_problem.empty()) {
    // The game still runs (and saves), only without pictures, sounds and text.
    std::fprintf(stderr, "ambrell: %s; the game runs without pictures, sounds and text\n", assets_problem.c_str());
  }

  const bool autoplay = options.autoplay_hands > 0;
  // The calendar stands still at T, as in the simulator.
  if (autoplay && options.time) os::set_fixed_calendar_seconds(*options.time);
  GameApplication* app = NativeStartHook();
  app->set_window_scale(options.scale);
  app->set_start_at_table(autoplay || options.at_table);

  const bool headless = options.offscreen || options.screenshot_seconds >= 0 || replay;
  plat::BackendOptions backend_options;
  backend_options.kind = options.null_backend ? plat::BackendKind::Null
                         : headless           ? plat::BackendKind::Offscreen
                                              : plat::BackendKind::Window;
  backend_options.window_scale = options.scale;
  backend_options.title = GameApplication::kViewName;
  plat::Backends backends = plat::create_backends(backend_options);
  if (!headless && !options.null_backend && !backends.shown) {
    // The game still runs (and saves) on the fallback; say why nothing shows.
    std::fprintf(stderr, "ambrell: no window could be opened (no display?); running without one, Ctrl+C ends it\n");
  }
  plat::Director& director = plat::Director::instance();
  // Recorded and replayed runs see the window events through the session's
  // recorder or replayer.
  FrameClock clock;
  const bool frozen_calendar = replay && !script.start_time && options.time;
  const int64_t start_time = replay ? script.start_time.value_or(options.time.value_or(os::calendar_seconds()))
                                    : os::calendar_seconds();
  std::unique_ptr<plat::RenderBackend> session;
  if (record && backends.render)
    session = std::make_unique<InputRecorder>(*backends.render, clock, record_file, start_time);
  else if (replay && backends.render)
    session = std::make_unique<InputReplayer>(*backends.render, clock, script.events);
  if (record || replay) os::set_fixed_calendar_seconds(start_time);
  director.init(session ? session.get() : backends.render.get(), backends.audio.get());

  bridge::DesktopHost host;
  InstallDesktopHost(host, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });

  // Seat 0's player is there before the first table is made.
  std::unique_ptr<Autoplay> player;
  if (autoplay) player = std::make_unique<Autoplay>(AutoplayOptions{options.autoplay_hands, options.jsonl, options.shots_dir, options.shot_every});
  app->applicationDidFinishLaunching();
  // A profile that cannot be saved (another window plays on it, or a save
  // file cannot be read) is not played on: say which and stop.
  const std::string profile_problem = AppManager::GetInstance()->profile_problem();
  if (!profile_problem.empty()) {
    std::fprintf(stderr, "ambrell: %s\n", profile_problem.c_str());
    delete app;
    UninstallDesktopHost();
    director.shutdown();
    if (record_file) std::fclose(record_file);
    return 2;
  }

  int status = 0;
  if (player) {
    status = player->run(backends.render.get());
  } else if (replay) {
    ReplayOutput output{options.screenshot_seconds, options.screenshot_path, options.shots_dir, options.shot_every};
    status = RunReplay(clock, start_time, frozen_calendar, script.events.empty() ? 0 : script.events.back().ms,
                       output);
  } else if (record) {
    RunSessionFrames(clock, start_time, false, true, {}, {});
  } else if (options.screenshot_seconds >= 0) {
    const long frames = std::lround(options.screenshot_seconds / GameApplication::kFrameInterval);
    for (long i = 0; i < frames && !director.ended(); ++i) director.frame(GameApplication::kFrameInterval);
    if (!director.ended() && director.frame_count() == 0) director.frame(0);
    if (!backends.render || !director.screenshot(options.screenshot_path)) {
      std::fprintf(stderr, "ambrell: cannot write %s\n", options.screenshot_path.c_str());
      status = 1;
    }
  } else {
    director.run_main_loop();
  }

  delete app;
  UninstallDesktopHost();
  director.shutdown();
  if (record_file) std::fclose(record_file);
  return status;
}

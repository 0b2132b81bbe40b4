// The desktop game: the game in a window (or headless on the offscreen
// surface), saving in the user's data directory, with the desktop host
// answering the host calls.
//
//   ambrell [--data-dir DIR] [--assets DIR] [--scale S] [--offscreen]
//           [--screenshot SECONDS PATH]
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/bridge/DesktopHost.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "app/DesktopShell.h"
#include "app/GameApplication.h"
#include "app/StartHook.h"

#ifndef AMBRELL_DEFAULT_ASSET_DIR
#define AMBRELL_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

struct Options {
  std::string data_dir;
  std::string assets = AMBRELL_DEFAULT_ASSET_DIR;
  float scale = 0;
  bool offscreen = false;
  double screenshot_seconds = -1;
  std::string screenshot_path;
};

void usage() {
  std::fputs(
      "usage: ambrell [--data-dir DIR] [--assets DIR] [--scale S] [--offscreen]\n"
      "               [--screenshot SECONDS PATH]\n",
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

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--data-dir") {
      if (!value(v)) return false;
      o.data_dir = v;
    } else if (arg == "--assets") {
      if (!value(v)) return false;
      o.assets = v;
    } else if (arg == "--scale") {
      double s = 0;
      if (!value(v) || !parse_decimal(v, s) || s <= 0 || s > 8) return false;
      o.scale = static_cast<float>(s);
    } else if (arg == "--offscreen") {
      o.offscreen = true;
    } else if (arg == "--screenshot") {
      double s = 0;
      if (!value(v) || !parse_decimal(v, s) || s > 3600) return false;
      o.screenshot_seconds = s;
      if (!value(v)) return false;
      o.screenshot_path = v;
    } else {
      return false;
    }
  }
  if (o.data_dir.empty()) o.data_dir = default_data_dir();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    usage();
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.data_dir, ec);
  if (!std::filesystem::is_directory(options.data_dir)) {
    std::fprintf(stderr, "ambrell: cannot use the data directory %s\n", options.data_dir.c_str());
    return 1;
  }
  plat::FileUtils::set_writable_dir(options.data_dir);
  plat::FileUtils::set_asset_root(options.assets);

  GameApplication* app = NativeStartHook();
  app->set_window_scale(options.scale);

  const bool headless = options.offscreen || options.screenshot_seconds >= 0;
  plat::BackendOptions backend_options;
  backend_options.kind = headless ? plat::BackendKind::Offscreen : plat::BackendKind::Window;
  backend_options.window_scale = options.scale;
  backend_options.title = GameApplication::kViewName;
  plat::Backends backends = plat::create_backends(backend_options);
  if (!headless && !backends.shown) {
    // The game still runs (and saves) on the fallback; say why nothing shows.
    std::fprintf(stderr, "ambrell: no window could be opened (no display?); running without one, Ctrl+C ends it\n");
  }
  plat::Director& director = plat::Director::instance();
  director.init(backends.render.get(), backends.audio.get());

  bridge::DesktopHost host;
  InstallDesktopHost(host, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });

  app->applicationDidFinishLaunching();

  int status = 0;
  if (options.screenshot_seconds >= 0) {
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
  return status;
}

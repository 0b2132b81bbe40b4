// The game in a web browser: the same application on the SDL canvas window,
// its frames driven by the page's animation frames, saving in the page's
// persistent directory (kept in IndexedDB by the page), with the page's
// JavaScript host answering the host calls.
//
// The page starts it with the arguments of its address:
//   [--data-dir DIR]   the writable directory the page has filled from IndexedDB
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/backend/WebPageEvents.h"
#include "platform/bridge/WebHost.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/os/WebLoop.h"
#include "platform/os/WebStorage.h"
#include "profile/AppManager.h"
#include "app/GameApplication.h"
#include "app/StartHook.h"
#include "app/WebShell.h"

namespace {

constexpr const char* kAssetRoot = "/assets";

struct Options {
  std::string data_dir = "/data";
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--data-dir" && i + 1 < argc) {
      o.data_dir = argv[++i];
    } else {
      std::fprintf(stderr, "ambrell: unknown page argument %s\n", argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) return 2;
  std::error_code ec;
  std::filesystem::create_directories(options.data_dir, ec);
  plat::FileUtils::set_writable_dir(options.data_dir);
  plat::FileUtils::set_asset_root(kAssetRoot);
  os::web::install_persistent_store();
  // A flush that did not reach the browser's storage is a failed save: the
  // player is told, play goes on from memory and the next save tries again.
  os::web::set_flush_failure_handler([dir = options.data_dir](const std::string& reason) {
    AppManager::GetInstance()->ReportStorageFailure("cannot save " + dir + " to the browser's storage (" + reason + ")");
  });

  GameApplication* app = NativeStartHook();
  // The canvas is the window: its drawing size follows the size the page
  // gives the element, and the game fills it exactly.
  plat::BackendOptions backend_options;
  backend_options.kind = plat::BackendKind::Window;
  backend_options.window_scale = 1;
  backend_options.title = GameApplication::kViewName;
  static plat::Backends backends = plat::create_backends(backend_options);
  plat::Director& director = plat::Director::instance();
  director.init(backends.render.get(), backends.audio.get());

  static bridge::WebHost host;
  InstallWebHost(host);
  plat::backend::install_web_page_events();

  app->applicationDidFinishLaunching();
  os::web::run_animation_frames([&director](double dt) {
    director.frame(dt);
    // The player left the game (the exit confirmation): the page says so.
    if (director.ended()) os::web::end_animation_frames();
  });
}

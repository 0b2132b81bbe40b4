#include "app/DesktopGame.h"

#include <cstdio>
#include <string>

#include "app/DesktopShell.h"
#include "app/StartHook.h"
#include "platform/bridge/FrameThreadCalls.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"

namespace {

constexpr const char* kQueuedCallsKey = "host-queued-calls";

plat::BackendKind backend_kind(const DesktopOptions& options) {
  if (options.null_backend) return plat::BackendKind::Null;
  const bool headless =
      options.offscreen || options.screenshot_seconds >= 0 || options.mode == DesktopMode::Replay;
  return headless ? plat::BackendKind::Offscreen : plat::BackendKind::Window;
}

}  // namespace

DesktopGame::DesktopGame(const DesktopOptions& options) : app_(NativeStartHook()) {
  app_->set_window_scale(options.scale);
  app_->set_start_at_table(options.mode == DesktopMode::Autoplay || options.at_table);
  // No frame of the desktop game waits for the disk.
  app_->set_background_saves(!options.saves_in_place);
  app_->set_guide_enabled(options.mode != DesktopMode::Autoplay);
  plat::BackendOptions backend_options;
  backend_options.kind = backend_kind(options);
  backend_options.window_scale = options.scale;
  // A desktop window may take any shape: the picture keeps its proportions
  // there unless --stretch asks for the exact fit phones have.
  backend_options.keep_proportions = !options.stretch;
  backend_options.title = GameApplication::kViewName;
  backends_ = plat::create_backends(backend_options);
  if (backend_options.kind == plat::BackendKind::Window && !backends_.shown) {
    // The game still runs (and saves) on the fallback; say why nothing shows.
    std::fprintf(stderr, "ambrell: no window could be opened (no display?); running without one, Ctrl+C ends it\n");
  }
}

DesktopGame::~DesktopGame() {
  app_.reset();
  if (host_installed_) UninstallDesktopHost();
  if (queued_calls_scheduled_) plat::Director::instance().unschedule(kQueuedCallsKey);
  plat::Director::instance().shutdown();
}

void DesktopGame::start(std::unique_ptr<plat::RenderBackend> session, Host host) {
  session_ = std::move(session);
  plat::Director& director = plat::Director::instance();
  director.init(session_ ? session_.get() : render(), backends_.audio.get());
  if (host == Host::Installed) {
    // The host may call back on any of its threads; those calls wait here.
    bridge::FrameThreadCalls::instance().claim();
    director.schedule(kQueuedCallsKey, [](float) { bridge::FrameThreadCalls::instance().run_queued(); });
    queued_calls_scheduled_ = true;
    return;
  }
  InstallDesktopHost(host_, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  host_installed_ = true;
}

bool DesktopGame::launch() {
  app_->applicationDidFinishLaunching();
  // A profile that cannot be saved is not played on: say which and stop.
  const std::string& problem = AppManager::GetInstance()->profile_problem();
  if (problem.empty()) return true;
  std::fprintf(stderr, "ambrell: %s\n", problem.c_str());
  return false;
}

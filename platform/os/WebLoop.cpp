#include "platform/os/WebLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace os::web {
namespace {

constexpr double kLongestStep = 0.25;

struct Loop {
  std::function<void(double)> frame;
  double last_ms = -1;
};

void tick(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  const double now = emscripten_get_now();
  const double dt = loop->last_ms < 0 ? 0.0 : std::clamp((now - loop->last_ms) / 1000.0, 0.0, kLongestStep);
  loop->last_ms = now;
  loop->frame(dt);
}

EM_JS(void, page_game_ended, (), {
  if (Module.onGameEnded) Module.onGameEnded();
});

}  // namespace

void end_animation_frames() {
  emscripten_cancel_main_loop();
  page_game_ended();
}

void run_animation_frames(std::function<void(double seconds)> frame) {
  // Lives as long as the page.
  auto* loop = new Loop{std::move(frame)};
  // 0 frames per second: the browser's animation frames set the pace.
  emscripten_set_main_loop_arg(tick, loop, 0, 1);
  std::abort();  // not reached: the call above unwinds main
}

}  // namespace os::web

#include "platform/backend/WebPageEvents.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/engine/Director.h"

namespace plat::backend {
namespace {

bool g_hidden = false;

// A hidden tab's sound stops altogether: the page's audio context is
// suspended (no mixing at all) and resumed when the tab is shown again.
EM_JS(void, set_page_audio_running, (int running), {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  if (!context) return;
  if (running) {
    context.resume();
  } else {
    context.suspend();
  }
});

EM_BOOL visibility_changed(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  const bool hidden = event->hidden != 0;
  if (hidden == g_hidden) return EM_FALSE;
  g_hidden = hidden;
  WindowEvent ev;
  ev.kind = hidden ? WindowEvent::Kind::Background : WindowEvent::Kind::Foreground;
  if (!hidden) set_page_audio_running(1);
  Director::instance().dispatch_event(ev);
  if (hidden) set_page_audio_running(0);
  return EM_FALSE;
}

// SDL reports the same visibility as window events on the next frame; the
// handler above has already delivered it.
int drop_visibility_events(void*, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 1;
  return event->window.event == SDL_WINDOWEVENT_HIDDEN || event->window.event == SDL_WINDOWEVENT_SHOWN ? 0 : 1;
}

EM_JS(void, watch_history_back, (), {
  // One entry of our own above the page's: a back gesture pops it, comes back
  // as popstate, and the entry is pushed again for the next one.
  history.pushState({ambrell : 1}, "");
  window.addEventListener("popstate", function() {
    history.pushState({ambrell : 1}, "");
    Module._ambrell_web_back();
  });
});

}  // namespace

void install_web_page_events() {
  SDL_SetEventFilter(drop_visibility_events, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibility_changed);
  watch_history_back();
}

}  // namespace plat::backend

// The back gesture joins the window's event queue as the host's Back key, so
// it reaches the game where the desktop's and the phone's Back keys do.
extern "C" EMSCRIPTEN_KEEPALIVE void ambrell_web_back() {
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  up.key.keysym.sym = SDLK_AC_BACK;
  up.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&up);
}

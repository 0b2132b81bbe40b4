#include "platform/backend/WindowBackend.h"

#include <algorithm>
#include <cmath>

namespace plat::backend {
namespace {

// Room left on the screen for the title bar and panels.
constexpr float kScreenShare = 0.92f;

SDL_Renderer* open_renderer(SDL_Window* window) {
  if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return accelerated;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool is_back_key(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

}  // namespace

int WindowBackend::window_height_for(float scale, int usable_screen_height) {
  if (scale > 0) return std::max(1, int(std::lround(kDesignHeight * scale)));
  if (usable_screen_height <= 0) return int(kDesignHeight);
  return std::clamp(int(float(usable_screen_height) * kScreenShare), 1, int(kDesignHeight));
}

std::unique_ptr<WindowBackend> WindowBackend::create(const BackendOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_Rect usable{};
  const int usable_height = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? usable.h : 0;
  const int height = window_height_for(options.window_scale, usable_height);
  const int width = std::max(1, int(std::lround(float(height) * kDesignWidth / kDesignHeight)));
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = open_renderer(window);
  if (!renderer) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<WindowBackend> backend(new WindowBackend(window));
  backend->adopt_renderer(renderer);
  return backend;
}

WindowBackend::WindowBackend(SDL_Window* window) : window_(window) {}

WindowBackend::~WindowBackend() {
  release_renderer();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::end_frame() {
  finish_drawing();
  SDL_RenderPresent(renderer());
  frame_finished();
}

bool WindowBackend::save_png(const std::string& path) { return !path.empty() && save_target_png(path); }

bool WindowBackend::poll_event(WindowEvent& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (translate(event, out)) return true;
  }
  return false;
}

Point WindowBackend::design_point(int x, int y) const {
  ExactFit fit;
  SDL_GetWindowSize(window_, &fit.width, &fit.height);
  return fit.to_design(float(x), float(y));
}

bool WindowBackend::go_background(WindowEvent& out) {
  if (background_) return false;
  background_ = true;
  out = WindowEvent{WindowEvent::Kind::Background, {}};
  return true;
}

bool WindowBackend::go_foreground(WindowEvent& out) {
  if (!background_) return false;
  background_ = false;
  out = WindowEvent{WindowEvent::Kind::Foreground, {}};
  return true;
}

bool WindowBackend::translate(const SDL_Event& event, WindowEvent& out) {
  switch (event.type) {
    case SDL_QUIT:
      if (quit_sent_) return false;
      quit_sent_ = true;
      out = WindowEvent{WindowEvent::Kind::Quit, {}};
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      return go_background(out);
    case SDL_APP_DIDENTERFOREGROUND:
      return go_foreground(out);
    case SDL_WINDOWEVENT:
      if (event.window.windowID != SDL_GetWindowID(window_)) return false;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: {
          SDL_Event quit{};
          quit.type = SDL_QUIT;
          return translate(quit, out);
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return go_background(out);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          return go_foreground(out);
        default:
          return false;
      }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || touching_) return false;
      touching_ = true;
      out = WindowEvent{WindowEvent::Kind::TouchBegan, design_point(event.button.x, event.button.y)};
      return true;
    case SDL_MOUSEMOTION:
      if (!touching_) return false;
      if ((event.motion.state & SDL_BUTTON_LMASK) == 0) {
        // The release happened where the window could not see it.
        touching_ = false;
        out = WindowEvent{WindowEvent::Kind::TouchEnded, design_point(event.motion.x, event.motion.y)};
        return true;
      }
      out = WindowEvent{WindowEvent::Kind::TouchMoved, design_point(event.motion.x, event.motion.y)};
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !touching_) return false;
      touching_ = false;
      out = WindowEvent{WindowEvent::Kind::TouchEnded, design_point(event.button.x, event.button.y)};
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.y == 0) return false;
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      out = WindowEvent{WindowEvent::Kind::Wheel, design_point(event.wheel.mouseX, event.wheel.mouseY)};
      // A notch away from the player shows what lies above.
      out.wheel = static_cast<float>(-notches) * kWheelStep;
      return true;
    }
    case SDL_KEYUP:
      if (!is_back_key(event.key.keysym.sym)) return false;
      out = WindowEvent{WindowEvent::Kind::BackKey, {}};
      return true;
    default:
      return false;
  }
}

}  // namespace plat::backend

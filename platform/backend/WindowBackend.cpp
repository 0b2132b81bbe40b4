#include "platform/backend/WindowBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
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
  // Made hidden and shown once the renderer is there: making a renderer may
  // replace the window, and a player should see one window, not two.
  SDL_ShowWindow(window);
  std::unique_ptr<WindowBackend> backend(new WindowBackend(window));
  backend->keep_proportions_ = options.keep_proportions;
  backend->set_keep_proportions(options.keep_proportions);
  backend->adopt_renderer(renderer);
  // The software renderer's scaled copies sample differently when clipped,
  // so a part redrawn there would not match the whole; it draws whole frames.
#ifdef __EMSCRIPTEN__
  // A WebGL canvas is cleared once the browser has shown it (its buffer is
  // not preserved); within one task the probe below would still see it.
  backend->set_keeps_frame(false);
#else
  backend->set_keeps_frame(!backend->software() && backend->buffer_survives_present());
#endif
  return backend;
}

// Three presents of different greys, then the last one read back: a driver
// that flips between buffers (or leaves the buffer undefined) gives another
// grey or garbage, one that copies the buffer to the screen keeps it.
bool WindowBackend::buffer_survives_present() {
  SDL_Renderer* r = renderer();
  constexpr Uint8 kGreys[3] = {24, 48, 72};
  for (Uint8 g : kGreys) {
    SDL_SetRenderDrawColor(r, g, g, g, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  const SDL_Rect spots[3] = {{0, 0, 1, 1}, {w / 2, h / 2, 1, 1}, {w - 1, h - 1, 1, 1}};
  for (const SDL_Rect& spot : spots) {
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(r, &spot, SDL_PIXELFORMAT_RGB888, &pixel, 4) != 0) return false;
    for (int shift : {0, 8, 16}) {
      if (std::abs(int((pixel >> shift) & 0xff) - kGreys[2]) > 8) return false;
    }
  }
  return true;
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

FitArea WindowBackend::window_area() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return fit_area(w, h, keep_proportions_);
}

Point WindowBackend::design_point(int x, int y) const {
  const FitArea area = window_area();
  return ExactFit{area.w, area.h}.to_design(float(x - area.x), float(y - area.y));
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
          mark_frame_lost();
          return go_foreground(out);
        case SDL_WINDOWEVENT_EXPOSED:
          // Uncovered: what was on screen may be gone; the next frame is drawn whole.
          mark_frame_lost();
          return false;
        default:
          return false;
      }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      mark_frame_lost();
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || touching_) return false;
      if (!window_area().contains(event.button.x, event.button.y)) return false;  // a bar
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
      if (event.wheel.y == 0 || !window_area().contains(event.wheel.mouseX, event.wheel.mouseY)) return false;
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

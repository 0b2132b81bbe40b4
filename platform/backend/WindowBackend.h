#pragma once
// The desktop window: the design surface stretched to the window, or kept at
// its proportions with black bars where the options ask (touches and the
// wheel in a bar do nothing); the left mouse button as the single touch, Escape and Backspace as the Back key,
// minimise/hide as background, restore as foreground, close as quit.
#include <SDL.h>

#include <memory>

#include "platform/backend/SdlRenderBackend.h"

namespace plat::backend {

class WindowBackend final : public SdlRenderBackend {
 public:
  // nullptr when there is no video driver or the window cannot be opened.
  static std::unique_ptr<WindowBackend> create(const BackendOptions& options);
  // Design units one notch of the mouse wheel scrolls.
  static constexpr float kWheelStep = 48.f;
  ~WindowBackend() override;

  void end_frame() override;
  // Reads the window's pixels back; exact for a software renderer, and for an
  // accelerated one as far as its driver keeps the presented frame.
  bool save_png(const std::string& path) override;
  bool poll_event(WindowEvent& out) override;

  SDL_Window* window() const { return window_; }

  // Window height in pixels for a scale option; a scale of 0 picks the
  // largest height up to 960 that fits the usable screen.
  static int window_height_for(float scale, int usable_screen_height);

 private:
  explicit WindowBackend(SDL_Window* window);
  bool translate(const SDL_Event& event, WindowEvent& out);
  // The design's area in window coordinates (touches come in those).
  FitArea window_area() const;
  Point design_point(int x, int y) const;
  bool go_background(WindowEvent& out);
  bool go_foreground(WindowEvent& out);
  bool buffer_survives_present();

  SDL_Window* window_;
  bool touching_ = false;
  bool background_ = false;
  bool quit_sent_ = false;
  bool keep_proportions_ = false;
};

}  // namespace plat::backend

#pragma once
// Draws into a software surface with no window and no video driver: tests,
// screenshots, and the game run headless with real pixels.
#include <SDL.h>

#include <memory>

#include "platform/backend/SdlRenderBackend.h"

namespace plat::backend {

class OffscreenBackend final : public SdlRenderBackend {
 public:
  // nullptr when the surface or its renderer cannot be made.
  static std::unique_ptr<OffscreenBackend> create(int width = int(kDesignWidth), int height = int(kDesignHeight));
  ~OffscreenBackend() override;

  void begin_frame() override;
  void end_frame() override;
  // Only between frames, once a frame has been finished.
  bool save_png(const std::string& path) override;
  // No window, so no input; but an interrupt or termination signal, which SDL
  // turns into a quit request once any of its subsystems is up, still ends
  // a headless run (Quit, once).
  bool poll_event(WindowEvent& out) override;

  // A pixel of the target (x right, y down from the top-left), for checks.
  Color pixel(int x, int y) const;
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

 private:
  explicit OffscreenBackend(SDL_Surface* surface);

  SDL_Surface* surface_;
  bool in_frame_ = false;
  bool has_frame_ = false;
  bool quit_sent_ = false;
};

}  // namespace plat::backend

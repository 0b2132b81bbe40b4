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
  static std::unique_ptr<OffscreenBackend> create(int width = 540, int height = 960);
  ~OffscreenBackend() override;

  void begin_frame() override;
  void end_frame() override;
  // Only between frames, once a frame has been finished.
  bool save_png(const std::string& path) override;
  bool poll_event(WindowEvent&) override { return false; }

  // A pixel of the target (x right, y down from the top-left), for checks.
  Color pixel(int x, int y) const;
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

 private:
  explicit OffscreenBackend(SDL_Surface* surface);

  SDL_Surface* surface_;
  bool in_frame_ = false;
  bool has_frame_ = false;
};

}  // namespace plat::backend

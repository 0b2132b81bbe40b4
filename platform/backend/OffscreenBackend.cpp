/*
 * Draws frames with SDL's software renderer into an RGB surface in memory, which save_png() and
 * pixel() then read directly. create() builds both and gives the renderer to the base class, while
 * this object keeps the surface. begin_frame() and end_frame() set the flags by which save_png()
 * refuses a half-drawn or missing picture.
 */
#include "platform/backend/OffscreenBackend.h"

#include <SDL_image.h>

namespace plat::backend {

std::unique_ptr<OffscreenBackend> OffscreenBackend::create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  // RGB888 rather than ARGB8888: blending onto an alpha target leaves alpha
  // below 255 and the saved picture comes out see-through.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<OffscreenBackend> backend(new OffscreenBackend(surface));
  backend->adopt_renderer(renderer);
  return backend;
}

OffscreenBackend::OffscreenBackend(SDL_Surface* surface) : surface_(surface) {}

OffscreenBackend::~OffscreenBackend() {
  // The renderer draws into the surface, so it goes first; the base destructor would release it
  // only after the surface was freed.
  release_renderer();
  SDL_FreeSurface(surface_);
}

void OffscreenBackend::begin_frame() {
  in_frame_ = true;
  SdlRenderBackend::begin_frame();
}

void OffscreenBackend::end_frame() {
  finish_drawing();
  // SDL may still hold queued draws; without the flush the surface could lack them when it is
  // read.
  SDL_RenderFlush(renderer());
  in_frame_ = false;
  has_frame_ = true;
  frame_finished();
}

bool OffscreenBackend::save_png(const std::string& path) {
  if (in_frame_ || !has_frame_ || path.empty()) return false;
  return IMG_SavePNG(surface_, path.c_str()) == 0;
}

bool OffscreenBackend::poll_event(WindowEvent& out) {
  if (quit_sent_ || SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_PumpEvents();
  SDL_Event event;
  // Taken out before the flush below, which would discard it.
  const bool quit = SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1;
  // Nothing else is for a surface without a window; do not let it pile up.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (!quit) return false;
  quit_sent_ = true;
  out = WindowEvent{WindowEvent::Kind::Quit, {}};
  return true;
}

Color OffscreenBackend::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color{0, 0, 0, 0};
  // Rows are pitch bytes apart: with a pitch of 2160, pixel (2, 1) starts at byte 2168.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  uint32_t value = 0;
  SDL_memcpy(&value, row + x * 4, 4);
  Color c;
  SDL_GetRGB(value, surface_->format, &c.r, &c.g, &c.b);
  return c;
}

}  // namespace plat::backend

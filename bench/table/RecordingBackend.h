#pragma once
// A render backend that keeps the draws handed to it since begin_frame(),
// without drawing them, so that a frame the director drew can be drawn
// again with bare SDL calls on the same renderer and textures. Pictures and
// texts are loaded by the SDL backend it wraps; clips are not kept (the
// replay draws every recorded draw whole).
#include <SDL.h>

#include <vector>

#include "platform/backend/SdlRenderBackend.h"

namespace bench {

struct DrawOp {
  SDL_Texture* texture;  // nullptr: a filled polygon of 4 corners
  bool opaque;           // the picture has no transparent pixel
  SDL_Rect src;
  plat::Point corners[4];  // design units, as handed to the backend
  plat::Color tint;
};

using FrameOps = std::vector<DrawOp>;

class RecordingBackend final : public plat::RenderBackend {
 public:
  explicit RecordingBackend(plat::backend::SdlRenderBackend& inner) : inner_(inner) { ops_.reserve(1024); }

  plat::TexturePtr load_image(const std::string& path) override { return inner_.load_image(path); }
  plat::TexturePtr render_text(const std::string& font_path, int size_px, const std::string& text,
                               plat::Color color, plat::TextAlign align) override {
    return inner_.render_text(font_path, size_px, text, color, align);
  }
  void begin_frame() override { ops_.clear(); }
  void draw_texture(const plat::Texture& tex, float sx, float sy, float sw, float sh, const plat::Point corners[4],
                    plat::Color tint) override;
  void draw_polygon(std::span<const plat::Point> points, plat::Color color) override;
  void set_clip(float, float, float, float) override {}
  void end_frame() override {}
  bool save_png(const std::string& path) override { return inner_.save_png(path); }
  bool poll_event(plat::WindowEvent& out) override { return inner_.poll_event(out); }

  // The draws recorded since begin_frame().
  const FrameOps& ops() const { return ops_; }

 private:
  plat::backend::SdlRenderBackend& inner_;
  FrameOps ops_;
};

// Draws one recorded frame with bare SDL calls on `renderer`, the design
// surface stretched to its output (no clear: the background covers it):
// upright copies, rotated copies,
// quads in perspective as two triangles; then presents or flushes.
void replay(SDL_Renderer* renderer, const FrameOps& ops, bool present);

}  // namespace bench

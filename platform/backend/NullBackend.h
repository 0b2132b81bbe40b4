#pragma once
// Draws nothing, plays nothing and reports no events, for fast headless runs.
// Pictures and texts still get their real sizes, because layout and touch
// areas depend on them.
#include "platform/backend/FontCache.h"
#include "platform/gfx/Backend.h"

namespace plat::backend {

class NullTexture final : public Texture {
 public:
  NullTexture(int width, int height) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }

 private:
  int width_, height_;
};

class NullRenderBackend final : public RenderBackend {
 public:
  TexturePtr load_image(const std::string& path) override;
  // Measured as the offscreen backend would render it.
  TexturePtr render_text(const std::string& font_path, int size_px, const std::string& text, Color color,
                         TextAlign align) override;
  void begin_frame() override {}
  void draw_texture(const Texture&, float, float, float, float, const Point[4], Color) override {}
  void draw_polygon(std::span<const Point>, Color) override {}
  void set_clip(float, float, float, float) override {}
  void end_frame() override {}
  bool save_png(const std::string&) override { return false; }
  bool poll_event(WindowEvent&) override { return false; }

 private:
  FontCache fonts_;
};

class SilentAudio final : public AudioBackend {
 public:
  int play(const std::string&, bool) override { return -1; }
  void stop(int) override {}
  void pause_all() override {}
  void resume_all() override {}
  void stop_all() override {}
  void shutdown() override {}
};

}  // namespace plat::backend

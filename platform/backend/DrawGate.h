#pragma once
// A render backend in front of another that passes a frame's drawing through
// only while the gate is open; pictures, texts, events and screenshots always
// go through. A driver that runs many steps between two presented frames
// (the browser's autoplay runs as many as fit in one animation frame) draws
// only the last one: the steps in between would be drawn for nobody, and on a
// software GL they would cost far more than the steps themselves.
//
// Ownership: the gate does not own the backend behind it, which must outlive
// it.
#include "platform/gfx/Backend.h"

namespace plat::backend {

class DrawGate final : public RenderBackend {
 public:
  explicit DrawGate(RenderBackend& inner) : inner_(inner) {}

  void set_open(bool open) { open_ = open; }
  bool open() const { return open_; }

  TexturePtr load_image(const std::string& path) override { return inner_.load_image(path); }
  DecodedImagePtr decode_image(const std::string& path) override { return inner_.decode_image(path); }
  TexturePtr upload_image(const DecodedImage& image) override { return inner_.upload_image(image); }
  TexturePtr render_text(const std::string& font_path, int size_px, const std::string& text, Color color,
                         TextAlign align) override {
    return inner_.render_text(font_path, size_px, text, color, align);
  }
  // Nothing is kept of a frame the gate held back, so the next frame let
  // through is drawn whole.
  Kept kept_frame() const override { return held_back_ ? Kept::Nothing : inner_.kept_frame(); }
  void begin_frame() override;
  void begin_partial_frame() override;
  Rect partial_area(Rect area) override { return in_frame_ ? inner_.partial_area(area) : area; }
  void draw_texture(const Texture& tex, float sx, float sy, float sw, float sh, const Point corners[4],
                    Color tint) override;
  void draw_polygon(std::span<const Point> points, Color color) override;
  void set_clip(float x, float y, float w, float h) override;
  void end_frame() override;
  bool save_png(const std::string& path) override { return inner_.save_png(path); }
  bool poll_event(WindowEvent& out) override { return inner_.poll_event(out); }

 private:
  RenderBackend& inner_;
  bool open_ = true;
  bool in_frame_ = false;   // this frame began with the gate open
  bool held_back_ = false;  // the last frame began with the gate closed
};

}  // namespace plat::backend

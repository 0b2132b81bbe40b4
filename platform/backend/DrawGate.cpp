#include "platform/backend/DrawGate.h"

namespace plat::backend {

// A frame is drawn whole or not at all: the gate is read when it begins.
void DrawGate::begin_frame() {
  in_frame_ = open_;
  held_back_ = !open_;
  if (in_frame_) inner_.begin_frame();
}

void DrawGate::begin_partial_frame() {
  in_frame_ = open_;
  held_back_ = !open_;
  if (in_frame_) inner_.begin_partial_frame();
}

void DrawGate::draw_texture(const Texture& tex, float sx, float sy, float sw, float sh, const Point corners[4],
                            Color tint) {
  if (in_frame_) inner_.draw_texture(tex, sx, sy, sw, sh, corners, tint);
}

void DrawGate::draw_polygon(std::span<const Point> points, Color color) {
  if (in_frame_) inner_.draw_polygon(points, color);
}

void DrawGate::set_clip(float x, float y, float w, float h) {
  if (in_frame_) inner_.set_clip(x, y, w, h);
}

void DrawGate::end_frame() {
  if (in_frame_) inner_.end_frame();
  in_frame_ = false;
}

}  // namespace plat::backend

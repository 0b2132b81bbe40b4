/*
 * Draws a rectangle of a texture, mirrored if asked, through the render backend. The factories and
 * set_texture() all lead to set_texture_rect(), which keeps the content size equal to the
 * rectangle's size. Setters call mark_changed() only when a value really differs.
 */
#include "platform/engine/Sprite.h"

#include "platform/engine/Director.h"

namespace plat {

SpritePtr Sprite::create(TexturePtr texture, Rect rect) {
  auto s = std::make_shared<Sprite>();
  s->set_texture(std::move(texture), rect);
  return s;
}

SpritePtr Sprite::create(TexturePtr texture) {
  // Stays 0 x 0 without a texture, which gives an empty sprite.
  Rect whole;
  if (texture) whole = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return create(std::move(texture), whole);
}

SpritePtr Sprite::create(const std::string& path, Rect rect) {
  return create(Director::instance().texture_cache().get(path), rect);
}

SpritePtr Sprite::create_empty() { return std::make_shared<Sprite>(); }

void Sprite::set_texture_rect(Rect rect) {
  if (rect.x != rect_.x || rect.y != rect_.y || rect.width != rect_.width || rect.height != rect_.height) {
    rect_ = rect;
    mark_changed();
  }
  // Done even for an unchanged rectangle, so a content size set from elsewhere is put back.
  set_content_size({rect.width, rect.height});
}

void Sprite::set_texture(TexturePtr texture, Rect rect) {
  if (texture != texture_) {
    texture_ = std::move(texture);
    mark_changed();
  }
  set_texture_rect(rect);
}

void Sprite::set_flipped_x(bool on) {
  if (on == flipped_x_) return;
  flipped_x_ = on;
  mark_changed();
}

void Sprite::set_flipped_y(bool on) {
  if (on == flipped_y_) return;
  flipped_y_ = on;
  mark_changed();
}

void Sprite::draw(DrawContext& ctx, const Mat3& world, uint8_t alpha) {
  if (!texture_ || !ctx.backend || rect_.width <= 0 || rect_.height <= 0) return;
  const float w = rect_.width, h = rect_.height;
  // Where the picture's left / right and bottom / top edges go.
  const float l = flipped_x_ ? w : 0, r = w - l, b = flipped_y_ ? h : 0, t = h - b;
  // Flipping swaps the target edges and leaves the source rectangle alone: with w = 100 and
  // flipped_x_ set, l = 100 and r = 0, so the picture's left edge lands on the right.
  const Point corners[4] = {world.apply({l, b}), world.apply({r, b}), world.apply({r, t}), world.apply({l, t})};
  const Color c = color();
  ctx.backend->draw_texture(*texture_, rect_.x, rect_.y, w, h, corners, Color{c.r, c.g, c.b, alpha});
}

}  // namespace plat

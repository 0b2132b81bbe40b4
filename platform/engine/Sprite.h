#pragma once
// A node that shows a rectangle of a picture. Its content size is the
// rectangle's size. An empty sprite (no texture) draws nothing and serves as
// a group node or as the carrier of a frame animation.
#include <string>

#include "platform/engine/Node.h"

namespace plat {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite : public Node {
 public:
  // A sprite of `rect` (image pixels from the top-left) of `texture`;
  // texture nullptr gives an empty sprite.
  static SpritePtr create(TexturePtr texture, Rect rect);
  // A sprite of the whole texture.
  static SpritePtr create(TexturePtr texture);
  // A sprite of `rect` of the picture at `path` (relative to the asset root),
  // through the texture cache; a missing picture gives an empty sprite.
  static SpritePtr create(const std::string& path, Rect rect);
  // An empty sprite.
  static SpritePtr create_empty();

  const TexturePtr& texture() const { return texture_; }
  Rect texture_rect() const { return rect_; }
  // Shows another rectangle (content size follows it).
  void set_texture_rect(Rect rect);
  // Shows `rect` of another texture (nullptr: nothing).
  void set_texture(TexturePtr texture, Rect rect);

  // Mirrors the picture left to right / top to bottom inside the sprite's own
  // rectangle: place, size, anchor and children stay as they are.
  bool flipped_x() const { return flipped_x_; }
  void set_flipped_x(bool on);
  bool flipped_y() const { return flipped_y_; }
  void set_flipped_y(bool on);

  void draw(DrawContext& ctx, const Mat3& world, uint8_t alpha) override;

 private:
  TexturePtr texture_;
  Rect rect_;
  bool flipped_x_ = false, flipped_y_ = false;
};

}  // namespace plat

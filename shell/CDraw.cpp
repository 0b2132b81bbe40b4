/*
 * Turns asset names, anchor bits and colours into engine objects and hangs them on a parent node.
 * The parent forms return a raw pointer taken before the shared one goes out of scope, so it is
 * valid only while something, normally the parent, still owns the object. Delayed calls are built
 * as a wait-then-call sequence and run through makeActionSpeed, which optionally wraps them. The
 * singleton holds no data; the texture cache is reached through the Director.
 */
#include "shell/CDraw.h"

#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/Utf8.h"

CDraw* CDraw::GetInstance() {
  // Created on the first call and kept until the program ends; callers must not delete it.
  static CDraw instance;
  return &instance;
}

std::string JoinAssetPath(const std::string& folder, const std::string& file) {
  std::string joined = folder + file;
  // If the limit falls inside a multi-byte character, the whole character is dropped, so a cut
  // path can be shorter than 255 bytes.
  return std::string(plat::utf8_prefix(joined, kMaxAssetPath));
}

plat::TexturePtr CDraw::GetTexture(const std::string& folder, const std::string& file) {
  return plat::Director::instance().texture_cache().get(JoinAssetPath(folder, file));
}

plat::Point CDraw::getAnchorPoint(int align) {
  // The two axes are decided separately: 33 (0x21) gives (1, 0.5) and 34 (0x22) gives (0.5, 0.5).
  plat::Point anchor{0.f, 0.f};
  if (align & ALIGN_CENTER)
    anchor.x = 0.5f;
  else if (align & ALIGN_RIGHT)
    anchor.x = 1.f;
  if (align & ALIGN_MIDDLE)
    anchor.y = 0.5f;
  else if (align & ALIGN_TOP)
    anchor.y = 1.f;
  return anchor;
}

plat::Sprite* CDraw::createSpriteWithTexture(plat::Node* parent, const plat::TexturePtr& texture,
                                             plat::Rect rect, int align, int tag, int z_order, bool visible,
                                             float scale) {
  // The parent is the sprite's only owner: without one nothing is made.
  if (!parent) return nullptr;
  plat::SpritePtr sprite = plat::Sprite::create(texture, rect);
  if (!sprite) return nullptr;
  sprite->set_anchor(getAnchorPoint(align));
  sprite->set_visible(visible);
  if (scale != 1.f) sprite->set_scale(scale);
  if (tag >= 0) sprite->set_tag(tag);
  // Values from -998 up are real z-orders, negative ones included; the position overload passes
  // -999 to leave the sprite's own order alone.
  if (z_order >= -998) sprite->set_local_z_order(z_order);
  plat::Sprite* raw = sprite.get();
  // Order and tag are read back from the sprite, so values skipped above go in as the sprite's
  // defaults.
  parent->add_child(sprite, sprite->local_z_order(), sprite->tag());
  return raw;
}

plat::Sprite* CDraw::createSpriteWithTexture(plat::Node* parent, const plat::TexturePtr& texture,
                                             plat::Rect rect, plat::Point position, int align, bool visible,
                                             float scale) {
  plat::Sprite* sprite = createSpriteWithTexture(parent, texture, rect, align, -1, -999, visible, scale);
  if (sprite) sprite->set_position(position);
  return sprite;
}

plat::Sprite* CDraw::makeDefaultSprite(plat::Node* parent, float x, float y, bool visible, int tag,
                                       int z_order) {
  if (!parent) return nullptr;
  plat::SpritePtr sprite = plat::Sprite::create_empty();
  if (!sprite) return nullptr;
  plat::Sprite* raw = sprite.get();
  parent->add_child(sprite);
  raw->set_position(x, y);
  raw->set_visible(visible);
  // Unlike in createSpriteWithTexture, a negative z-order cannot be set here.
  if (z_order >= 0) raw->set_local_z_order(z_order);
  if (tag >= 0) raw->set_tag(tag);
  return raw;
}

plat::LabelPtr CDraw::DrawText(const std::string& text, float x, float y, const std::string& font_file,
                               int size, RvColor4B color, int align) {
  plat::LabelPtr label = plat::Label::create(text, font_file, size, plat::TextAlign::Left);
  if (!label) return nullptr;
  label->set_anchor(getAnchorPoint(align));
  label->set_text_color(plat::Color{color.r, color.g, color.b, color.a});
  label->set_position(x, y);
  return label;
}

plat::Label* CDraw::DrawText(plat::Node* parent, const std::string& text, float x, float y,
                             const std::string& font_file, int size, RvColor4B color, int align) {
  if (!parent) return nullptr;
  plat::LabelPtr label = DrawText(text, x, y, font_file, size, color, align);
  if (!label) return nullptr;
  plat::Label* raw = label.get();
  parent->add_child(label);
  return raw;
}

void CDraw::makeActionSpeed(plat::Node* node, plat::ActionPtr action, bool use_speed, float speed) {
  if (!node || !action) return;
  // With use_speed off the factor is ignored and the action runs as given.
  if (use_speed) action = plat::act::speed(std::move(action), speed);
  node->run_action(std::move(action));
}

void CDraw::delay_and_callfunc(plat::Node* node, float delay, std::function<void()> fn, bool use_speed,
                               float speed) {
  // Without a node fn is dropped, not called at once, so required work must not depend on it.
  if (!node) return;
  makeActionSpeed(node, plat::act::sequence({plat::act::delay(delay), plat::act::call(std::move(fn))}),
                  use_speed, speed);
}

void CDraw::delay_and_callfuncN(plat::Node* node, float delay, std::function<void(plat::Node*)> fn,
                                bool use_speed, float speed) {
  if (!node) return;
  makeActionSpeed(node, plat::act::sequence({plat::act::delay(delay), plat::act::call_n(std::move(fn))}),
                  use_speed, speed);
}

plat::AnimationPtr CDraw::eff_make_animation(const plat::TexturePtr& texture, int count, float cell_w,
                                             float cell_h, int columns, int loops, float seconds_per_frame,
                                             float origin_x, float origin_y) {
  // The frames are cut row by row, which needs at least one column; 0 and negative counts become
  // 1.
  if (columns < 1) columns = 1;
  return plat::act::animation_from_sheet(texture, count, cell_w, cell_h, columns, loops, seconds_per_frame,
                                         origin_x, origin_y);
}

plat::ActionPtr CDraw::eff_make_animate(const plat::TexturePtr& texture, int count, float cell_w, float cell_h,
                                        int columns, int loops, float seconds_per_frame, float origin_x,
                                        float origin_y) {
  return plat::act::animate(
      eff_make_animation(texture, count, cell_w, cell_h, columns, loops, seconds_per_frame, origin_x, origin_y));
}

namespace {

uint8_t unit_to_byte(float v) {
  // Written as a negated test so that NaN, for which v > 0 is false, also becomes 0.
  if (!(v > 0.f)) return 0;
  if (v >= 1.f) return 255;
  // Rounds to nearest: 0.5 gives 127.5 and so 128. The checks above keep the result within 0..255,
  // so it fits the byte.
  return static_cast<uint8_t>(std::lround(v * 255.f));
}

}  // namespace

plat::DrawNode* CDraw::make_blind(plat::Node* parent, float x, float y, float width, float height,
                                  RvColor4F color) {
  if (!parent) return nullptr;
  plat::DrawNodePtr node = plat::DrawNode::create();
  if (!node) return nullptr;
  const plat::Color fill{unit_to_byte(color.r), unit_to_byte(color.g), unit_to_byte(color.b),
                         unit_to_byte(color.a)};
  // The corners go round the outline from (x, y); swapping two neighbours would make the edges
  // cross.
  const plat::Point corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  node->add_polygon(corners, fill);
  plat::DrawNode* raw = node.get();
  parent->add_child(node);
  return raw;
}

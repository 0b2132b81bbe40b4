/*
 * Renders text lazily into a texture and draws that as a quad. Setters only raise dirty_; the next
 * content_size or draw call does the rendering. Because Node's transform asks for content_size to
 * place the anchor, a visit usually renders the text before draw is reached.
 */
#include "platform/engine/Label.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

namespace plat {

LabelPtr Label::create(const std::string& text, const std::string& font_path, int size_px, TextAlign align) {
  if (!Director::instance().texture_cache().font_usable(font_path)) return nullptr;
  auto label = std::make_shared<Label>();
  label->text_ = text;
  label->font_full_path_ = FileUtils::full_path(font_path);
  label->size_px_ = size_px;
  label->align_ = align;
  return label;
}

void Label::set_text(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  dirty_ = true;
  mark_changed();
}

void Label::set_font_size(int size_px) {
  if (size_px == size_px_) return;
  size_px_ = size_px;
  dirty_ = true;
  mark_changed();
}

void Label::set_text_color(Color c) {
  if (c.r == text_color_.r && c.g == text_color_.g && c.b == text_color_.b && c.a == text_color_.a) return;
  text_color_ = c;
  dirty_ = true;
  mark_changed();
}

void Label::set_alignment(TextAlign align) {
  if (align == align_) return;
  align_ = align;
  dirty_ = true;
  mark_changed();
}

// Renders through the director's backend; the picture is kept until one of
// the inputs changes. Empty text (or a backend that renders nothing) leaves
// the label without a picture.
void Label::render_if_needed() const {
  if (!dirty_) return;
  RenderBackend* backend = Director::instance().render_backend();
  if (!backend) return;
  // Cleared only once a backend exists, so a label measured earlier tries again later. A render
  // that yields no texture is not repeated until an input changes.
  dirty_ = false;
  // Dropped before the empty check, so changing the text to "" also removes the old picture.
  texture_.reset();
  if (text_.empty() || size_px_ <= 0) return;
  texture_ = backend->render_text(font_full_path_, size_px_, text_, text_color_, align_);
  ++render_count_;
  Director::instance().count_text_render();
}

Size Label::content_size() const {
  render_if_needed();
  if (!texture_) return {};
  return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

void Label::draw(DrawContext& ctx, const Mat3& world, uint8_t alpha) {
  render_if_needed();
  if (!texture_ || !ctx.backend) return;
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  const Point corners[4] = {world.apply({0, 0}), world.apply({w, 0}), world.apply({w, h}), world.apply({0, h})};
  // The text colour is already in the picture; this is the node's tint, whose own alpha gives way
  // to the opacity computed by visit.
  const Color c = color();
  ctx.backend->draw_texture(*texture_, 0, 0, w, h, corners, Color{c.r, c.g, c.b, alpha});
}

}  // namespace plat

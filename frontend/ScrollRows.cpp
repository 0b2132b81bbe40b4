/*
 * Maps touches on the screen to rows that scroll beneath them. build must come before listen,
 * which needs the container it creates; set_row fills the table that hit searches. press stores
 * the row in held_, move may clear it, and release hands back whatever is still held, so a row let
 * go by a drag comes back as kNoRow.
 */
#include "frontend/ScrollRows.h"

#include <cstdlib>

void ScrollRows::build(plat::Node* parent, float width, float view_height, float content_height) {
  plat::ScrollViewPtr scroll = plat::ScrollView::create(plat::Size{width, view_height});
  scroll->set_inner_size(plat::Size{width, content_height});
  view_ = scroll.get();
  if (parent) parent->add_child(std::move(scroll));
  // A view 960 high over content 2000 high gets the offset -1040, which puts the content's top
  // edge at 960, the top of the view.
  view_->set_content_offset(plat::Point{0, view_height - content_height});
  covered_above_ = view_height;
}

void ScrollRows::listen(Handlers handlers) {
  auto listener = std::make_shared<plat::TouchListener>();
  listener->swallow = false;
  listener->on_began = std::move(handlers.began);
  listener->on_moved = std::move(handlers.moved);
  listener->on_ended = std::move(handlers.ended);
  listener->on_cancelled = std::move(handlers.cancelled);
  if (plat::Node* list = container()) list->add_touch_listener(std::move(listener));
}

void ScrollRows::set_row(int index, plat::Node* node, bool button) {
  if (index < 0) return;
  // Indexes skipped over become rows without a node, which hit passes by.
  if (index >= row_count()) rows_.resize(static_cast<size_t>(index) + 1);
  rows_[static_cast<size_t>(index)] = Row{node, button};
}

plat::Node* ScrollRows::row(int index) const {
  return index >= 0 && index < row_count() ? rows_[static_cast<size_t>(index)].node : nullptr;
}

int ScrollRows::hit(float x, float y) const {
  if (y > covered_above_) return kNoRow;
  const plat::Point offset = view_ ? view_->content_offset() : plat::Point{};
  for (int i = 0; i < row_count(); ++i) {
    const Row& r = rows_[static_cast<size_t>(i)];
    if (!r.button || !r.node) continue;
    const plat::Rect box = r.node->bounding_box();
    const float left = box.x + offset.x, bottom = box.y + offset.y;
    if (x >= left && x <= left + box.width && y >= bottom && y <= bottom + box.height) return i;
  }
  return kNoRow;
}

int ScrollRows::press(const plat::Touch& touch) {
  held_ = hit(touch.location.x, touch.location.y);
  if (held_ != kNoRow) {
    row(held_)->set_scale(kRowPressedScale);
    press_y_ = static_cast<int>(touch.location.y);
  }
  return held_;
}

void ScrollRows::move(const plat::Touch& touch) {
  // Only vertical travel counts, and a distance of exactly 80 still holds the row.
  if (held_ == kNoRow || std::abs(static_cast<int>(touch.location.y) - press_y_) <= kDragThreshold) return;
  release();
}

int ScrollRows::release() {
  const int released = held_;
  held_ = kNoRow;
  // With nothing held, row(kNoRow) is null and no node is rescaled.
  if (plat::Node* node = row(released)) node->set_scale(1.f);
  return released;
}

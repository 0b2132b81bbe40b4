/*
 * Scrolls a child container vertically by moving it, and clips it to the view's rectangle while
 * drawing. Drags and wheel turns both go through set_content_offset(), which clamps y. The
 * container's position is the only record of the offset, so nothing else has to be kept in step
 * with it.
 */
#include "platform/engine/ScrollView.h"

#include <algorithm>

namespace plat {

ScrollViewPtr ScrollView::create(Size view_size, NodePtr container) {
  auto view = std::make_shared<ScrollView>();
  view->set_content_size(view_size);
  if (!container) container = Node::create();
  // Taken before the move below empties the shared pointer.
  view->container_ = container.get();
  view->add_child(std::move(container));
  return view;
}

void ScrollView::set_inner_size(Size size) {
  if (container_) container_->set_content_size(size);
}

Size ScrollView::inner_size() const { return container_ ? container_->content_size() : Size{}; }

Point ScrollView::content_offset() const { return container_ ? container_->position() : Point{}; }

// A view 400 high over content 1000 high gives -600. Content 300 high gives min(0, 100) = 0, so
// short content cannot scroll and the lower limit never exceeds the upper one, as std::clamp
// requires.
float ScrollView::min_offset_y() const {
  const float inner = container_ ? inner_size().height * container_->scale_y() : 0.f;
  return std::min(0.f, content_size().height - inner);
}

void ScrollView::set_content_offset(Point offset) {
  if (!container_) return;
  offset.y = std::clamp(offset.y, min_offset_y(), max_offset_y());
  container_->set_position(offset);
}

void ScrollView::on_enter() {
  Node::on_enter();
  auto listener = std::make_shared<TouchListener>();
  listener->swallow = false;
  listener->on_began = [this](const Touch& t) {
    if (!visible()) return false;
    const Point p = to_local(t.location);
    const Size s = content_size();
    dragging_ = p.x >= 0 && p.x <= s.width && p.y >= 0 && p.y <= s.height;
    return dragging_;
  };
  listener->on_moved = [this](const Touch& t) {
    if (!dragging_) return;
    // Both points are converted to local coordinates, so the drag follows the finger even when the
    // view itself is scaled.
    const float dy = to_local(t.location).y - to_local(t.previous).y;
    const Point o = content_offset();
    set_content_offset({o.x, o.y + dy});
  };
  listener->on_ended = [this](const Touch&) { dragging_ = false; };
  listener->on_cancelled = [this](const Touch&) { dragging_ = false; };
  listener->on_wheel = [this](Point at, float dy) {
    if (!visible()) return false;
    const Point p = to_local(at);
    const Size s = content_size();
    if (p.x < 0 || p.x > s.width || p.y < 0 || p.y > s.height) return false;
    const Point o = content_offset();
    set_content_offset({o.x, o.y + dy});
    return true;
  };
  add_touch_listener(std::move(listener));
}

void ScrollView::visit(DrawContext& ctx, const Mat3& parent_world, uint8_t parent_alpha) {
  if (!visible()) return;
  const Rect previous = ctx.clip;
  const Size s = content_size();
  const Mat3 world = parent_world * local_transform();
  // The clip must be axis-aligned, so a rotated view is clipped to the bounding box of its four
  // corners.
  const Point c[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
                      world.apply({0, s.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Point& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // A previous clip without area means no clipping, so there is nothing to intersect with.
  if (previous.width > 0 && previous.height > 0) {
    x0 = std::max(x0, previous.x);
    y0 = std::max(y0, previous.y);
    x1 = std::min(x1, previous.x + previous.width);
    y1 = std::min(y1, previous.y + previous.height);
  }
  // An empty intersection draws nothing at all.
  if (x1 <= x0 || y1 <= y0) return;
  // Both sizes are positive here; a zero one would turn the backend's clipping off.
  ctx.clip = {x0, y0, x1 - x0, y1 - y0};
  if (ctx.backend) ctx.backend->set_clip(ctx.clip.x, ctx.clip.y, ctx.clip.width, ctx.clip.height);
  Node::visit(ctx, parent_world, parent_alpha);
  // Nodes drawn after this one must get the outer clip back.
  ctx.clip = previous;
  if (ctx.backend) ctx.backend->set_clip(previous.x, previous.y, previous.width, previous.height);
}

}  // namespace plat

/*
 * Stores the corners of the polygons back to back in one array and notes each polygon as a start
 * index and a count, which draw uses to transform the corners and pass them to the backend.
 */
#include "platform/engine/DrawNode.h"

namespace plat {

DrawNodePtr DrawNode::create() { return std::make_shared<DrawNode>(); }

void DrawNode::add_polygon(std::span<const Point> corners, Color fill) {
  if (corners.size() < 3) return;
  // The start index is the array's size before the insert, so this line must come first.
  polygons_.push_back({points_.size(), corners.size(), fill});
  points_.insert(points_.end(), corners.begin(), corners.end());
  scratch_.reserve(points_.size());
  mark_changed();
}

void DrawNode::add_rect(Rect r, Color fill) {
  const Point c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  add_polygon(c, fill);
}

void DrawNode::clear() {
  if (!polygons_.empty()) mark_changed();
  points_.clear();
  polygons_.clear();
}

void DrawNode::draw(DrawContext& ctx, const Mat3& world, uint8_t alpha) {
  if (!ctx.backend) return;
  for (const Polygon& poly : polygons_) {
    scratch_.clear();
    for (std::size_t i = 0; i < poly.count; ++i) scratch_.push_back(world.apply(points_[poly.first + i]));
    Color c = poly.fill;
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
    c.a = static_cast<uint8_t>((c.a * alpha + 127) / 255);
    if (c.a == 0) continue;
    ctx.backend->draw_polygon(scratch_, c);
  }
}

}  // namespace plat

#pragma once
// A node of filled convex polygons in its own coordinates (dimming
// rectangles). The node's opacity multiplies the polygons' alpha.
#include <vector>

#include "platform/engine/Node.h"

namespace plat {

class DrawNode;
using DrawNodePtr = std::shared_ptr<DrawNode>;

class DrawNode : public Node {
 public:
  static DrawNodePtr create();

  // Adds a filled polygon (3 or more corners; fewer are ignored).
  void add_polygon(std::span<const Point> corners, Color fill);
  // Adds the filled rectangle (x, y, w, h).
  void add_rect(Rect rect, Color fill);
  void clear();
  std::size_t polygon_count() const { return polygons_.size(); }

  void draw(DrawContext& ctx, const Mat3& world, uint8_t alpha) override;

 private:
  struct Polygon {
    std::size_t first = 0, count = 0;
    Color fill;
  };
  std::vector<Point> points_;
  std::vector<Polygon> polygons_;
  std::vector<Point> scratch_;  // transformed corners, reused every frame
};

}  // namespace plat

#pragma once
// Plane geometry behind draw_texture: how a destination quadrilateral (in
// target pixels, y downward) is drawn, and the projective map that puts the
// source rectangle onto it exactly.
#include "platform/gfx/Backend.h"

namespace plat::backend {

enum class QuadShape {
  Empty,         // no area (edge-on card, zero size)
  Upright,       // axis-aligned rectangle, not mirrored: a plain copy
  Rotated,       // rectangle turned and/or mirrored: a rotated copy
  VerticalEdges, // left and right edges vertical: one column at a time
  General,       // anything else: strips of triangles
};

// A rectangle drawn as a rotated copy: centre, size, angle clockwise in
// degrees, and whether the picture is mirrored left to right first.
struct RotatedRect {
  float cx = 0, cy = 0, w = 0, h = 0;
  double angle_deg = 0;
  bool mirrored = false;
};

// Corners in the order of the backend contract: images of the source's
// bottom-left, bottom-right, top-right, top-left.
QuadShape classify_quad(const Point p[4]);

// Only for Upright and Rotated shapes.
RotatedRect rotated_rect_of(const Point p[4]);

// The projective map of the unit square (u right, v down; u, v in 0..1) onto
// the quad: (0,0) -> top-left p[3], (1,0) -> top-right p[2],
// (1,1) -> bottom-right p[1], (0,1) -> bottom-left p[0].
class Homography {
 public:
  // False when the quad is degenerate (three corners on a line).
  bool set(const Point p[4]);
  Point map(float u, float v) const;
  // The inverse: (u, v) of a destination point.
  Point unmap(float x, float y) const;

 private:
  double m_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double inv_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

}  // namespace plat::backend

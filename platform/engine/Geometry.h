#pragma once
// Plane geometry of the engine: sizes, rectangles and the 3 x 3 projective
// transform that carries a node's local coordinates to the design surface.
// Affine transforms (move, scale, rotate) keep the last row (0, 0, 1); the
// turn about the vertical axis adds a perspective row.
#include "platform/gfx/Backend.h"

namespace plat {

struct Size {
  float width = 0, height = 0;
};

// Row-major 3 x 3 matrix acting on column vectors (x, y, 1).
struct Mat3 {
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

  static Mat3 identity() { return Mat3{}; }
  static Mat3 translation(float tx, float ty) { return Mat3{{1, 0, tx, 0, 1, ty, 0, 0, 1}}; }
  static Mat3 scaling(float sx, float sy) { return Mat3{{sx, 0, 0, 0, sy, 0, 0, 0, 1}}; }
  // Clockwise rotation by `degrees` (y axis upward).
  static Mat3 rotation_cw(float degrees);
  // Perspective view of the plane turned by `degrees` about the vertical axis
  // through the origin, seen from `camera_distance` in front of it.
  static Mat3 turn_y(float degrees, float camera_distance);

  bool is_affine() const { return m[6] == 0 && m[7] == 0 && m[8] == 1; }
  Point apply(Point p) const;
  // The inverse; identity when the matrix is singular.
  Mat3 inverse() const;
};

Mat3 operator*(const Mat3& a, const Mat3& b);

}  // namespace plat

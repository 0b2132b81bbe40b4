/*
 * Decides how a destination quad can be drawn and supplies the numbers for it. classify_quad()
 * tests from the simplest shape to the most general; rotated_rect_of() turns a rectangle into
 * centre, size and angle, and Homography holds a projective map with its inverse. Its set() must
 * succeed before map() and unmap() describe the quad, and a failed set() leaves the former
 * matrices in place.
 */
#include "platform/backend/QuadGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat::backend {
namespace {

struct Vec {
  double x, y;
};

Vec sub(Point a, Point b) { return {double(a.x) - b.x, double(a.y) - b.y}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double length(Vec a) { return std::sqrt(dot(a, a)); }

// Rounding left by the engine's transforms is far below a hundredth of a
// pixel; anything larger is a real difference in shape.
double tolerance(const Point p[4]) {
  // The slack grows with the quad: two diagonals of 100 pixels give 0.03.
  return 0.01 + 1e-4 * (length(sub(p[2], p[0])) + length(sub(p[3], p[1])));
}

bool invert3(const double m[9], double out[9]) {
  const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
  const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const double det = a * A + b * B + c * C;
  if (std::fabs(det) < 1e-12) return false;
  out[0] = A / det;
  out[1] = -(b * i - c * h) / det;
  out[2] = (b * f - c * e) / det;
  out[3] = B / det;
  out[4] = (a * i - c * g) / det;
  out[5] = -(a * f - c * d) / det;
  out[6] = C / det;
  out[7] = -(a * h - b * g) / det;
  out[8] = (a * e - b * d) / det;
  return true;
}

}  // namespace

QuadShape classify_quad(const Point p[4]) {
  const Vec d1 = sub(p[2], p[0]), d2 = sub(p[3], p[1]);
  // Half the cross product of the diagonals is the area: a 100 x 50 rectangle gives 10000 * 0.5 =
  // 5000.
  if (std::fabs(cross(d1, d2)) * 0.5 < 1e-4) return QuadShape::Empty;
  const double eps = tolerance(p);
  const Vec top = sub(p[2], p[3]), side = sub(p[0], p[3]);
  // The diagonals of a parallelogram share a midpoint, so opposite corners have equal sums.
  const bool parallelogram = std::fabs(double(p[0].x) + p[2].x - p[1].x - p[3].x) < eps &&
                             std::fabs(double(p[0].y) + p[2].y - p[1].y - p[3].y) < eps;
  if (parallelogram) {
    if (std::fabs(top.y) < eps && top.x > 0 && std::fabs(side.x) < eps && side.y > 0) return QuadShape::Upright;
    // A cosine within 0.001 allows about 0.06 degrees off square. Axis-aligned but mirrored
    // rectangles land here, having failed the sign tests above.
    if (std::fabs(dot(top, side)) <= 1e-3 * length(top) * length(side)) return QuadShape::Rotated;
  }
  if (std::fabs(double(p[0].x) - p[3].x) < eps && std::fabs(double(p[1].x) - p[2].x) < eps) {
    return QuadShape::VerticalEdges;
  }
  return QuadShape::General;
}

RotatedRect rotated_rect_of(const Point p[4]) {
  const Vec top = sub(p[2], p[3]), side = sub(p[0], p[3]);
  RotatedRect r;
  r.cx = float((double(p[0].x) + p[2].x) * 0.5);
  r.cy = float((double(p[0].y) + p[2].y) * 0.5);
  r.w = float(length(top));
  r.h = float(length(side));
  // With y downward an unmirrored quad has a positive cross product. A picture flipped top to
  // bottom, with top (100, 0) and side (0, -50), gives -5000 and becomes a left-right flip plus
  // half a turn.
  r.mirrored = cross(top, side) < 0;
  const Vec dir = r.mirrored ? Vec{-top.x, -top.y} : top;
  r.angle_deg = std::atan2(dir.y, dir.x) * 180.0 / std::numbers::pi;
  return r;
}

bool Homography::set(const Point p[4]) {
  // Unit square corners (0,0) (1,0) (1,1) (0,1) go to q0..q3.
  const double x0 = p[3].x, y0 = p[3].y, x1 = p[2].x, y1 = p[2].y;
  const double x2 = p[1].x, y2 = p[1].y, x3 = p[0].x, y3 = p[0].y;
  const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
  double g = 0, h = 0;
  // Zero sums mean a parallelogram, where g and h stay 0 and the map is affine. A quad from x 0 to
  // 100 whose left edge spans y 0 to 100 and right edge 25 to 75 gets g = 1, h = 0, so u = 0.5
  // lands at x = 200 * 0.5 / 1.5 = 66.7, not 50.
  if (std::fabs(sx) > 1e-9 || std::fabs(sy) > 1e-9) {
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(den) < 1e-12) return false;
    g = (sx * dy2 - dx2 * sy) / den;
    h = (dx1 * sy - sx * dy1) / den;
  }
  const double m[9] = {x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1};
  double inv[9];
  if (!invert3(m, inv)) return false;
  std::copy(m, m + 9, m_);
  std::copy(inv, inv + 9, inv_);
  return true;
}

Point Homography::map(float u, float v) const {
  const double w = m_[6] * u + m_[7] * v + m_[8];
  return {float((m_[0] * u + m_[1] * v + m_[2]) / w), float((m_[3] * u + m_[4] * v + m_[5]) / w)};
}

Point Homography::unmap(float x, float y) const {
  const double w = inv_[6] * x + inv_[7] * y + inv_[8];
  return {float((inv_[0] * x + inv_[1] * y + inv_[2]) / w), float((inv_[3] * x + inv_[4] * y + inv_[5]) / w)};
}

}  // namespace plat::backend

#include "platform/engine/Geometry.h"

#include <cmath>
#include <numbers>

namespace plat {

namespace {
float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }

// sin/cos that give exact 0 and 1 at whole quarter turns, so a node turned
// back to 0 or 360 degrees is drawn as a flat (affine) picture again.
void sin_cos(float degrees, float& s, float& c) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0) d += 360.f;
  if (d == 0.f) { s = 0; c = 1; return; }
  if (d == 90.f) { s = 1; c = 0; return; }
  if (d == 180.f) { s = 0; c = -1; return; }
  if (d == 270.f) { s = -1; c = 0; return; }
  s = std::sin(radians(d));
  c = std::cos(radians(d));
}
}  // namespace

Mat3 Mat3::rotation_cw(float degrees) {
  float s, c;
  sin_cos(degrees, s, c);
  // Clockwise with y upward: (1, 0) goes to (cos, -sin).
  return Mat3{{c, s, 0, -s, c, 0, 0, 0, 1}};
}

Mat3 Mat3::turn_y(float degrees, float camera_distance) {
  float s, c;
  sin_cos(degrees, s, c);
  // The point (u, v) of the turned plane lies at (u cos, v, u sin) in space;
  // seen from (0, 0, D) it projects to (u cos, v) * D / (D - u sin).
  const float k = camera_distance > 0 ? s / camera_distance : 0.f;
  return Mat3{{c, 0, 0, 0, 1, 0, -k, 0, 1}};
}

Point Mat3::apply(Point p) const {
  const float x = m[0] * p.x + m[1] * p.y + m[2];
  const float y = m[3] * p.x + m[4] * p.y + m[5];
  float w = m[6] * p.x + m[7] * p.y + m[8];
  if (w == 1.f) return {x, y};
  // A point behind the camera would flip over; keep it just in front.
  if (w < 1e-3f) w = 1e-3f;
  return {x / w, y / w};
}

Mat3 Mat3::inverse() const {
  const float* a = m;
  const float c00 = a[4] * a[8] - a[5] * a[7];
  const float c01 = a[5] * a[6] - a[3] * a[8];
  const float c02 = a[3] * a[7] - a[4] * a[6];
  const float det = a[0] * c00 + a[1] * c01 + a[2] * c02;
  if (det == 0.f) return Mat3{};
  const float inv = 1.f / det;
  Mat3 r;
  r.m[0] = c00 * inv;
  r.m[1] = (a[2] * a[7] - a[1] * a[8]) * inv;
  r.m[2] = (a[1] * a[5] - a[2] * a[4]) * inv;
  r.m[3] = c01 * inv;
  r.m[4] = (a[0] * a[8] - a[2] * a[6]) * inv;
  r.m[5] = (a[2] * a[3] - a[0] * a[5]) * inv;
  r.m[6] = c02 * inv;
  r.m[7] = (a[1] * a[6] - a[0] * a[7]) * inv;
  r.m[8] = (a[0] * a[4] - a[1] * a[3]) * inv;
  return r;
}

Mat3 operator*(const Mat3& a, const Mat3& b) {
  Mat3 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.m[i * 3 + j] = a.m[i * 3] * b.m[j] + a.m[i * 3 + 1] * b.m[3 + j] + a.m[i * 3 + 2] * b.m[6 + j];
    }
  }
  return r;
}

}  // namespace plat

/*
 * Checks the geometry that decides how a picture's four projected corners get drawn. The corners
 * are first sorted into a shape, and two shapes are then followed further: a turned or mirrored
 * rectangle is reduced to centre, size, angle and flip, and a quad in perspective gets a
 * projective map that can be inverted. Each test works on literal corners and shares no state with
 * the others.
 */
#include <gtest/gtest.h>

#include "platform/backend/QuadGeometry.h"

namespace {

using plat::Point;
using namespace plat::backend;

// Corners in pixels (y down), in the order bottom-left, bottom-right,
// top-right, top-left of the picture.
TEST(QuadGeometry, ShapesPickTheirWayOfDrawing) {
  struct Case {
    const char* name;
    Point p[4];
    QuadShape shape;
  };
  const Case cases[] = {
      {"upright", {{10, 50}, {90, 50}, {90, 10}, {10, 10}}, QuadShape::Upright},
      {"turned 90", {{10, 10}, {10, 90}, {50, 90}, {50, 10}}, QuadShape::Rotated},
      {"mirrored", {{90, 50}, {10, 50}, {10, 10}, {90, 10}}, QuadShape::Rotated},
      {"upside down", {{10, 10}, {90, 10}, {90, 50}, {10, 50}}, QuadShape::Rotated},
      {"sheared", {{10, 50}, {90, 50}, {110, 10}, {30, 10}}, QuadShape::General},
      {"turning", {{10, 90}, {60, 70}, {60, 30}, {10, 10}}, QuadShape::VerticalEdges},
      {"turning, seen from behind", {{60, 90}, {10, 70}, {10, 30}, {60, 10}}, QuadShape::VerticalEdges},
      {"turning and tilted", {{12, 90}, {65, 72}, {58, 30}, {8, 10}}, QuadShape::General},
      {"edge on", {{40, 90}, {40, 90}, {40, 10}, {40, 10}}, QuadShape::Empty},
      {"a point", {{40, 40}, {40, 40}, {40, 40}, {40, 40}}, QuadShape::Empty},
  };
  for (const Case& c : cases) EXPECT_EQ(classify_quad(c.p), c.shape) << c.name;
}

TEST(QuadGeometry, RotatedRectangleRebuildsTheCorners) {
  // Width is the bottom edge, (10,10) to (10,90), so 80; height is the left edge, (10,10) to
  // (50,10), so 40. The centre is halfway along both: (30, 50).
  const Point turned[4] = {{10, 10}, {10, 90}, {50, 90}, {50, 10}};  // width 80 downward
  RotatedRect r = rotated_rect_of(turned);
  EXPECT_FLOAT_EQ(r.w, 80);
  EXPECT_FLOAT_EQ(r.h, 40);
  EXPECT_NEAR(r.angle_deg, 90, 1e-9);  // clockwise on screen
  EXPECT_FALSE(r.mirrored);
  EXPECT_FLOAT_EQ(r.cx, 30);
  EXPECT_FLOAT_EQ(r.cy, 50);
  const Point mirrored[4] = {{90, 50}, {10, 50}, {10, 10}, {90, 10}};
  r = rotated_rect_of(mirrored);
  // The bottom edge runs right to left here, yet the angle stays 0: the flip alone accounts for
  // it, not a half turn.
  EXPECT_TRUE(r.mirrored);
  EXPECT_NEAR(r.angle_deg, 0, 1e-9);
}

TEST(QuadGeometry, HomographyHitsTheCornersAndInverts) {
  // The left edge is 80 tall and the right 40, so the diagonals cross at x = 43.3 instead of
  // halfway at 35; a projective map puts the picture's middle there.
  const Point p[4] = {{10, 90}, {60, 70}, {60, 30}, {10, 10}};
  Homography h;
  ASSERT_TRUE(h.set(p));
  const Point corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    const Point q = h.map(corners[i].x, corners[i].y);
    EXPECT_NEAR(q.x, p[i].x, 1e-3);
    EXPECT_NEAR(q.y, p[i].y, 1e-3);
  }
  const Point inside = h.map(0.3f, 0.6f), back = h.unmap(inside.x, inside.y);
  EXPECT_NEAR(back.x, 0.3, 1e-4);
  EXPECT_NEAR(back.y, 0.6, 1e-4);
  // The picture's middle is nearer the short (far) edge than the quad's middle.
  EXPECT_GT(h.map(0.5f, 0.5f).x, 35.0f);
  // Four points on one line enclose no area, so no invertible map exists and set must refuse.
  const Point line[4] = {{10, 10}, {20, 10}, {30, 10}, {40, 10}};
  EXPECT_FALSE(h.set(line));
}

}  // namespace

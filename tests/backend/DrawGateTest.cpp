// The draw gate in front of the offscreen surface: a frame drawn while it is
// closed never reaches the surface, which keeps the last frame drawn with it
// open; a frame is drawn whole or not at all whatever happens to the gate in
// between; after a frame held back, the engine is told nothing is kept.
#include <gtest/gtest.h>

#include "platform/backend/DrawGate.h"
#include "platform/backend/OffscreenBackend.h"
#include "tests/backend/TestFiles.h"

namespace {

using plat::Color;
using plat::Point;

void fill(plat::RenderBackend& target, Color color) {
  const Point(&screen)[4] = backend_test::kDesignScreen;
  target.begin_frame();
  target.draw_polygon(screen, color);
  target.end_frame();
}

TEST(DrawGate, OnlyFramesBegunOpenReachTheSurface) {
  auto surface = plat::backend::OffscreenBackend::create();
  ASSERT_NE(surface, nullptr);
  plat::backend::DrawGate gate(*surface);
  const auto centre = [&] { return surface->pixel(270, 480); };

  fill(gate, Color{200, 0, 0, 255});
  EXPECT_EQ(centre().r, 200);

  gate.set_open(false);
  fill(gate, Color{0, 0, 200, 255});
  EXPECT_EQ(centre().r, 200) << "a closed gate draws nothing";
  EXPECT_EQ(centre().b, 0);

  // Opened in the middle of a frame begun closed: still nothing of it.
  const Point(&screen)[4] = backend_test::kDesignScreen;
  gate.begin_frame();
  gate.set_open(true);
  gate.draw_polygon(screen, Color{0, 200, 0, 255});
  gate.end_frame();
  EXPECT_EQ(centre().g, 0);

  fill(gate, Color{0, 0, 200, 255});
  EXPECT_EQ(centre().b, 200) << "open again, frames are drawn";
}

TEST(DrawGate, AFrameHeldBackLeavesNothingKept) {
  auto surface = plat::backend::OffscreenBackend::create();
  ASSERT_NE(surface, nullptr);
  plat::backend::DrawGate gate(*surface);
  fill(gate, Color{200, 0, 0, 255});
  EXPECT_EQ(gate.kept_frame(), surface->kept_frame());
  EXPECT_NE(gate.kept_frame(), plat::RenderBackend::Kept::Nothing);
  gate.set_open(false);
  fill(gate, Color{0, 0, 200, 255});
  gate.set_open(true);
  EXPECT_EQ(gate.kept_frame(), plat::RenderBackend::Kept::Nothing) << "the screen is behind the game";
  fill(gate, Color{0, 0, 200, 255});
  EXPECT_EQ(gate.kept_frame(), surface->kept_frame());
}

}  // namespace

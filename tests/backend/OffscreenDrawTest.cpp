// Drawing on the offscreen backend, checked by the pixels it leaves.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/backend/OffscreenBackend.h"
#include "platform/backend/QuadGeometry.h"
#include "platform/backend/SdlTexture.h"
#include "tests/backend/TestFiles.h"

namespace {

using namespace backend_test;
using plat::Color;
using plat::Point;
using plat::backend::OffscreenBackend;

::testing::AssertionResult near(Color got, Color want, int tolerance = 3) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                       << ") wanted (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                       << ")";
}

Color tinted(Color c, Color tint) {
  const auto mul = [&](int v, int t) { return uint8_t(v * t / 255 * tint.a / 255); };
  return Color{mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), 255};
}

// Design point -> design point.
struct Affine {
  double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
  Point operator()(Point p) const { return {float(a * p.x + b * p.y + c), float(d * p.x + e * p.y + f)}; }
};

// Rotation by `deg` counter-clockwise (y up), with scale, about `centre`.
Affine about(Point centre, double deg, double sx, double sy) {
  const double r = deg * std::numbers::pi / 180.0, cs = std::cos(r), sn = std::sin(r);
  Affine t{cs * sx, -sn * sy, 0, sn * sx, cs * sy, 0};
  t.c = centre.x - (t.a * centre.x + t.b * centre.y);
  t.f = centre.y - (t.d * centre.x + t.e * centre.y);
  return t;
}

class OffscreenDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_dir("draw");
    ASSERT_FALSE(dir_.empty());
    backend_ = OffscreenBackend::create();
    ASSERT_TRUE(backend_);
    texture_ = backend_->load_image(write_quadrant_png(dir_));
    ASSERT_TRUE(texture_);
    ASSERT_EQ(texture_->width(), 40);
    ASSERT_EQ(texture_->height(), 20);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  Color at_design(Point p) const {
    return backend_->pixel(int(std::floor(p.x)), int(std::floor(plat::kDesignHeight - p.y)));
  }
  void draw_whole(const Point corners[4], Color tint = {}) {
    backend_->draw_texture(*texture_, 0, 0, 40, 20, corners, tint);
  }

  std::filesystem::path dir_;
  std::unique_ptr<OffscreenBackend> backend_;
  plat::TexturePtr texture_;
};

struct AffineCase {
  const char* name;
  Affine transform;
  Color tint;
};

// The picture's rectangle in design units, before any transform: 200 x 100
// with its bottom-left at (170, 430), centre (270, 480).
constexpr Point kRect[4] = {{170, 430}, {370, 430}, {370, 530}, {170, 530}};
constexpr Point kCentre{270, 480};

TEST_F(OffscreenDraw, AffineDrawsPutEveryQuadrantWhereTheTransformSends) {
  const std::vector<AffineCase> cases = {
      {"upright", {}, {}},
      {"scaled unevenly", about(kCentre, 0, 1.5, 0.7), {}},
      {"turned 90", about(kCentre, 90, 1, 1), {}},
      {"turned 30", about(kCentre, 30, 1, 1), {}},
      {"turned 180", about(kCentre, 180, 1, 1), {}},
      {"mirrored", about(kCentre, 0, -1, 1), {}},
      {"mirrored and turned 45", about(kCentre, 45, -1, 1.2), {}},
      {"tinted", {}, {255, 128, 0, 255}},
      {"half transparent and turned", about(kCentre, 60, 1, 1), {255, 255, 255, 128}},
  };
  // Quadrant centres in the untransformed rectangle and their colours.
  const std::vector<std::pair<Point, Color>> quadrants = {
      {{220, 505}, kRed}, {{320, 505}, kBlue}, {{220, 455}, kGreen}, {{320, 455}, kWhite}};
  for (const AffineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Point corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = c.transform(kRect[i]);
    backend_->begin_frame();
    draw_whole(corners, c.tint);
    backend_->end_frame();
    for (const auto& [point, colour] : quadrants) {
      EXPECT_TRUE(near(at_design(c.transform(point)), tinted(colour, c.tint))) << point.x << "," << point.y;
    }
    EXPECT_TRUE(near(at_design({20, 20}), kBlack));
  }
}

// A card turning about its vertical axis: the far edge is a quarter of the
// near one. Perspective puts the picture's middle well right of the middle
// of the quad's width; a flat (affine) mapping would not.
TEST_F(OffscreenDraw, NonParallelogramsAreDrawnWithExactPerspective) {
  const Point turning[4] = {{100, 300}, {400, 450}, {400, 550}, {100, 700}};
  Point tilted_corners[4];
  const Affine tilt = about({250, 500}, 20, 1, 1);
  for (int i = 0; i < 4; ++i) tilted_corners[i] = tilt(turning[i]);
  const Point* tilted = tilted_corners;
  for (const Point* quad : {static_cast<const Point*>(turning), tilted}) {
    SCOPED_TRACE(quad == turning ? "vertical edges" : "tilted");
    backend_->begin_frame();
    draw_whole(quad);
    backend_->end_frame();
    plat::backend::Homography map;
    ASSERT_TRUE(map.set(quad));  // in design units: the pixel mapping is affine
    EXPECT_TRUE(near(at_design(map.map(0.25f, 0.25f)), kRed));
    EXPECT_TRUE(near(at_design(map.map(0.75f, 0.25f)), kBlue));
    EXPECT_TRUE(near(at_design(map.map(0.25f, 0.75f)), kGreen));
    EXPECT_TRUE(near(at_design(map.map(0.75f, 0.75f)), kWhite));
    // Half-way between the true and the flat image of the picture's middle on
    // the line a quarter down: still the red quadrant.
    const Point exact = map.map(0.5f, 0.25f);
    const auto lerp = [](Point a, Point b, float t) { return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    const Point flat = lerp(lerp(quad[3], quad[2], 0.5f), lerp(quad[0], quad[1], 0.5f), 0.25f);
    ASSERT_GT(std::hypot(exact.x - flat.x, exact.y - flat.y), 20.0f);
    EXPECT_TRUE(near(at_design(lerp(exact, flat, 0.5f)), kRed));
  }
}

TEST_F(OffscreenDraw, TurningCardTakesTintAndMirrorsPastEdgeOn) {
  // Left and right swapped: the picture is seen from behind, mirrored.
  const Point mirrored[4] = {{400, 300}, {100, 450}, {100, 550}, {400, 700}};
  const Color tint{255, 255, 255, 128};
  backend_->begin_frame();
  draw_whole(mirrored, tint);
  backend_->end_frame();
  plat::backend::Homography map;
  ASSERT_TRUE(map.set(mirrored));
  EXPECT_TRUE(near(at_design(map.map(0.25f, 0.25f)), tinted(kRed, tint)));
  EXPECT_TRUE(near(at_design(map.map(0.75f, 0.75f)), tinted(kWhite, tint)));
  EXPECT_GT(map.map(0.25f, 0.25f).x, map.map(0.75f, 0.25f).x);
}

TEST_F(OffscreenDraw, EdgeOnAndTransparentDrawsLeaveNothing) {
  const Point edge_on[4] = {{200, 300}, {200, 300}, {200, 600}, {200, 600}};
  backend_->begin_frame();
  draw_whole(edge_on);
  draw_whole(kRect, Color{255, 255, 255, 0});
  backend_->end_frame();
  for (float x : {199.0f, 200.0f, 201.0f}) EXPECT_TRUE(near(at_design({x, 450}), kBlack));
  EXPECT_TRUE(near(at_design(kCentre), kBlack));
}

TEST_F(OffscreenDraw, PolygonsFillAndBlend) {
  const Point triangle[3] = {{100, 100}, {300, 100}, {200, 300}};
  backend_->begin_frame();
  backend_->draw_polygon(triangle, Color{0, 255, 0, 255});
  draw_whole(kRect);
  const Point square[4] = {{170, 430}, {370, 430}, {370, 530}, {170, 530}};
  backend_->draw_polygon(square, Color{0, 0, 255, 128});
  backend_->draw_polygon(std::span<const Point>(triangle, 2), Color{255, 0, 0, 255});  // too few corners
  backend_->end_frame();
  EXPECT_TRUE(near(at_design({200, 160}), kGreen));
  EXPECT_TRUE(near(at_design({110, 290}), kBlack));
  EXPECT_TRUE(near(at_design({220, 505}), Color{127, 0, 128, 255}, 4));  // red under half blue
}

TEST_F(OffscreenDraw, ClippingKeepsDrawsInsideItsRectangleUntilTurnedOff) {
  const Point(&screen)[4] = kDesignScreen;
  const auto white_screen = [&] { backend_->draw_texture(*texture_, 20, 10, 20, 10, screen, {}); };
  backend_->begin_frame();
  backend_->set_clip(100, 200, 50, 60);
  white_screen();
  backend_->end_frame();
  EXPECT_TRUE(near(at_design({125, 230}), kWhite));
  for (Point outside : {Point{95, 230}, Point{155, 230}, Point{125, 195}, Point{125, 265}}) {
    EXPECT_TRUE(near(at_design(outside), kBlack)) << outside.x << "," << outside.y;
  }

  // A rectangle smaller than a pixel clips everything away; w = 0 ends clipping.
  backend_->begin_frame();
  backend_->set_clip(10, 10, 0.2f, 0.2f);
  white_screen();
  backend_->draw_polygon(screen, kRed);
  backend_->end_frame();
  EXPECT_TRUE(near(at_design({270, 480}), kBlack));
  backend_->begin_frame();
  backend_->set_clip(10, 10, 0.2f, 0.2f);
  backend_->set_clip(0, 0, 0, 0);
  white_screen();
  backend_->end_frame();
  EXPECT_TRUE(near(at_design({270, 480}), kWhite));

  // Clipping does not carry over into the next frame.
  backend_->begin_frame();
  backend_->set_clip(100, 200, 50, 60);
  backend_->end_frame();
  backend_->begin_frame();
  white_screen();
  backend_->end_frame();
  EXPECT_TRUE(near(at_design({400, 800}), kWhite));
}

TEST_F(OffscreenDraw, TexturesFromElsewhereAreNotDrawn) {
  auto other = OffscreenBackend::create();
  auto foreign = other->load_image((dir_ / "quadrants.png").string());
  ASSERT_TRUE(foreign);
  other.reset();  // its texture outlives it and must still be safe to hold and drop
  backend_->begin_frame();
  backend_->draw_texture(*foreign, 0, 0, 40, 20, kRect, {});
  backend_->end_frame();
  EXPECT_TRUE(near(at_design(kCentre), kBlack));
  foreign.reset();
}

TEST_F(OffscreenDraw, SavesTheLastFinishedFrameAsPng) {
  const std::string png = (dir_ / "frame.png").string();
  EXPECT_FALSE(backend_->save_png(png));  // no frame finished yet
  backend_->begin_frame();
  draw_whole(kRect);
  backend_->end_frame();
  backend_->begin_frame();
  EXPECT_FALSE(backend_->save_png(png));  // mid-frame: half a picture
  backend_->end_frame();
  backend_->begin_frame();
  draw_whole(kRect);
  backend_->end_frame();
  ASSERT_TRUE(backend_->save_png(png));
  EXPECT_FALSE(backend_->save_png((dir_ / "no such folder" / "x.png").string()));

  auto reader = OffscreenBackend::create();
  auto saved = reader->load_image(png);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width(), int(plat::kDesignWidth));
  EXPECT_EQ(saved->height(), int(plat::kDesignHeight));
  const Point(&screen)[4] = kDesignScreen;
  reader->begin_frame();
  reader->draw_texture(*saved, 0, 0, plat::kDesignWidth, plat::kDesignHeight, screen, {});
  reader->end_frame();
  for (Point p : {Point{220, 505}, Point{320, 455}, Point{20, 20}}) {
    EXPECT_TRUE(near(reader->pixel(int(p.x), int(plat::kDesignHeight - p.y)), at_design(p), 1));
  }
}

// A picture without transparent pixels is copied rather than blended when it
// is drawn at full alpha; drawn fainter it must still blend, and a picture
// with transparent pixels always blends. Each case draws over red.
TEST_F(OffscreenDraw, OpaquePicturesCoverWhatIsBelowAndStillFade) {
  // The quadrant picture without an alpha channel, and one whose left half
  // is see-through.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 24, SDL_PIXELFORMAT_RGB24);
  SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(rgb && half);
  SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 0, 255, 0));
  SDL_FillRect(half, &left, SDL_MapRGBA(half->format, 0, 0, 255, 0));
  SDL_FillRect(half, &right, SDL_MapRGBA(half->format, 0, 0, 255, 255));
  const std::string rgb_png = (dir_ / "rgb.png").string(), half_png = (dir_ / "half.png").string();
  ASSERT_EQ(IMG_SavePNG(rgb, rgb_png.c_str()), 0);
  ASSERT_EQ(IMG_SavePNG(half, half_png.c_str()), 0);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(half);
  const plat::TexturePtr green = backend_->load_image(rgb_png), see_through = backend_->load_image(half_png);
  ASSERT_TRUE(green && see_through);

  const Point(&screen)[4] = kDesignScreen;
  const auto over_red = [](Color top, int alpha) {
    const auto mix = [&](int t, int b) { return uint8_t((t * alpha + b * (255 - alpha) + 127) / 255); };
    return Color{mix(top.r, 255), mix(top.g, 0), mix(top.b, 0), 255};
  };
  struct Case {
    const char* name;
    const plat::Texture* texture;
    Point probe;  // design point inside the drawn rectangle
    Color top;    // the picture's colour there
    bool see_through;
  };
  const std::vector<Case> cases = {
      {"opaque with alpha channel, green quadrant", texture_.get(), {220, 455}, kGreen, false},
      {"opaque with alpha channel, white quadrant", texture_.get(), {320, 455}, kWhite, false},
      {"no alpha channel", green.get(), {270, 480}, kGreen, false},
      {"transparent half", see_through.get(), {220, 480}, kBlue, true},
      {"opaque half", see_through.get(), {320, 480}, kBlue, false},
  };
  // Full alpha after faint and faint after full: the blend mode follows.
  for (int alpha : {255, 128, 255, 40, 0, 255}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", alpha " + std::to_string(alpha));
      backend_->begin_frame();
      backend_->draw_polygon(screen, kRed);
      backend_->draw_texture(*c.texture, 0, 0, 40, 20, kRect, Color{255, 255, 255, uint8_t(alpha)});
      backend_->end_frame();
      EXPECT_TRUE(near(at_design(c.probe), over_red(c.top, c.see_through ? 0 : alpha), 2));
    }
  }
}

TEST(SurfaceOpacity, OnlyPicturesWithNoSeeThroughPixelAreOpaque) {
  struct Case {
    const char* name;
    Uint32 format;
    int alpha_of_one_pixel;  // -1: leave every pixel as filled
    bool colour_key;
    bool opaque;
  };
  const std::vector<Case> cases = {
      {"24-bit, no alpha", SDL_PIXELFORMAT_RGB24, -1, false, true},
      {"32-bit, no alpha", SDL_PIXELFORMAT_RGB888, -1, false, true},
      {"alpha 255 everywhere", SDL_PIXELFORMAT_RGBA32, -1, false, true},
      {"alpha 255 everywhere, other order", SDL_PIXELFORMAT_ARGB8888, -1, false, true},
      {"one pixel at 254", SDL_PIXELFORMAT_RGBA32, 254, false, false},
      {"one pixel at 0", SDL_PIXELFORMAT_ARGB8888, 0, false, false},
      {"colour key", SDL_PIXELFORMAT_RGB24, -1, true, false},
      {"palette", SDL_PIXELFORMAT_INDEX8, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, SDL_BITSPERPIXEL(c.format), c.format);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    if (c.alpha_of_one_pixel >= 0) {
      SDL_Rect one{6, 4, 1, 1};
      SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 10, 20, 30, Uint8(c.alpha_of_one_pixel)));
    }
    if (c.colour_key) SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 0, 0, 0));
    EXPECT_EQ(plat::backend::surface_is_opaque(s), c.opaque);
    SDL_FreeSurface(s);
  }
  EXPECT_FALSE(plat::backend::surface_is_opaque(nullptr));
}

// A headless run has no window to close: a termination signal is its way
// to end, and SDL, once any of its subsystems is up, holds such a signal
// back as a quit request that someone must read.
TEST(OffscreenEvents, ATerminationSignalBecomesOneQuit) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  struct sigaction current {};
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
  ASSERT_NE(current.sa_handler, SIG_DFL) << "SDL did not take the signal over; raising it would end the test";
  auto backend = OffscreenBackend::create();
  ASSERT_TRUE(backend);
  plat::WindowEvent event;
  EXPECT_FALSE(backend->poll_event(event));
  ASSERT_EQ(raise(SIGTERM), 0);
  ASSERT_TRUE(backend->poll_event(event));
  EXPECT_EQ(event.kind, plat::WindowEvent::Kind::Quit);
  EXPECT_FALSE(backend->poll_event(event));  // once
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A frame starts black unless its first draw is an opaque picture over the
// whole target (then the clear is left out: nothing of it could be seen).
// Each case follows a frame left all white and looks where its first draw
// cannot have put the picture at full strength.
TEST_F(OffscreenDraw, EveryFrameStartsBlackWhateverItsFirstDraw) {
  const Point(&screen)[4] = kDesignScreen;
  const Point bigger[4] = {{-10, -10}, {550, -10}, {550, 970}, {-10, 970}};
  const Point rotated[4] = {{270, -100}, {640, 480}, {270, 1060}, {-100, 480}};
  struct Case {
    const char* name;
    std::function<void()> draw;
    Point probe;
    Color want;
  };
  // Draws the white quadrant of the picture over `corners`.
  const auto white = [&](const Point* corners, Color tint) {
    backend_->draw_texture(*texture_, 20, 10, 20, 10, corners, tint);
  };
  const std::vector<Case> cases = {
      {"no draw at all", [] {}, {20, 20}, kBlack},
      {"opaque picture over part", [&] { white(kRect, {}); }, {20, 20}, kBlack},
      {"opaque picture over all, faint", [&] { white(screen, {255, 255, 255, 128}); }, {20, 20}, {128, 128, 128, 255}},
      {"opaque picture over all, tinted", [&] { white(screen, {255, 0, 0, 255}); }, {20, 20}, kRed},
      {"opaque picture turned over all", [&] { white(rotated, {}); }, {2, 2}, kBlack},
      {"faint full-screen fill", [&] { backend_->draw_polygon(screen, Color{0, 0, 255, 100}); }, {20, 20},
       {0, 0, 100, 255}},
      {"clipped picture over all",
       [&] {
         backend_->set_clip(100, 100, 50, 50);
         white(screen, {});
         backend_->set_clip(0, 0, 0, 0);
       },
       {20, 20}, kBlack},
      {"opaque picture over more than all", [&] { white(bigger, {}); }, {20, 20}, kWhite},
      {"opaque fill over all", [&] { backend_->draw_polygon(screen, kGreen); }, {20, 20}, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend_->begin_frame();
    backend_->draw_polygon(screen, kWhite);
    backend_->end_frame();
    backend_->begin_frame();
    c.draw();
    draw_whole(kRect);  // later draws land on whatever the first one left
    backend_->end_frame();
    EXPECT_TRUE(near(at_design(c.probe), c.want, 2));
    EXPECT_TRUE(near(at_design({220, 505}), kRed));
  }
}

}  // namespace

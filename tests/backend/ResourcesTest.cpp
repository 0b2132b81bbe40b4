// Pictures, fonts and text on the offscreen and null backends: bad files give
// nothing and never crash; text renders Korean with the alignment asked.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/backend/NullBackend.h"
#include "platform/backend/OffscreenBackend.h"
#include "tests/backend/TestFiles.h"

namespace {

using namespace backend_test;
using plat::TextAlign;
using plat::backend::NullRenderBackend;
using plat::backend::OffscreenBackend;

// Gives each test a scratch folder of its own with three broken files already in it, and removes
// the folder when the test ends. The tests load pictures and render text through the offscreen
// backend, which leaves pixels to read back, and the null backend, and compare results or sizes.
// Text placement is judged by drawing the texture into a frame and averaging where its bright
// pixels lie.
class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_dir("resources");
    ASSERT_FALSE(dir_.empty());
    std::ofstream(dir_ / "garbage.png") << "not a picture at all";
    // Six of the eight bytes of a PNG signature: enough to look like a PNG at first, with no image
    // data behind it.
    std::ofstream(dir_ / "truncated.png") << "\x89PNG\r\n";
    std::ofstream(dir_ / "garbage.ttf") << "not a font";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string at(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(Resources, BadPicturesAndFontsGiveNothing) {
  auto offscreen = OffscreenBackend::create();
  NullRenderBackend null;
  for (plat::RenderBackend* backend : {static_cast<plat::RenderBackend*>(offscreen.get()),
                                       static_cast<plat::RenderBackend*>(&null)}) {
    for (const std::string& path : {at("missing.png"), at("garbage.png"), at("truncated.png"), std::string()}) {
      EXPECT_EQ(backend->load_image(path), nullptr) << path;
    }
    for (const std::string& font : {at("missing.ttf"), at("garbage.ttf"), std::string()}) {
      EXPECT_EQ(backend->render_text(font, 24, "text", {}, TextAlign::Left), nullptr) << font;
    }
    // The font is a good one here, so only the empty text, and below it the size of 0, can be the
    // reason for the null result.
    EXPECT_EQ(backend->render_text(kFont, 24, "", {}, TextAlign::Left), nullptr);
    EXPECT_EQ(backend->render_text(kFont, 0, "text", {}, TextAlign::Left), nullptr);
  }
}

// Lit pixels of a rendered text, drawn 1:1 in white on black.
struct Ink {
  int count = 0;
  double mean_x = 0;  // of the first row band that has ink
};

// Design y grows upwards and pixel rows grow downwards, so placing the quad's top edge at the
// design height puts the texture's first row on pixel row 0. That lets the loops use texture
// coordinates as pixel coordinates. The count covers the whole text, while the mean uses only the
// first `rows` rows.
Ink ink_of(OffscreenBackend& backend, const plat::Texture& text, int rows) {
  const float w = float(text.width()), h = float(text.height());
  const float top = plat::kDesignHeight;
  const plat::Point corners[4] = {{0, top - h}, {w, top - h}, {w, top}, {0, top}};
  backend.begin_frame();
  backend.draw_texture(text, 0, 0, w, h, corners, {});
  backend.end_frame();
  Ink ink;
  double sum_x = 0;
  int band = 0;
  for (int y = 0; y < text.height(); ++y) {
    for (int x = 0; x < text.width(); ++x) {
      if (backend.pixel(x, y).r < 128) continue;
      ++ink.count;
      if (y < rows) {
        sum_x += x;
        ++band;
      }
    }
  }
  // -1 lies left of every column, so a band without ink differs from one whose ink is all in
  // column 0.
  ink.mean_x = band ? sum_x / band : -1;
  return ink;
}

TEST_F(Resources, KoreanTextRendersWithLinesLeftOrCentred) {
  auto backend = OffscreenBackend::create();
  const std::string one_line = "광";
  const std::string two_lines = "광\n고스톱 한판 더";
  auto single = backend->render_text(kFont, 32, one_line, {}, TextAlign::Left);
  auto left = backend->render_text(kFont, 32, two_lines, {}, TextAlign::Left);
  auto centred = backend->render_text(kFont, 32, two_lines, {}, TextAlign::Center);
  ASSERT_TRUE(single && left && centred);
  EXPECT_GT(left->height(), single->height() * 3 / 2);  // "\n" made a second line
  EXPECT_GT(left->width(), single->width() * 4);
  // Alignment moves lines within the texture but must not change its size, which the longer second
  // line sets.
  EXPECT_EQ(centred->width(), left->width());

  const Ink glyph = ink_of(*backend, *single, single->height());
  EXPECT_GT(glyph.count, 40);  // a real glyph, not an empty box
  const int first_line = single->height();
  const Ink l = ink_of(*backend, *left, first_line), c = ink_of(*backend, *centred, first_line);
  // The first line is one glyph in a texture several glyphs wide, so its mean column shows the
  // alignment. At a width of 200, left-aligned ink must average below 50 and centred ink between
  // 80 and 120.
  EXPECT_LT(l.mean_x, left->width() * 0.25);
  EXPECT_NEAR(c.mean_x, centred->width() * 0.5, centred->width() * 0.1);
  // Both textures hold the same glyphs, so their ink may differ by a twentieth at most: 20 pixels
  // for a count of 400.
  EXPECT_NEAR(l.count, c.count, l.count / 20);
}

TEST_F(Resources, NullBackendReportsTheSizesTheDrawingBackendWouldHave) {
  auto offscreen = OffscreenBackend::create();
  NullRenderBackend null;
  const std::string png = write_quadrant_png(dir_);
  SDL_Surface* picture = IMG_Load(png.c_str());
  ASSERT_TRUE(picture);
  const std::string jpg = at("picture.jpg");
  ASSERT_EQ(IMG_SaveJPG(picture, jpg.c_str(), 90), 0);
  SDL_FreeSurface(picture);
  for (const std::string& path : {png, jpg}) {
    auto drawn = offscreen->load_image(path), measured = null.load_image(path);
    ASSERT_TRUE(drawn && measured) << path;
    EXPECT_EQ(measured->width(), drawn->width());
    EXPECT_EQ(measured->height(), drawn->height());
  }
  for (int size : {17, 28, 40}) {
    // Blank lines and breaks at the start or end also count towards the size, so both backends
    // must split text the same way.
    for (const std::string text : {"광", "고스톱\n한판 더", "첫 줄\n\n셋째 줄\n", "끝\n", "\n", "\n둘\n\n"}) {
      auto drawn = offscreen->render_text(kFont, size, text, {}, TextAlign::Center);
      auto measured = null.render_text(kFont, size, text, {}, TextAlign::Center);
      ASSERT_TRUE(drawn && measured) << text;
      EXPECT_EQ(measured->width(), drawn->width()) << size << " " << text;
      EXPECT_EQ(measured->height(), drawn->height()) << size << " " << text;
    }
    // Only line breaks: neither backend makes a label.
    EXPECT_EQ(offscreen->render_text(kFont, size, "\n\n", {}, TextAlign::Left), nullptr);
    EXPECT_EQ(null.render_text(kFont, size, "\n\n", {}, TextAlign::Left), nullptr);
  }
  plat::WindowEvent event;
  EXPECT_FALSE(null.poll_event(event));
  EXPECT_FALSE(null.save_png(at("null.png")));
  EXPECT_FALSE(std::filesystem::exists(at("null.png")));
}

}  // namespace

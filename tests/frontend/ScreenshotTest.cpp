// The title after its opening and the exit confirmation over it, drawn on
// the offscreen backend with the generated assets. The pictures are written
// next to the test program for a person to look at; the checks sample a few
// places whose colour follows from the layout, not from the artwork.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/CLayerPop.h"
#include "frontend/CSceneAD.h"
#include "tests/frontend/TableStandIn.h"
#include "frontend/CSceneStart.h"
#include "platform/backend/OffscreenBackend.h"
#include "shell/DesktopToast.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

class Screenshot : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    surface = use_offscreen_with_real_assets();
    ASSERT_NE(surface, nullptr);
  }
  // The colour at a design position (origin bottom-left, y up).
  plat::Color at(float x, float y) const {
    return design_pixel(*surface, x, y);
  }
  // Pixels of the design rectangle [x0, x1] x [y0, y1] whose darkest
  // channel is at least `floor` (white text reaches 240 and more).
  int pixels_at_least(int floor, int x0, int x1, int y0, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const plat::Color c = at(static_cast<float>(x), static_cast<float>(y));
        n += std::min({c.r, c.g, c.b}) >= floor;
      }
    return n;
  }
  // The brightest channel anywhere in the rectangle.
  int brightest(int x0, int x1, int y0, int y1) const {
    int m = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const plat::Color c = at(static_cast<float>(x), static_cast<float>(y));
        m = std::max({m, int(c.r), int(c.g), int(c.b)});
      }
    return m;
  }
  static std::string output(const char* name) { return std::string(AMBRELL_TEST_OUTPUT_DIR) + "/" + name; }

  plat::backend::OffscreenBackend* surface = nullptr;
};

TEST_F(Screenshot, TitleAfterItsOpeningAndTheExitConfirmation) {
  CSceneStart* title = run<CSceneStart>(CSceneStart::createScene());
  ASSERT_NE(title, nullptr);
  advance_to(2.9);  // opening done; the start text back at scale 1 between pulses
  ASSERT_EQ(title->input_state(), 1);
  ASSERT_TRUE(harness->screenshot(output("title.png")));

  // Places where only the table background shows: the green table (option 0).
  const plat::Point empty[] = {{20, 200}, {520, 600}, {270, 780}, {60, 900}, {100, 40}};
  std::vector<plat::Color> table;
  for (plat::Point p : empty) {
    const plat::Color c = at(p.x, p.y);
    EXPECT_GT(c.g, c.r + 20) << p.x << "," << p.y;
    EXPECT_GT(c.g, c.b) << p.x << "," << p.y;
    table.push_back(c);
  }
  // White text on its rows (the start text at y 286, the age notice's two
  // lines around y 464), none on the empty row between them.
  EXPECT_GT(pixels_at_least(240, 150, 390, 270, 302), 200);
  EXPECT_GT(pixels_at_least(240, 100, 440, 440, 488), 200);
  EXPECT_EQ(pixels_at_least(200, 20, 520, 340, 360), 0);

  harness->back();
  harness->frames(1);
  ASSERT_NE(child_of_type<CLayerPop>(title), nullptr);
  ASSERT_TRUE(harness->screenshot(output("exit_confirm.png")));

  // The whole screen is dimmed to a fifth (black at alpha 0.8)...
  for (std::size_t i = 0; i < table.size(); ++i) {
    const plat::Color c = at(empty[i].x, empty[i].y);
    EXPECT_NEAR(c.r, table[i].r * 0.2, 3) << i;
    EXPECT_NEAR(c.g, table[i].g * 0.2, 3) << i;
    EXPECT_NEAR(c.b, table[i].b * 0.2, 3) << i;
  }
  EXPECT_LE(brightest(20, 520, 362, 420), 60) << "what lies between is dimmed";
  EXPECT_LE(brightest(20, 520, 230, 290), 60) << "the start text below the buttons is dimmed";
  // ...under the question in white at y 456 and the two buttons at y 324.
  EXPECT_GT(pixels_at_least(240, 70, 470, 440, 472), 300);
  for (float x : {190.f, 350.f}) {
    EXPECT_GT(brightest(static_cast<int>(x) - 60, static_cast<int>(x) + 60, 310, 338), 150) << x;
  }
  EXPECT_LE(brightest(262, 278, 300, 348), 60) << "the gap between the buttons";
}

TEST_F(Screenshot, StartTapFadesThroughBlackToTheGameScene) {
  ready_title();
  harness->step(1.0);
  harness->touch(270, 600);
  harness->frames(1);
  ASSERT_TRUE(director().in_transition());
  harness->step(0.25 - plat::testing::Harness::kFrame);  // the middle of the 0.5 s fade
  ASSERT_TRUE(harness->screenshot(output("fade_middle.png")));
  EXPECT_LE(brightest(0, 539, 0, 959), 8) << "black at the turn of the fade";
  harness->step(0.3);
  ASSERT_NE(main_layer<TableStandIn>(), nullptr);
  ASSERT_TRUE(harness->screenshot(output("game_placeholder.png")));
  EXPECT_GT(pixels_at_least(240, 100, 440, 465, 495), 100) << "the note at y 480";
  const plat::Color c = at(20, 200);
  EXPECT_GT(c.g, c.r + 20) << "on the green table";
}

TEST_F(Screenshot, AdvertSceneIsBlackWhileItWaits) {
  run<CSceneAD>(CSceneAD::createScene());
  harness->step(0.5);
  ASSERT_TRUE(harness->screenshot(output("advert.png")));
  EXPECT_EQ(brightest(0, 539, 0, 959), 0);
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// The desktop host's toast over the title: a dark strip with white text low
// on the screen, gone after its time.
TEST_F(Screenshot, ToastOverTheTitle) {
  run<CSceneStart>(CSceneStart::createScene());
  advance_to(2.9);
  const plat::Color before = at(270, 180);
  ShowDesktopToast("공유가 완료되었습니다");
  harness->frames(1);
  ASSERT_TRUE(harness->screenshot(output("toast.png")));
  const plat::Color under = at(150, 180);
  EXPECT_LT(under.g, before.g / 2 + 5) << "the strip darkens the table";
  EXPECT_GT(pixels_at_least(240, 120, 420, 168, 192), 50) << "white text on the strip";
  harness->step(kToastSeconds + 0.1);
  EXPECT_EQ(pixels_at_least(240, 120, 420, 168, 192), 0);
}

}  // namespace
}  // namespace screentest

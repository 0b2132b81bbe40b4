// The table background, the 48 card faces cut by the card cell rule, a
// label and a dimming rectangle drawn on the offscreen backend with the
// generated assets. The picture is written next to the test program for a
// person to look at; the checks follow from the layout, not the artwork.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"

namespace {

class OffscreenShell : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(std::string(AMBRELL_TEST_ASSET_DIR) + "/pzImage/game/game_card.png"))
        << "build the assets target first: " << AMBRELL_TEST_ASSET_DIR;
    harness = plat::testing::make_harness(plat::BackendKind::Offscreen, AMBRELL_TEST_ASSET_DIR);
    scene = plat::Scene::create();
    harness->run(scene);
  }
  void TearDown() override {
    harness.reset();
    plat::FileUtils::set_asset_root("");
  }
  plat::Color at(float x, float y) const {
    plat::Color c;
    EXPECT_TRUE(harness->pixel(x, y, c));
    return c;
  }

  std::unique_ptr<plat::testing::Harness> harness;
  plat::ScenePtr scene;
};

TEST_F(OffscreenShell, CardsOnTheTableUnderAHalfDarkBlind) {
  ASSERT_NE(AppManagerUi::make_game_bg(scene.get(), 0), nullptr);
  for (int p = 0; p < 48; ++p) {
    plat::SpritePtr card = AppManagerUi::make_sprite_card(p, 46.f + 64.f * (p % 8), 900.f - 86.f * (p / 8), 0.5f);
    ASSERT_TRUE(card) << p;
    scene->add_child(card);
  }
  ASSERT_NE(CDraw::GetInstance()->DrawText(scene.get(), "카드 48장\n둘째 줄", 30, 400, kFontFile, 28,
                                           RvColor4B{255, 255, 255, 255}, ALIGN_LEFT_MIDDLE),
            nullptr);
  harness->frames(1);
  // Background only: one place that the blind will cover, one that it will not.
  const plat::Point under{400, 150}, above{400, 330};
  const plat::Color before_under = at(under.x, under.y), before_above = at(above.x, above.y);

  ASSERT_NE(CDraw::GetInstance()->make_blind(scene.get(), 0, 0, plat::kDesignWidth, 300, RvColor4F{0, 0, 0, 0.6f}), nullptr);
  harness->frames(1);
  ASSERT_TRUE(harness->screenshot(std::string(AMBRELL_TEST_OUTPUT_DIR) + "/shell_cards.png"));

  // Black at alpha 0.6 leaves 0.4 of each channel below it, nothing above it.
  const plat::Color after_under = at(under.x, under.y), after_above = at(above.x, above.y);
  const int before[3] = {before_under.r, before_under.g, before_under.b};
  const int after[3] = {after_under.r, after_under.g, after_under.b};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(after[i], before[i] * 0.4, 3.0) << "channel " << i;
  EXPECT_GT(before_under.r + before_under.g + before_under.b, 60);  // a dark blind shows on it
  EXPECT_EQ(after_above.r, before_above.r);
  EXPECT_EQ(after_above.g, before_above.g);
  EXPECT_EQ(after_above.b, before_above.b);
}

}  // namespace

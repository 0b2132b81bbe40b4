// Labels on the real offscreen backend keep their rendered text: frames in
// which no text, size, colour or alignment changed render no text at all,
// whatever else moves, and the kept picture is still drawn every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/NullBackend.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "tests/backend/TestFiles.h"

namespace {

using plat::Color;
using plat::Director;
using plat::Label;
using plat::LabelPtr;
using plat::Point;
using plat::TextAlign;
using plat::backend::OffscreenBackend;

// Passes everything on to the offscreen backend and counts text renders.
class CountingBackend final : public plat::RenderBackend {
 public:
  explicit CountingBackend(OffscreenBackend& inner) : inner_(inner) {}
  plat::TexturePtr load_image(const std::string& path) override { return inner_.load_image(path); }
  plat::TexturePtr render_text(const std::string& font, int size, const std::string& text, Color color,
                               TextAlign align) override {
    ++text_renders;
    return inner_.render_text(font, size, text, color, align);
  }
  void begin_frame() override { inner_.begin_frame(); }
  void draw_texture(const plat::Texture& tex, float sx, float sy, float sw, float sh, const Point corners[4],
                    Color tint) override {
    inner_.draw_texture(tex, sx, sy, sw, sh, corners, tint);
  }
  void draw_polygon(std::span<const Point> points, Color color) override { inner_.draw_polygon(points, color); }
  void set_clip(float x, float y, float w, float h) override { inner_.set_clip(x, y, w, h); }
  void end_frame() override { inner_.end_frame(); }
  bool save_png(const std::string& path) override { return inner_.save_png(path); }
  bool poll_event(plat::WindowEvent& out) override { return inner_.poll_event(out); }

  int text_renders = 0;

 private:
  OffscreenBackend& inner_;
};

class LabelCache : public ::testing::Test {
 protected:
  void SetUp() override {
    offscreen_ = OffscreenBackend::create();
    ASSERT_TRUE(offscreen_);
    render_ = std::make_unique<CountingBackend>(*offscreen_);
    Director::instance().init(render_.get(), &audio_);
    scene_ = plat::Scene::create();
  }
  void TearDown() override { Director::instance().shutdown(); }

  LabelPtr add_label(const std::string& text, float x, float y) {
    LabelPtr label = Label::create(text, backend_test::kFont, 32, TextAlign::Center);
    EXPECT_TRUE(label);
    if (!label) return nullptr;
    label->set_anchor(0.5f, 0.5f);
    label->set_position(x, y);
    scene_->add_child(label);
    return label;
  }

  // Text renders during `count` frames (and the still label's pixels in each).
  int renders_over(int count, const std::function<void(int)>& before_frame = {}) {
    const int start = render_->text_renders;
    for (int i = 0; i < count; ++i) {
      if (before_frame) before_frame(i);
      Director::instance().frame(1.0 / 60.0);
      EXPECT_GT(bright_pixels_near(270, int(plat::kDesignHeight) - 100), 50) << "frame " << i;
    }
    return render_->text_renders - start;
  }

  // Bright pixels in a 200 x 40 box around (x, y) of the target (y down).
  int bright_pixels_near(int x, int y) const {
    int bright = 0;
    for (int py = y - 20; py < y + 20; ++py) {
      for (int px = x - 100; px < x + 100; ++px) {
        const Color c = offscreen_->pixel(px, py);
        if (c.r > 200 && c.g > 200 && c.b > 200) ++bright;
      }
    }
    return bright;
  }

  std::unique_ptr<OffscreenBackend> offscreen_;
  std::unique_ptr<CountingBackend> render_;
  plat::backend::SilentAudio audio_;
  plat::ScenePtr scene_;
};

TEST_F(LabelCache, FramesWithoutTextChangesRenderNoText) {
  LabelPtr still = add_label("가만히 있는 글", 270, 100);
  LabelPtr moving = add_label("움직이는 글", 270, 400);
  LabelPtr turning = add_label("도는 글", 270, 600);
  LabelPtr fading = add_label("흐려지는 글", 270, 800);
  ASSERT_TRUE(still && moving && turning && fading);
  using namespace plat::act;
  moving->run_action(repeat_forever(sequence({move_by(0.5f, {100, 20}), move_by(0.5f, {-100, -20})})));
  moving->run_action(repeat_forever(sequence({scale_to(0.4f, 1.5f), scale_to(0.4f, 0.5f)})));
  turning->run_action(repeat_forever(turn_y(0.8f, 0, 360)));
  turning->run_action(repeat_forever(rotate_by(1.0f, 90)));
  fading->run_action(repeat_forever(sequence({fade_to(0.3f, 40), fade_to(0.3f, 255)})));
  Director::instance().run_scene(scene_);

  // The first frame renders each text once.
  EXPECT_EQ(renders_over(1), 4);
  // Moves, scales, 3D turns, rotations and fades change what is drawn, not
  // the texts.
  EXPECT_EQ(renders_over(90), 0);

  // Neither do setters that hand over the values the labels already have,
  // z-order changes, hiding and showing, tints, nor layout code asking for
  // the size.
  const Color white{255, 255, 255, 255};
  EXPECT_EQ(renders_over(30,
                         [&](int i) {
                           moving->set_text("움직이는 글");
                           moving->set_text_color(white);
                           moving->set_font_size(32);
                           moving->set_alignment(TextAlign::Center);
                           turning->set_local_z_order(i % 3);
                           fading->set_visible(i % 2 == 0);
                           fading->set_color(Color{uint8_t(100 + i), 200, 255, 255});
                           (void)turning->content_size();
                         }),
            0);

  // A hidden label renders a new text only once it is shown again.
  fading->set_visible(false);
  fading->set_text("숨은 글");
  EXPECT_EQ(renders_over(5), 0);
  fading->set_visible(true);
  EXPECT_EQ(renders_over(5), 1);

  // Each real change renders that one label again, once.
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"text", [&] { moving->set_text("바뀐 글"); }},
      {"colour", [&] { fading->set_text_color(Color{255, 0, 0, 255}); }},
      {"size", [&] { turning->set_font_size(40); }},
      {"alignment", [&] { moving->set_alignment(TextAlign::Left); }},
  };
  for (const Change& change : changes) {
    change.apply();
    EXPECT_EQ(renders_over(1), 1) << change.what;
    EXPECT_EQ(renders_over(20), 0) << change.what;
  }
}

TEST_F(LabelCache, AFadeToANewSceneRendersOnlyTheNewScenesTexts) {
  add_label("첫 장면", 270, 100);
  Director::instance().run_scene(scene_);
  EXPECT_EQ(renders_over(5), 1);

  // The next scene has the same still label and two more; the fade draws
  // both scenes for a while, and neither renders its texts twice.
  plat::ScenePtr old = scene_;
  scene_ = plat::Scene::create();
  add_label("첫 장면", 270, 100);
  add_label("둘째 장면", 270, 500);
  add_label("셋째 줄\n넷째 줄", 270, 700);
  Director::instance().replace_scene_fade(scene_, 0.5f);
  const int start = render_->text_renders;
  for (int i = 0; i < 60; ++i) Director::instance().frame(1.0 / 60.0);
  EXPECT_FALSE(Director::instance().in_transition());
  EXPECT_EQ(render_->text_renders - start, 3);
  EXPECT_EQ(renders_over(30), 0);
}

}  // namespace

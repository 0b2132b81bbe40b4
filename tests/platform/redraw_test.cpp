// Frames are drawn only when what they show changed; endless loops alone
// are drawn at the loop rate; a backend that keeps its last frame gets only
// the changed rectangle; a screenshot always shows the current state.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Actions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "tests/platform/Fixture.h"

namespace plat::fake {
namespace {

class Redraw : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    background = Sprite::create("pz/card.png", Rect{0, 0, 100, 50});
    background->set_anchor(0, 0);
    background->set_scale(5.4f, 19.2f);  // the whole 540 x 960 surface
    scene->add_child(background);
    std::ofstream(root_ / "pz/marker.png") << "x";
    card = Sprite::create("pz/marker.png", Rect{0, 0, 20, 20});
    card->set_position(100, 100);
    scene->add_child(card);
    label = Label::create("ab", "font/font.ttf", 20);
    ASSERT_NE(label, nullptr);
    label->set_position(300, 800);
    scene->add_child(label);
    frames(2);
  }

  // Runs one frame and says whether it was drawn (begun and presented).
  bool frame_drawn() {
    const int begun = render->frames_begun, ended = render->frames_ended;
    frames(1);
    EXPECT_EQ(render->frames_begun - begun, render->frames_ended - ended);
    return render->frames_ended != ended;
  }

  // The bottom-left corner of the draw of `tex`'s picture in the last frame.
  const DrawCall* draw_of(const Texture* tex) const {
    for (const DrawCall& d : render->draws) {
      if (d.texture == tex) return &d;
    }
    return nullptr;
  }

  SpritePtr background, card;
  LabelPtr label;
};

TEST_F(Redraw, OnlyAFrameThatShowsSomethingNewIsDrawn) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool drawn;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"the same position again", [this] { card->set_position(100, 100); }, false},
      {"a move", [this] { card->set_position(101, 100); }, true},
      {"the same text again", [this] { label->set_text("ab"); }, false},
      {"a text of the same size", [this] { label->set_text("cd"); }, true},
      {"hidden", [this] { label->set_visible(false); }, true},
      {"a tint", [this] { card->set_color(Color{255, 0, 0, 255}); }, true},
      {"another picture rectangle", [this] { card->set_texture_rect(Rect{20, 0, 20, 20}); }, true},
      {"a child added", [this] { scene->add_child(Sprite::create("pz/card.png", Rect{0, 0, 5, 5})); }, true},
      {"a node off stage moved", [] { Sprite::create("pz/card.png", Rect{0, 0, 5, 5})->set_position(3, 3); },
       false},
      {"removed", [this] { card->remove_from_parent(); }, true},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(frame_drawn(), c.drawn) << c.what;
    EXPECT_FALSE(frame_drawn()) << "the frame after " << c.what;
  }
}

TEST_F(Redraw, EndlessLoopsAloneAreDrawnAtTheLoopRate) {
  // A turn for ever: at the default loop rate of 20 a second, every third
  // frame of 1/60 s is drawn.
  card->run_action(act::repeat_forever(act::rotate_by(1.f, 90)));
  frames(1);
  int drawn = 0;
  for (int i = 0; i < 60; ++i) drawn += frame_drawn();
  EXPECT_EQ(drawn, 20);

  // A move that ends: every frame while it runs, then the loop rate again.
  label->run_action(act::move_by(0.5f, {50, 0}));
  frames(1);
  drawn = 0;
  for (int i = 0; i < 29; ++i) drawn += frame_drawn();
  EXPECT_EQ(drawn, 29);
  frames(2);
  drawn = 0;
  for (int i = 0; i < 21; ++i) drawn += frame_drawn();
  EXPECT_EQ(drawn, 7);

  // A fade is drawn every frame, whatever loops run meanwhile.
  director().replace_scene_fade(Scene::create(), 0.5f);
  frames(1);
  drawn = 0;
  for (int i = 0; i < 20; ++i) drawn += frame_drawn();
  EXPECT_EQ(drawn, 20);

  // A loop rate of 0 draws the loops every frame.
  frames(30);
  scene = Scene::create();
  auto pulse = Sprite::create("pz/card.png", Rect{0, 0, 20, 20});
  pulse->run_action(act::repeat_forever(act::rotate_by(1.f, 90)));
  scene->add_child(pulse);
  harness->run(scene);
  director().set_loop_frame_interval(0);
  frames(2);
  drawn = 0;
  for (int i = 0; i < 20; ++i) drawn += frame_drawn();
  EXPECT_EQ(drawn, 20);
}

TEST_F(Redraw, AScreenshotShowsTheStateTheClockReached) {
  card->run_action(act::repeat_forever(act::move_by(1.f, {60, 0})));
  frames(1);
  while (!frame_drawn()) {
  }
  ASSERT_FALSE(frame_drawn());
  // The frame just run was held back: the last drawn one lags a frame.
  const uint64_t waits = director().frame_stats().loop_waits;
  ASSERT_GT(waits, 0u);
  const Point now = card->to_world({0, 0});
  ASSERT_NE(draw_of(card->texture().get())->corners[0].x, now.x);
  const int ended = render->frames_ended;
  harness->screenshot(root_.string() + "/shot.png");  // no pixels here: only the drawing counts
  EXPECT_EQ(render->frames_ended, ended + 1);
  EXPECT_FLOAT_EQ(draw_of(card->texture().get())->corners[0].x, now.x);
  // Asked again with nothing new, it draws nothing.
  director().draw_current();
  EXPECT_EQ(render->frames_ended, ended + 1);
}

TEST_F(Redraw, AKeptFrameRedrawsOnlyTheChangedRectangle) {
  render->kept = RenderBackend::Kept::InBuffer;
  card->set_position(110, 100);  // from 100..120 to 110..130 across, 100..120 up
  ASSERT_TRUE(frame_drawn());
  ASSERT_TRUE(render->partial);
  ASSERT_EQ(render->partial_areas.size(), 1u);
  const Rect a = render->partial_areas[0];
  EXPECT_LE(a.x, 100.f);
  EXPECT_GE(a.x + a.width, 130.f);
  EXPECT_LE(a.y, 100.f);
  EXPECT_GE(a.y + a.height, 120.f);
  EXPECT_LT(a.width, 40.f);
  EXPECT_LT(a.height, 30.f);
  // The background under it and the card are drawn again (the backend clips
  // them to the area), the label far away is not.
  EXPECT_EQ(render->draws.size(), 2u);
  EXPECT_NE(draw_of(background->texture().get()), nullptr);
  EXPECT_NE(draw_of(card->texture().get()), nullptr);

  // Two changes far apart: two rectangles, each redrawn with what lies under it.
  card->set_position(100, 100);
  label->set_text("cd");
  ASSERT_TRUE(frame_drawn());
  ASSERT_EQ(render->partial_areas.size(), 2u);
  EXPECT_EQ(render->draws.size(), 4u);  // the background and the card, the background and the label

  // A change over more than half the screen is drawn whole.
  background->set_color(Color{200, 200, 200, 255});
  ASSERT_TRUE(frame_drawn());
  EXPECT_FALSE(render->partial);
  EXPECT_EQ(render->draws.size(), 3u);

  // A target that lost its frame gets a whole one even with nothing new.
  render->kept = RenderBackend::Kept::Nothing;
  ASSERT_TRUE(frame_drawn());
  EXPECT_FALSE(render->partial);
}

}  // namespace
}  // namespace plat::fake

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Actions.h"
#include "platform/engine/Sprite.h"
#include "tests/platform/Fixture.h"

namespace plat::fake {
namespace {

using ActionTiming = EngineTest;

NodePtr add_node(const ScenePtr& scene) {
  auto n = Node::create();
  scene->add_child(n);
  return n;
}

// The frame (1-based) at which a call-back first ran, 0 if never.
struct FrameProbe {
  int frame = 0, calls = 0, now = 0;
  std::function<void()> hit() {
    return [this] {
      if (frame == 0) frame = now;
      ++calls;
    };
  }
};

void run_frames(ActionTiming& t, FrameProbe& probe, int n) {
  for (int i = 0; i < n; ++i) {
    ++probe.now;
    Director::instance().frame(testing::Harness::kFrame);
  }
  (void)t;
}

TEST_F(ActionTiming, DelayedCallRunsOnTheFrameItsTimeIsReached) {
  struct Case {
    float delay;
    int frame;
  } cases[] = {{0.5f, 30}, {0.3f, 18}, {1.2f, 72}, {0.0f, 1}, {0.01f, 1}, {0.02f, 2}};
  for (const Case& c : cases) {
    auto n = add_node(scene);
    FrameProbe probe;
    n->run_action(act::sequence({act::delay(c.delay), act::call(probe.hit())}));
    run_frames(*this, probe, 100);
    EXPECT_EQ(probe.frame, c.frame) << "delay " << c.delay;
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(n->running_action_count(), 0u);
  }
}

TEST_F(ActionTiming, ActionsStartedByACallBackBeginOnTheNextFrameWhateverTheirNode) {
  // A step of the turn flow on the scene starts the same delayed call on a
  // card that is still moving (so it has work this frame) and on one at rest;
  // both calls come on the same frame, one frame after they were started
  // plus their delay, and so do per-frame functions started the same way.
  auto flow = add_node(scene);
  auto moving = add_node(scene), resting = add_node(scene);
  moving->run_action(act::move_by(10.0f, {100, 0}));
  int started = 0, moving_hit = 0, resting_hit = 0, now = 0, moving_polls = 0, resting_polls = 0;
  flow->run_action(act::sequence({act::delay(0.1f), act::call([&] {
                                    started = now;
                                    for (auto [node, hit] : {std::pair{moving.get(), &moving_hit}, std::pair{resting.get(), &resting_hit}}) {
                                      node->run_action(act::sequence({act::delay(0.05f), act::call([&now, hit] { *hit = now; })}));
                                    }
                                    moving->schedule("poll", [&](float) { ++moving_polls; });
                                    resting->schedule("poll", [&](float) { ++resting_polls; });
                                  })}));
  for (now = 1; now <= 20; ++now) director().frame(testing::Harness::kFrame);
  EXPECT_EQ(started, 6);
  EXPECT_EQ(moving_hit, 9);
  EXPECT_EQ(resting_hit, 9);
  EXPECT_EQ(moving_polls, 14);
  EXPECT_EQ(resting_polls, 14);
}

TEST_F(ActionTiming, SequenceCarriesOvershootIntoTheNextAction) {
  auto n = add_node(scene);
  n->run_action(act::sequence({act::delay(0.5f), act::move_to(1.0f, {100, 0}), act::move_by(1.0f, {0, 50})}));
  director().frame(0.3);
  EXPECT_FLOAT_EQ(n->x(), 0);
  director().frame(0.3);  // 0.1 s into the move
  EXPECT_NEAR(n->x(), 10, 1e-3);
  director().frame(1.0);  // 0.1 s into the relative move, which starts from (100, 0)
  EXPECT_NEAR(n->x(), 100, 1e-3);
  EXPECT_NEAR(n->y(), 5, 1e-3);
  director().frame(5.0);
  EXPECT_NEAR(n->y(), 50, 1e-3);
}

TEST_F(ActionTiming, SpawnEndsWithItsLongestPartAndRepeatCounts) {
  auto n = add_node(scene);
  FrameProbe after_spawn, ticks, forever;
  n->run_action(act::sequence(
      {act::spawn({act::move_to(1.0f, {60, 0}), act::delay(2.0f), act::scale_to(0.5f, 3.0f)}), act::call(after_spawn.hit())}));
  n->run_action(act::repeat(act::sequence({act::delay(0.25f), act::call(ticks.hit())}), 3));
  n->run_action(act::repeat_forever(act::sequence({act::delay(0.25f), act::call(forever.hit())})));
  run_frames(*this, after_spawn, 60);
  EXPECT_NEAR(n->x(), 60, 1e-3);
  EXPECT_FLOAT_EQ(n->scale(), 3.0f);
  EXPECT_EQ(after_spawn.calls, 0);
  EXPECT_EQ(ticks.calls, 3);
  EXPECT_EQ(forever.calls, 4);
  run_frames(*this, after_spawn, 60);
  EXPECT_EQ(after_spawn.frame, 120);
  EXPECT_EQ(ticks.calls, 3);
  EXPECT_EQ(forever.calls, 8);
}

TEST_F(ActionTiming, RepeatedRelativeMovesAddUp) {
  auto n = add_node(scene);
  n->run_action(act::repeat(act::move_by(0.5f, {10, 0}), 4));
  frames(300);
  EXPECT_NEAR(n->x(), 40, 1e-3);
}

TEST(EaseFormulas, SamplePoints) {
  EXPECT_FLOAT_EQ(act::ease_in_value(0.5f, 2), 0.25f);
  EXPECT_FLOAT_EQ(act::ease_in_value(0.5f, 3), 0.125f);
  EXPECT_FLOAT_EQ(act::ease_out_value(0.25f, 2), 0.5f);
  EXPECT_FLOAT_EQ(act::ease_out_value(0.125f, 3), 0.5f);
  EXPECT_FLOAT_EQ(act::ease_in_out_value(0.25f, 4), 0.03125f);
  EXPECT_FLOAT_EQ(act::ease_in_out_value(0.75f, 4), 0.96875f);
  EXPECT_FLOAT_EQ(act::ease_in_out_value(0.5f, 4), 0.5f);
  for (float t : {0.f, 1.f}) {
    EXPECT_FLOAT_EQ(act::ease_in_value(t, 2), t);
    EXPECT_FLOAT_EQ(act::ease_out_value(t, 2), t);
    EXPECT_FLOAT_EQ(act::ease_in_out_value(t, 4), t);
  }
}

TEST_F(ActionTiming, EasedActionsFollowTheirCurveAndEndExactly) {
  auto a = add_node(scene), b = add_node(scene), c = add_node(scene);
  a->run_action(act::ease_in(act::move_to(1.0f, {100, 0}), 2));
  b->run_action(act::ease_out(act::move_to(1.0f, {100, 0}), 2));
  // An ease over a spawn (the popup opening): both parts follow the curve.
  c->set_opacity(0);
  c->run_action(act::ease_out(act::spawn({act::scale_to(1.0f, 2.0f), act::fade_in(1.0f)}), 2));
  director().frame(0.25);
  EXPECT_NEAR(a->x(), 6.25, 1e-3);
  EXPECT_NEAR(b->x(), 50, 1e-3);
  EXPECT_NEAR(c->scale(), 1.5, 1e-3);
  EXPECT_NEAR(c->opacity(), 128, 1);
  director().frame(0.75);
  EXPECT_FLOAT_EQ(a->x(), 100);
  EXPECT_FLOAT_EQ(b->x(), 100);
  EXPECT_FLOAT_EQ(c->scale(), 2.0f);
  EXPECT_EQ(c->opacity(), 255);
}

TEST_F(ActionTiming, SpeedWrapperShrinksWaitsAndDurations) {
  auto n = add_node(scene);
  FrameProbe probe;
  // A played card's nominal 0.9 s under factor 2 takes 0.45 s (27 frames).
  n->run_action(act::speed(act::sequence({act::delay(0.4f), act::move_to(0.5f, {50, 0}), act::call(probe.hit())}), 2));
  EXPECT_DOUBLE_EQ(act::speed(act::delay(0.9f), 2)->duration(), 0.45f * 1.0);
  run_frames(*this, probe, 12);  // 0.2 s: the wait is over
  EXPECT_NEAR(n->x(), 0, 1e-3);
  run_frames(*this, probe, 6);  // 0.3 s: 0.2 nominal s into the move
  EXPECT_NEAR(n->x(), 20, 1e-2);
  run_frames(*this, probe, 20);
  EXPECT_EQ(probe.frame, 27);
  EXPECT_FLOAT_EQ(n->x(), 50);
}

TEST_F(ActionTiming, CallBacksDieWithTheirNode) {
  auto gone = add_node(scene);
  bool ran = false;
  gone->run_action(act::sequence({act::delay(0.5f), act::call([&] { ran = true; })}));
  frames(15);
  gone->remove_from_parent();
  frames(60);
  EXPECT_FALSE(ran);
  EXPECT_EQ(gone->running_action_count(), 0u);

  // A call-back that stops its own node's actions ends the rest of the chain
  // at once, inside the same frame; so does removing the node.
  auto self_stop = add_node(scene);
  int after = 0;
  Node* raw = self_stop.get();
  self_stop->run_action(act::sequence(
      {act::call([raw] { raw->stop_all_actions(); }), act::call([&] { ++after; }), act::delay(0.1f), act::call([&] { ++after; })}));
  auto removed = add_node(scene);
  removed->run_action(act::sequence({act::delay(0.1f), act::remove_self(), act::call([&] { ++after; })}));
  std::weak_ptr<Node> watch = removed;
  removed.reset();
  frames(30);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(scene->child_count(), 1u);
}

TEST_F(ActionTiming, StartedActionsWaitUntilTheNodeIsOnStage) {
  auto n = Node::create();
  n->run_action(act::move_to(1.0f, {100, 0}));
  frames(30);
  scene->add_child(n);
  frames(30);
  EXPECT_NEAR(n->x(), 50, 1e-2);
}

TEST_F(ActionTiming, PropertyActions) {
  auto n = add_node(scene);
  n->set_rotation(10);
  n->run_action(act::rotate_by(1.0f, 90));
  n->run_action(act::sequence({act::hide(), act::delay(0.75f), act::show()}));
  n->run_action(act::fade_to(1.0f, 55));
  n->run_action(act::turn_y(1.0f, 270, 360));
  frames(30);
  EXPECT_NEAR(n->rotation(), 55, 1e-3);
  EXPECT_FALSE(n->visible());
  EXPECT_NEAR(n->turn(), 315, 1e-3);
  EXPECT_EQ(n->opacity(), 155);
  frames(14);
  EXPECT_FALSE(n->visible());
  frames(1);
  EXPECT_TRUE(n->visible());
  frames(15);
  EXPECT_NEAR(n->rotation(), 100, 1e-3);
  EXPECT_EQ(n->opacity(), 55);
  EXPECT_FLOAT_EQ(n->turn(), 360);
}

TEST_F(ActionTiming, RotateToTakesTheShorterWayAndEndsOnTheAngleAsked) {
  struct Case {
    float from, to, halfway;
  } cases[] = {
      {0, 90, 45},       // plain
      {0, 300, -30},     // back 60 rather than on 300
      {350, 10, 360},    // on 20 across the full turn
      {15, -15, 0},      // the shake mark's swing
      {750, 0, 735},     // from beyond a full turn: back 30
      {200, 200, 200},   // already there
  };
  for (const Case& c : cases) {
    auto n = add_node(scene);
    n->set_rotation(c.from);
    n->run_action(act::rotate_to(1.0f, c.to));
    director().frame(0.5);
    EXPECT_NEAR(n->rotation(), c.halfway, 1e-3) << c.from << " to " << c.to;
    director().frame(0.5);
    EXPECT_FLOAT_EQ(n->rotation(), c.to) << c.from << " to " << c.to;
  }
  // A turn by an angle goes all the way.
  auto n = add_node(scene);
  n->run_action(act::rotate_by(1.0f, 300));
  director().frame(0.5);
  EXPECT_NEAR(n->rotation(), 150, 1e-3);
}

TEST_F(ActionTiming, EasedMovesPassTheirSamplePointsAlsoUnderTheSpeedWrapper) {
  using Make = ActionPtr (*)(ActionPtr, float);
  struct Case {
    const char* name;
    Make ease;
    float rate;
    float at[3];  // progress at t = 0.25, 0.5, 0.75
  } cases[] = {
      {"in 2", act::ease_in, 2, {0.0625f, 0.25f, 0.5625f}},
      {"in 3", act::ease_in, 3, {0.015625f, 0.125f, 0.421875f}},
      {"out 2", act::ease_out, 2, {0.5f, 0.70710678f, 0.8660254f}},
      {"out 3", act::ease_out, 3, {0.62996052f, 0.79370053f, 0.90856029f}},
      {"in-out 4", act::ease_in_out, 4, {0.03125f, 0.5f, 0.96875f}},
  };
  for (const Case& c : cases) {
    for (float factor : {1.f, 2.f, 4.f}) {
      // A nominal 0.8 s move of 200 units, eased, run under the factor.
      auto n = add_node(scene);
      n->set_position(100, 50);
      n->run_action(act::speed(c.ease(act::move_to(0.8f, {300, 50}), c.rate), factor));
      const double quarter = 0.2 / factor;
      for (int i = 0; i < 3; ++i) {
        director().frame(quarter);
        EXPECT_NEAR(n->x(), 100 + 200 * c.at[i], 0.01) << c.name << " factor " << factor << " t " << (i + 1) * 0.25;
      }
      director().frame(quarter);
      EXPECT_FLOAT_EQ(n->x(), 300) << c.name << " factor " << factor;
      EXPECT_EQ(n->running_action_count(), 0u) << c.name << " factor " << factor;
    }
  }
}

TEST_F(ActionTiming, FrameAnimationShowsEachCellInTurnAndKeepsTheLast) {
  auto tex = director().texture_cache().get("pz/card.png");
  ASSERT_TRUE(tex);
  // Six frames in three columns: two rows of three.
  auto anim = act::animation_from_sheet(tex, 6, 10, 20, 3, 1, 0.1f, 5, 7);
  ASSERT_EQ(anim->frames.size(), 6u);
  EXPECT_FLOAT_EQ(anim->frames[4].rect.x, 15);
  EXPECT_FLOAT_EQ(anim->frames[4].rect.y, 27);
  auto s = Sprite::create_empty();
  scene->add_child(s);
  s->run_action(act::animate(anim));
  std::vector<float> xs;
  for (int i = 0; i < 7; ++i) {
    frames(6);
    xs.push_back(s->texture_rect().x + 100 * s->texture_rect().y);
  }
  // Encoded as x + 100 y: after 0.1 s the second cell (15, 7) shows, after
  // 0.3 s the first of the second row, from 0.5 s on the last (25, 27).
  EXPECT_EQ(xs, (std::vector<float>{715, 725, 2705, 2715, 2725, 2725, 2725}));
  EXPECT_EQ(s->texture().get(), tex.get());
}

TEST_F(ActionTiming, LoopedAndEndlessFrameAnimationsCycleTheirCells) {
  auto tex = director().texture_cache().get("pz/card.png");
  ASSERT_TRUE(tex);
  // Two cells in one row, 0.3 s each, played three times: 1.8 s.
  auto looped = act::animation_from_sheet(tex, 2, 20, 10, 2, 3, 0.3f);
  EXPECT_NEAR(looped->duration(), 1.8, 1e-6);
  auto s = Sprite::create_empty();
  scene->add_child(s);
  s->run_action(act::animate(looped));
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) {
    xs.push_back(s->texture_rect().x);
    frames(18);
  }
  EXPECT_EQ(xs, (std::vector<float>{0, 20, 0, 20, 0, 20, 20, 20}));
  EXPECT_EQ(s->running_action_count(), 0u);

  // The sweep banner: an endless two-cell animation while the carrier
  // crosses the screen; the carrier removes itself on arrival and the
  // endless animation goes with it.
  auto banner = Sprite::create_empty();
  banner->set_anchor(0.5f, 0.5f);
  banner->set_position(-80, 546);
  banner->set_visible(false);
  scene->add_child(banner, 10000);
  banner->run_action(
      act::sequence({act::delay(0.2f), act::show(), act::move_to(1.0f, {620, 546}), act::remove_self()}));
  banner->run_action(act::repeat_forever(act::animate(act::animation_from_sheet(tex, 2, 20, 10, 2, 1, 0.3f))));
  std::weak_ptr<Node> watch = banner;
  Sprite* raw = banner.get();
  banner.reset();
  frames(12);
  EXPECT_TRUE(raw->visible());
  std::vector<float> cells;
  float last_x = raw->x();
  for (int i = 0; i < 5; ++i) {
    frames(9);  // 0.15 s
    cells.push_back(raw->texture_rect().x);
    EXPECT_GT(raw->x(), last_x);
    last_x = raw->x();
  }
  // 0.35, 0.5, 0.65, 0.8, 0.95 s into the animation: cells 1, 1, 0, 0, 1.
  EXPECT_EQ(cells, (std::vector<float>{20, 20, 0, 0, 20}));
  EXPECT_FLOAT_EQ(raw->content_size().width, 20);
  frames(14);
  EXPECT_FALSE(watch.expired());
  frames(1);  // 1.2 s: arrived and gone
  EXPECT_TRUE(watch.expired());
}

TEST_F(ActionTiming, CardFlipUnderTheSpeedWrapperTurnsEdgeOnAndBackFlat) {
  // The flip of a card: turn 0 -> 90 in 0.2 s, show the face, 270 -> 360 in
  // 0.2 s, all under the game-speed factor 2.
  auto card = Sprite::create("pz/card.png", Rect{0, 0, 98, 144});
  card->set_anchor(0.5f, 0.5f);
  card->set_position(270, 546);
  card->set_scale(0.6f);
  scene->add_child(card);
  bool face = false;
  card->run_action(act::speed(
      act::sequence({act::turn_y(0.2f, 0, 90), act::call([&] { face = true; }), act::turn_y(0.2f, 270, 360)}), 2));
  struct Step {
    int frames;
    float turn;
    bool face;
  } steps[] = {{3, 45, false}, {3, 270, true}, {3, 315, true}, {3, 360, true}};
  for (const Step& st : steps) {
    frames(st.frames);
    EXPECT_NEAR(card->turn(), st.turn, 1e-2) << st.turn;
    EXPECT_EQ(face, st.face) << st.turn;
    ASSERT_EQ(render->draws.size(), 1u);
    const Point* q = render->draws[0].corners;
    const float width = q[1].x - q[0].x;
    const float left_h = q[3].y - q[0].y, right_h = q[2].y - q[1].y;
    if (st.turn == 270) {
      // The first half ended on this frame: the face is up, the second
      // half has begun, and the card is edge-on.
      EXPECT_NEAR(width, 0, 1e-2);
    } else if (st.turn == 360) {
      EXPECT_NEAR(width, 98 * 0.6f, 1e-3);
      EXPECT_FLOAT_EQ(left_h, right_h);
      EXPECT_TRUE(card->world_transform().is_affine());
    } else {
      EXPECT_NEAR(std::fabs(width), 98 * 0.6f * std::fabs(std::cos(st.turn * 3.14159265f / 180)), 2);
      EXPECT_GT(std::fabs(left_h - right_h), 0.5f);  // in perspective
    }
  }
  EXPECT_EQ(card->running_action_count(), 0u);
}

}  // namespace
}  // namespace plat::fake

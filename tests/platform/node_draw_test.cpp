/*
 * Builds small node trees on a recording fake backend, runs frames of 1/60 s and compares what was
 * recorded with values worked out by hand. A test hangs nodes under the fixture's `scene`, changes
 * them, calls frames() and then reads `render`, whose lists hold the last drawn frame, so a setter
 * shows there only after a frame has run. Cache lookups and touches act at once, without a frame.
 * Files must be in `root_` before they are asked for, because a picture or font that failed to
 * decode is remembered as failed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/engine/Actions.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Sprite.h"
#include "tests/platform/Fixture.h"

namespace plat::fake {
namespace {

using NodeTree = EngineTest;
using Drawing = EngineTest;

SpritePtr named_sprite(const std::string& path) { return Sprite::create(path, Rect{0, 0, 10, 10}); }

// The last letter of each drawn texture's path, in drawing order.
std::string drawn_order(const FakeRender& r) {
  std::string s;
  // The cast holds because the textures here come from the fake backend. Only the last letter
  // counts, so files told apart this way need different last letters.
  for (const auto& d : r.draws) s += static_cast<const FakeTexture*>(d.texture)->name().back();
  return s;
}

// Expected order at first: d (z -1), then b's subtree (z 0), then a and c, which share z 1 and
// keep their adding order. Inside b's subtree e has z -5, so it comes before b itself: "debac".
TEST_F(NodeTree, ChildrenDrawByZOrderThenAddingOrderAndTagsFindThem) {
  // The files must exist before the sprites are created, or the sprites would have no texture and
  // draw nothing; the fake decoder accepts any content such as "x".
  for (const char* f : {"a", "b", "c", "d", "e"}) std::ofstream(root_ / f) << "x";
  auto a = named_sprite("a"), b = named_sprite("b"), c = named_sprite("c"), d = named_sprite("d"), e = named_sprite("e");
  scene->add_child(a, 1, 10);
  scene->add_child(b, 0, 11);
  scene->add_child(c, 1, 12);
  scene->add_child(d, -1, 13);
  b->add_child(e, -5);  // below its parent, above the earlier siblings
  b->set_name("mainlayer");
  frames(1);
  EXPECT_EQ(drawn_order(*render), "debac");
  // A z-order changed on stage re-sorts the siblings: c at -2 now comes before d at -1.
  c->set_local_z_order(-2);
  frames(1);
  EXPECT_EQ(drawn_order(*render), "cdeba");
  EXPECT_EQ(scene->child_by_tag(12), c.get());
  EXPECT_EQ(scene->child_by_tag(99), nullptr);
  EXPECT_EQ(scene->child_by_name("mainlayer"), b.get());
  // Removing b takes e off the stage with it. The local pointers keep both nodes alive, so they
  // can still be asked about it.
  scene->remove_child_by_tag(11);
  EXPECT_EQ(scene->child_by_name("mainlayer"), nullptr);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_FALSE(e->on_stage());
}

// Both nodes use the key "poll", which is counted per node. Positions are relative to the parent,
// so the child's x shows its own move alone and not the parent's.
TEST_F(NodeTree, PausingANodeStopsItsOwnWorkOnly) {
  auto parent = Node::create(), child = Node::create();
  scene->add_child(parent);
  parent->add_child(child);
  int parent_ticks = 0, child_ticks = 0;
  parent->schedule("poll", [&](float) { ++parent_ticks; });
  child->schedule("poll", [&](float) { ++child_ticks; });
  parent->run_action(act::move_by(1.0f, {60, 0}));
  child->run_action(act::move_by(1.0f, {60, 0}));
  frames(30);
  // At 60 units a second, 30 frames bring each node to 30. The paused parent stays there while its
  // child goes on to 60; after the resume, 15 more frames take the parent to 45, with nothing
  // caught up.
  parent->pause();
  frames(30);
  EXPECT_NEAR(parent->x(), 30, 1e-3);
  EXPECT_NEAR(child->x(), 60, 1e-3);
  EXPECT_EQ(parent_ticks, 30);
  EXPECT_EQ(child_ticks, 60);
  parent->resume();
  frames(15);
  EXPECT_NEAR(parent->x(), 45, 1e-3);
  EXPECT_EQ(parent_ticks, 45);
  // Removing the schedule leaves the count at 45 although the node is running again.
  parent->unschedule("poll");
  frames(5);
  EXPECT_EQ(parent_ticks, 45);
  EXPECT_FALSE(parent->is_scheduled("poll"));
}

// The delay of 0.5 s is 30 frames. 15 pass before the pause, the 120 paused ones do not count, 14
// more make 29 and the next one fires the call. The clock itself stands at 15/60 = 0.25 s during
// the pause.
TEST_F(NodeTree, PausedClockFreezesEverythingUntilResumed) {
  auto n = Node::create();
  scene->add_child(n);
  bool fired = false;
  n->run_action(act::sequence({act::delay(0.5f), act::call([&] { fired = true; })}));
  int global = 0;
  director().schedule("g", [&](float) { ++global; });
  frames(15);
  director().pause();
  frames(120);
  EXPECT_FALSE(fired);
  EXPECT_EQ(global, 15);
  EXPECT_NEAR(director().time(), 0.25, 1e-9);
  director().resume();
  frames(14);
  EXPECT_FALSE(fired);
  frames(1);
  EXPECT_TRUE(fired);
  // The callback refers to a local variable, so it must not stay scheduled once this body has
  // returned.
  director().unschedule("g");
}

TEST_F(NodeTree, TextureCacheKeysPicturesByTheirFullPath) {
  auto first = director().texture_cache().get("pz/card.png");
  ASSERT_TRUE(first);
  // Counted after the first load: neither the failed lookup under the other root nor the repeated
  // hits may raise it.
  const int loads = director().texture_cache().load_count();
  // The same name under another asset root is another file (here: none).
  const auto other = root_ / "other";
  std::filesystem::create_directories(other);
  FileUtils::set_asset_root(other.string());
  EXPECT_EQ(director().texture_cache().get("pz/card.png"), nullptr);
  FileUtils::set_asset_root(root_.string());
  EXPECT_EQ(director().texture_cache().get("pz/card.png"), first);
  // An absolute path finds the same entry as the relative one, since both lead to one full path.
  EXPECT_EQ(director().texture_cache().get((root_ / "pz/card.png").string()), first);
  EXPECT_EQ(director().texture_cache().load_count(), loads);
}

// Pictures of a folder asked for ahead are decoded off the frame thread (only
// pictures, only those not cached yet) and become textures one a frame; one
// asked for before its turn takes the decoded copy instead of a new decode;
// one that does not decode is loaded on first use, its failure remembered.
TEST_F(NodeTree, PicturesDecodedAheadBecomeTexturesOneAFrame) {
  for (const char* f : {"pz/a.png", "pz/b.jpg", "pz/notes.txt"}) std::ofstream(root_ / f) << "x";
  TextureCache& cache = director().texture_cache();
  // Cached before the prefetch, so card.png must be missing from the list of decoded files below.
  ASSERT_TRUE(cache.get("pz/card.png"));
  const int loads = render->image_loads;
  cache.prefetch_folder("pz/");
  // Decoding runs on a real thread that the test's frame clock does not drive, so the wait uses
  // wall time. The limit is shared by both loops, so a stuck decoder gives a failed check instead
  // of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // No frame runs in this loop, so nothing decoded here can have become a texture yet.
  while (render->decoded().size() < 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::string full = FileUtils::full_path("pz/");
  EXPECT_EQ(render->decoded(), (std::vector<std::string>{full + "a.png", full + "b.jpg", full + "broken.png"}));

  // b.jpg was decoded before broken.png's decode began: it is waiting.
  ASSERT_TRUE(cache.get("pz/b.jpg"));
  // The load count stands still and one upload is added: the waiting pixels were used without a
  // second decode.
  EXPECT_EQ(render->image_loads, loads);
  EXPECT_EQ(render->uploads, 1);

  // Taken after b.jpg went in, and renewed after each frame, so the limit in the loop is one new
  // entry per frame and not one in total.
  std::size_t cached = cache.size();
  while (cache.prefetch_pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    frames(1);
    EXPECT_LE(cache.size(), cached + 1) << "more than one upload in a frame";
    cached = cache.size();
  }
  EXPECT_TRUE(cache.contains("pz/a.png"));
  // One upload for b.jpg on request and one for a.png in its turn; broken.png has no pixels to
  // upload.
  EXPECT_EQ(render->uploads, 2);
  EXPECT_FALSE(cache.contains("pz/broken.png"));
  EXPECT_EQ(render->image_loads, loads);

  // The first request tries a direct load and fails; the second is answered from the remembered
  // failure, so the count rises by one and not two.
  EXPECT_EQ(cache.get("pz/broken.png"), nullptr);
  EXPECT_EQ(cache.get("pz/broken.png"), nullptr);
  EXPECT_EQ(render->image_loads, loads + 1);
}

TEST_F(Drawing, SpriteCornersComposeAnchorScaleRotationAndParents) {
  auto parent = Node::create();
  parent->set_position(100, 200);
  parent->set_scale(2);
  auto s = Sprite::create("pz/card.png", Rect{10, 20, 40, 30});
  s->set_anchor(0.5f, 0.5f);
  s->set_position(10, 0);
  s->set_rotation(90);  // clockwise: the bottom edge now points down
  parent->add_child(s);
  scene->add_child(parent);
  frames(1);
  ASSERT_EQ(render->draws.size(), 1u);
  const DrawCall& d = render->draws[0];
  // The source rectangle stays in picture pixels, whatever the node's scale or rotation.
  EXPECT_FLOAT_EQ(d.sx, 10);
  EXPECT_FLOAT_EQ(d.sh, 30);
  // Centre at (120, 200); half sizes 40 x 30 after the parent's scale.
  const Point expect[4] = {{90, 240}, {90, 160}, {150, 160}, {150, 240}};
  // Corners run bottom-left, bottom-right, top-right, top-left of the picture. A clockwise quarter
  // turn takes an offset (x, y) to (y, -x): the bottom-left at (-40, -30) from the centre goes to
  // (-30, 40), which is (90, 240) on the surface.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(d.corners[i].x, expect[i].x, 1e-3) << i;
    EXPECT_NEAR(d.corners[i].y, expect[i].y, 1e-3) << i;
  }
  // Local coordinates start at the sprite's bottom-left corner and not at its anchor, so (20, 15)
  // is the middle of the 40 x 30 picture. The inverse below takes the drawn bottom-left corner
  // back to (0, 0).
  const Point w = s->to_world({20, 15});
  EXPECT_NEAR(w.x, 120, 1e-3);
  EXPECT_NEAR(w.y, 200, 1e-3);
  const Point back = s->to_local({90, 240});
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(Drawing, TurnAboutTheVerticalAxisDrawsATrapezoid) {
  auto s = Sprite::create("pz/card.png", Rect{0, 0, 100, 50});
  s->set_anchor(0.5f, 0.5f);
  s->set_position(270, 480);
  scene->add_child(s);
  struct Case {
    float turn;
    bool flat;
  } cases[] = {{0, true}, {45, false}, {300, false}, {360, true}};
  for (const Case& c : cases) {
    s->set_turn(c.turn);
    frames(1);
    ASSERT_EQ(render->draws.size(), 1u);
    const Point* q = render->draws[0].corners;
    const float left_h = q[3].y - q[0].y, right_h = q[2].y - q[1].y;
    // The vertical edges stay vertical and centred on the axis' height.
    EXPECT_NEAR(q[0].x, q[3].x, 1e-3);
    EXPECT_NEAR(q[1].x, q[2].x, 1e-3);
    // The axis is at height 480, so the two ends of an upright edge centred on it add up to 960.
    EXPECT_NEAR(q[0].y + q[3].y, 960, 1e-2);
    if (c.flat) {
      EXPECT_FLOAT_EQ(left_h, 50);
      EXPECT_FLOAT_EQ(right_h, 50);
      EXPECT_FLOAT_EQ(q[1].x - q[0].x, 100);
    } else {
      // The edge that turns towards the viewer grows, the other shrinks.
      const float s45 = std::sin(c.turn * 3.14159265f / 180);
      // Each upright edge lies 50 from the axis, so the turn brings it 50 * |sin| nearer to the
      // viewer or farther away, about 35.4 at 45 degrees. Its height of 50 is divided by one minus
      // or plus that share of the camera distance.
      const float near_h = 50 / (1 - std::fabs(s45) * 50 / Node::kTurnCameraDistance);
      const float far_h = 50 / (1 + std::fabs(s45) * 50 / Node::kTurnCameraDistance);
      // Which side comes nearer depends on the sign of the sine, which differs between 45 and 300
      // degrees, so the larger and smaller heights are compared instead of left and right.
      EXPECT_NEAR(std::max(left_h, right_h), near_h, 1e-2);
      EXPECT_NEAR(std::min(left_h, right_h), far_h, 1e-2);
      // Perspective makes the width slightly more than 100 * |cos|, because the near half grows
      // more than the far half shrinks; the 5 leaves room for that.
      EXPECT_LT(q[1].x - q[0].x, 100 * std::fabs(std::cos(c.turn * 3.14159265f / 180)) + 5);
    }
  }
  // A node turned by 0 or 360 degrees keeps an affine transform.
  s->set_turn(360);
  EXPECT_TRUE(s->world_transform().is_affine());
}

TEST_F(Drawing, OpacityCascadesOnlyWhereAsked) {
  auto group = Sprite::create("pz/card.png", Rect{0, 0, 10, 10});
  auto child = Sprite::create("pz/card.png", Rect{0, 0, 10, 10});
  auto grandchild = Sprite::create("pz/card.png", Rect{0, 0, 10, 10});
  group->add_child(child);
  child->add_child(grandchild);
  scene->add_child(group);
  group->set_opacity(128);
  child->set_opacity(128);
  group->set_color({255, 0, 0, 255});
  frames(1);
  ASSERT_EQ(render->draws.size(), 3u);
  EXPECT_EQ(render->draws[0].tint.a, 128);
  EXPECT_EQ(render->draws[0].tint.g, 0);
  EXPECT_EQ(render->draws[1].tint.a, 128);
  EXPECT_EQ(render->draws[1].tint.g, 255);  // the tint does not cascade
  EXPECT_EQ(render->draws[2].tint.a, 255);
  // With both flags on, the child gets 128 * 128 / 255 = 64, and the opaque grandchild inherits
  // that product unchanged.
  group->set_cascade_opacity(true);
  child->set_cascade_opacity(true);
  frames(1);
  EXPECT_EQ(render->draws[1].tint.a, 64);
  EXPECT_EQ(render->draws[2].tint.a, 64);
  // Invisible nodes hide their subtree; opacity 0 hides only what cascades.
  group->set_opacity(0);
  frames(1);
  EXPECT_TRUE(render->draws.empty());
  // The group itself stays at opacity 0 and is not drawn; the child no longer inherits that, so it
  // and the grandchild make the two draws.
  group->set_cascade_opacity(false);
  frames(1);
  EXPECT_EQ(render->draws.size(), 2u);
  child->set_visible(false);
  frames(1);
  EXPECT_TRUE(render->draws.empty());
}

TEST_F(Drawing, MissingOrBrokenPicturesGiveEmptySpritesDecodedOnce) {
  auto missing = Sprite::create("pz/none.png", Rect{0, 0, 10, 10});
  auto broken = Sprite::create("pz/broken.png", Rect{0, 0, 10, 10});
  auto ok1 = Sprite::create("pz/card.png", Rect{0, 0, 10, 10});
  auto ok2 = Sprite::create("pz/card.png", Rect{10, 0, 10, 10});
  // A second request for the broken file: it must get the remembered failure and leave the load
  // count at two.
  auto broken2 = Sprite::create("pz/broken.png", Rect{0, 0, 10, 10});
  EXPECT_EQ(missing->texture(), nullptr);
  EXPECT_EQ(broken->texture(), nullptr);
  EXPECT_EQ(ok1->texture(), ok2->texture());
  // The missing file is never handed to the decoder; each other file once.
  EXPECT_EQ(render->image_loads, 2);
  // Sprites without a texture may be on stage; they are passed over, and only the two card sprites
  // draw.
  for (auto& s : {missing, broken, ok1, ok2, broken2}) scene->add_child(s);
  frames(1);
  EXPECT_EQ(render->draws.size(), 2u);
}

TEST_F(Drawing, LabelsNeedAFontThatOpensAskedOncePerFile) {
  std::ofstream(root_ / "font/broken.ttf") << "x";
  const int before = render->text_renders;
  EXPECT_EQ(Label::create("가", "font/broken.ttf", 20), nullptr);
  // Another text and size with the same file: the verdict belongs to the font file, so no second
  // trial is made.
  EXPECT_EQ(Label::create("나", "font/broken.ttf", 30), nullptr);
  EXPECT_EQ(Label::create("가", "font/none.ttf", 20), nullptr);
  EXPECT_TRUE(Label::create("가", "font/font.ttf", 20));
  // Empty text is no failure. These labels are never put on stage, so their own texts add nothing
  // to the render count.
  EXPECT_TRUE(Label::create("", "font/font.ttf", 40));
  // One trial render for each existing font file, none for the missing one.
  EXPECT_EQ(render->text_renders - before, 2);
}

TEST_F(Drawing, FlippedSpritesMirrorThePictureInPlace) {
  auto s = Sprite::create("pz/card.png", Rect{0, 0, 40, 20});
  s->set_anchor(0.5f, 0.5f);
  s->set_position(100, 200);
  scene->add_child(s);
  // Corners of the picture's bottom-left, bottom-right, top-right, top-left.
  struct Case {
    bool x, y;
    Point corners[4];
  } cases[] = {
      {false, false, {{80, 190}, {120, 190}, {120, 210}, {80, 210}}},
      {true, false, {{120, 190}, {80, 190}, {80, 210}, {120, 210}}},
      {false, true, {{80, 210}, {120, 210}, {120, 190}, {80, 190}}},
      {true, true, {{120, 210}, {80, 210}, {80, 190}, {120, 190}}},
  };
  // Both flags are set for each case, so no case depends on the one before. A flip swaps the
  // corners among the same four points.
  for (const Case& c : cases) {
    s->set_flipped_x(c.x);
    s->set_flipped_y(c.y);
    frames(1);
    ASSERT_EQ(render->draws.size(), 1u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(render->draws[0].corners[i].x, c.corners[i].x, 1e-3) << c.x << c.y << i;
      EXPECT_NEAR(render->draws[0].corners[i].y, c.corners[i].y, 1e-3) << c.x << c.y << i;
    }
    // The sprite's own box does not move.
    const Rect box = s->bounding_box();
    EXPECT_FLOAT_EQ(box.x, 80);
    EXPECT_FLOAT_EQ(box.y, 190);
  }
  // A scale action does not undo the mirror (a negative scale would be).
  s->set_flipped_x(true);
  s->set_flipped_y(false);
  // The action takes 6 frames, so it has ended after 10. At scale 2 the 40 wide sprite spans 60 to
  // 140, and the picture's bottom-left corner is still the right-hand one, at 140.
  s->run_action(act::scale_to(0.1f, 2.0f));
  frames(10);
  EXPECT_TRUE(s->flipped_x());
  EXPECT_GT(render->draws[0].corners[0].x, render->draws[0].corners[1].x);
}

TEST_F(Drawing, LabelsRenderOnlyWhenTheirTextChanges) {
  EXPECT_EQ(Label::create("x", "font/missing.ttf", 20), nullptr);
  auto label = Label::create("가나\nab", "font/font.ttf", 20, TextAlign::Center);
  ASSERT_TRUE(label);
  label->set_anchor(0.5f, 0.5f);
  label->set_position(270, 464);
  scene->add_child(label);
  frames(10);
  EXPECT_EQ(label->render_count(), 1);
  // The fake font gives each byte half the font size: 6 bytes * 10 = 60, and two lines of 20 make
  // 40. Centred on x = 270, the left edge is at 240.
  EXPECT_FLOAT_EQ(label->content_size().width, 60);  // 6 bytes on the widest line
  EXPECT_FLOAT_EQ(label->content_size().height, 40);
  EXPECT_NEAR(render->draws.at(0).corners[0].x, 240, 1e-3);
  // Setting the text it already has must not cost a render.
  label->set_text("가나\nab");
  label->set_text_color({255, 255, 255, 255});
  frames(5);
  EXPECT_EQ(label->render_count(), 1);
  label->set_text("0");
  // Text and colour change before the same frame, and together they cost one render, not two.
  label->set_text_color({0, 0, 0, 255});
  frames(5);
  EXPECT_EQ(label->render_count(), 2);
  label->set_text("");
  frames(1);
  EXPECT_TRUE(render->draws.empty());
}

TEST_F(Drawing, DrawNodeFillsItsPolygonsWithOpacity) {
  auto blind = DrawNode::create();
  blind->add_rect({0, 0, kDesignWidth, kDesignHeight}, {0, 0, 0, 204});
  blind->set_position(0, 10);
  scene->add_child(blind);
  frames(1);
  ASSERT_EQ(render->polygons.size(), 1u);
  EXPECT_EQ(render->polygons[0].color.a, 204);
  // Points are moved by the node's position: the top edge at 960 plus 10.
  EXPECT_FLOAT_EQ(render->polygons[0].points[2].y, 970);
  // The pass through 0 shows that opacity is applied to the polygon's own alpha when drawing and
  // not stored into it, or the 204 would be lost. The result is 204 * 128 / 255, cut to 102.
  blind->set_opacity(0);
  blind->set_opacity(128);
  frames(1);
  EXPECT_EQ(render->polygons[0].color.a, 102);
}

TEST_F(Drawing, ScrollViewScrollsWithinItsEndsAndClips) {
  auto view = ScrollView::create({kDesignWidth, kDesignHeight});
  view->set_inner_size({kDesignWidth, 1372});
  // The lowest offset is the view height minus the inner height, 960 - 1372 = -412; there the top
  // of the content meets the top of the view.
  view->set_content_offset({0, -412});
  auto row = Sprite::create("pz/card.png", Rect{0, 0, 10, 10});
  view->container()->add_child(row);
  scene->add_child(view);
  frames(1);
  EXPECT_FALSE(render->clips.empty());
  EXPECT_FLOAT_EQ(render->clips[1].h, kDesignHeight);
  harness->press(100, 500);
  // The content follows the finger: 200 up takes the offset from -412 to -212. The next 300 would
  // give 88, and the long way down would pass -412, so both are held at the ends.
  harness->move(100, 700);
  EXPECT_FLOAT_EQ(view->content_offset().y, -212);
  harness->move(100, 1000);  // past the end: held at 0
  EXPECT_FLOAT_EQ(view->content_offset().y, 0);
  harness->move(100, 0);
  EXPECT_FLOAT_EQ(view->content_offset().y, -412);
  harness->release(100, 0);
  EXPECT_FLOAT_EQ(view->min_offset_y(), -412);
  // An offset set by code is held within the same ends as a drag.
  view->set_content_offset({0, 50});
  EXPECT_FLOAT_EQ(view->content_offset().y, 0);
}

}  // namespace
}  // namespace plat::fake

// The drawing helpers every screen builds with: anchor bits, sprite and
// label creation with their "leave alone" thresholds, frame animations cut
// from a sheet, the dimming rectangle, delayed call-backs under the speed
// wrapper, the card cell rule and the table background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "tests/shell/ShellFixture.h"

namespace {

using shelltest::ShellTest;

// Bits 1 and 2 choose x (right, centre) and bits 16 and 32 choose y (top, middle); with neither
// bit of a pair set that coordinate is 0. So 33 = 32 + 1 gives (1, 0.5), and 51, with all four
// bits set, gives (0.5, 0.5). The values 0, 0.5 and 1 are exact in a float, so plain equality is
// enough.
TEST(AnchorPoint, BitsPickEdgeOrCentre) {
  const struct {
    int align;
    float x, y;
  } cases[] = {
      {0, 0.f, 0.f},    {1, 1.f, 0.f},    {2, 0.5f, 0.f},  {3, 0.5f, 0.f},  // centre wins over right
      {16, 0.f, 1.f},   {32, 0.f, 0.5f},  {48, 0.f, 0.5f},                  // middle wins over top
      {33, 1.f, 0.5f},  {34, 0.5f, 0.5f}, {17, 1.f, 1.f},  {51, 0.5f, 0.5f},
      {0x04, 0.f, 0.f},  // bits outside the four mean nothing
  };
  for (const auto& c : cases) {
    const plat::Point a = CDraw::getAnchorPoint(c.align);
    EXPECT_EQ(a.x, c.x) << "align " << c.align;
    EXPECT_EQ(a.y, c.y) << "align " << c.align;
  }
}

// Three requests leave the load count at 1: the repeat gets the same pointer back without another
// load, and the failed lookup is not counted as a load.
TEST_F(ShellTest, TextureIsDecodedOnceAndMissingPictureGivesNone) {
  CDraw* draw = CDraw::GetInstance();
  plat::TexturePtr first = draw->GetTexture(kFolderGame, "game_card.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(texture_name(first), full("pzImage/game/game_card.png"));
  EXPECT_EQ(draw->GetTexture(kFolderGame, "game_card.png"), first);
  EXPECT_EQ(draw->GetTexture(kFolderGame, "no_such.png"), nullptr);
  EXPECT_EQ(render->image_loads, 1);
}

// The rows sit on both sides of each limit: tag -1 and z-order -999 are still left alone, while
// tag 0 and z-order -998 are applied. Scale 0 is applied as a real value and does not mean
// "unset".
TEST_F(ShellTest, SpriteSetsScaleTagAndZOrderOnlyPastTheirThresholds) {
  CDraw* draw = CDraw::GetInstance();
  plat::TexturePtr tex = draw->GetTexture(kFolderGame, "game_card.png");
  // Untouched values are the node defaults: scale 1, tag -1, z-order 0.
  const struct {
    float scale;
    int tag, z;
    float want_scale;
    int want_tag, want_z;
  } cases[] = {
      {1.f, -1, -999, 1.f, -1, 0},     {0.5f, 0, -998, 0.5f, 0, -998}, {2.f, 7, 0, 2.f, 7, 0},
      {1.f, -5, -1000, 1.f, -1, 0},    {0.f, 12, 3, 0.f, 12, 3},
  };
  for (const auto& c : cases) {
    // A fresh parent for each row keeps the tag lookup below from finding a sprite of an earlier
    // row. It also owns the sprite, so the raw pointer stays valid until the end of the loop body.
    plat::NodePtr parent = plat::Node::create();
    // The rectangle starts away from the origin, so a source rectangle that was dropped or reset
    // would show. Visibility is passed as false for the same reason, as the opposite of what a
    // plain sprite would have.
    plat::Sprite* s = draw->createSpriteWithTexture(parent.get(), tex, plat::Rect{98, 144, 98, 144},
                                                    ALIGN_RIGHT_MIDDLE, c.tag, c.z, false, c.scale);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->parent(), parent.get());
    EXPECT_EQ(s->scale_x(), c.want_scale) << c.scale;
    EXPECT_EQ(s->scale_y(), c.want_scale) << c.scale;
    EXPECT_EQ(s->tag(), c.want_tag) << c.tag;
    EXPECT_EQ(s->local_z_order(), c.want_z) << c.z;
    EXPECT_EQ(s->anchor().x, 1.f);
    EXPECT_EQ(s->anchor().y, 0.5f);
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(s->texture(), tex);
    EXPECT_EQ(s->texture_rect().x, 98.f);
    EXPECT_EQ(s->texture_rect().height, 144.f);
    // Rows whose tag was left alone are skipped, because -1 is what a node without a tag reports
    // and is no key to look it up by.
    if (c.want_tag >= 0) {
      EXPECT_EQ(parent->child_by_tag(c.want_tag), s);
    }
  }
}

TEST_F(ShellTest, SpriteZOrderDecidesDrawingOrderAmongSiblings) {
  CDraw* draw = CDraw::GetInstance();
  plat::TexturePtr tex = draw->GetTexture(kFolderGame, "game_card.png");
  plat::NodePtr parent = plat::Node::create();
  // The sprites are added in the order 5, unset, -998, so insertion order alone would fail the
  // checks below. The -999 sprite stays at z-order 0 and has to land in the middle; had -999 been
  // applied as a number, it would come first.
  plat::Sprite* late = draw->createSpriteWithTexture(parent.get(), tex, {0, 0, 10, 10}, 0, 1, 5, true, 1.f);
  plat::Sprite* none = draw->createSpriteWithTexture(parent.get(), tex, {0, 0, 10, 10}, 0, 2, -999, true, 1.f);
  plat::Sprite* back = draw->createSpriteWithTexture(parent.get(), tex, {0, 0, 10, 10}, 0, 3, -998, true, 1.f);
  const auto kids = parent->children();
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[0].get(), back);
  EXPECT_EQ(kids[1].get(), none);
  EXPECT_EQ(kids[2].get(), late);
}

TEST_F(ShellTest, PositionedSpriteHasNoTagNorZOrder) {
  CDraw* draw = CDraw::GetInstance();
  plat::NodePtr parent = plat::Node::create();
  // This overload takes a point where the other takes a tag and z-order, so both must keep the
  // node defaults.
  plat::Sprite* s = draw->createSpriteWithTexture(parent.get(), draw->GetTexture(kFolderGame, "bg_0.jpg"),
                                                  plat::Rect{0, 0, 50, 60}, plat::Point{12, 34}, ALIGN_LEFT_TOP,
                                                  true, 0.75f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->position().x, 12.f);
  EXPECT_EQ(s->position().y, 34.f);
  EXPECT_EQ(s->tag(), -1);
  EXPECT_EQ(s->local_z_order(), 0);
  EXPECT_EQ(s->scale(), 0.75f);
  EXPECT_EQ(s->anchor().y, 1.f);
  EXPECT_TRUE(s->visible());
}

// The limits here differ from those of createSpriteWithTexture: a negative z-order is ignored, so
// -5 leaves 0, whereas the other helper applies -998. Code moved from one helper to the other can
// change its drawing order because of this.
TEST_F(ShellTest, DefaultSpriteSetsZOrderAndTagFromZero) {
  CDraw* draw = CDraw::GetInstance();
  const struct {
    int tag, z;
    int want_tag, want_z;
  } cases[] = {
      {-1, -1, -1, 0}, {0, 0, 0, 0}, {4, 3, 4, 3}, {-2, -5, -1, 0},
  };
  for (const auto& c : cases) {
    plat::NodePtr parent = plat::Node::create();
    plat::Sprite* s = draw->makeDefaultSprite(parent.get(), 40, 50, false, c.tag, c.z);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->parent(), parent.get());
    // The sprite starts without a texture; it serves as an empty carrier for actions, and an
    // animation can give it a picture later.
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->tag(), c.want_tag) << c.tag;
    EXPECT_EQ(s->local_z_order(), c.want_z) << c.z;
    EXPECT_EQ(s->position().x, 40.f);
    EXPECT_EQ(s->position().y, 50.f);
    EXPECT_FALSE(s->visible());
  }
}

TEST_F(ShellTest, DefaultSpriteZOrderReordersItAfterItWasAdded) {
  // The empty sprite is added first and given its z-order afterwards, so a
  // z-order of 0 or more still puts it among its siblings by z-order.
  CDraw* draw = CDraw::GetInstance();
  plat::NodePtr parent = plat::Node::create();
  plat::Sprite* top = draw->makeDefaultSprite(parent.get(), 0, 0, true, 1, 2);
  plat::Sprite* mid = draw->makeDefaultSprite(parent.get(), 0, 0, true, 2, 1);
  // The z-order -1 is ignored and leaves 0, which is still below 1 and 2, so the sprite added last
  // is drawn first.
  plat::Sprite* low = draw->makeDefaultSprite(parent.get(), 0, 0, true, 3, -1);
  const auto kids = parent->children();
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[0].get(), low);
  EXPECT_EQ(kids[1].get(), mid);
  EXPECT_EQ(kids[2].get(), top);
}

TEST_F(ShellTest, WithoutParentNothingIsMade) {
  // The parent is the only owner of what these helpers make; a pointer
  // returned without one would point at a destroyed node.
  CDraw* draw = CDraw::GetInstance();
  // The texture is a valid one, so the null results below can come from nothing but the absent
  // parent.
  plat::TexturePtr tex = draw->GetTexture(kFolderGame, "game_card.png");
  EXPECT_EQ(draw->createSpriteWithTexture(nullptr, tex, {0, 0, 10, 10}, 0, 1, 1, true, 1.f), nullptr);
  EXPECT_EQ(draw->createSpriteWithTexture(nullptr, tex, {0, 0, 10, 10}, {5, 5}, 0, true, 1.f), nullptr);
  EXPECT_EQ(draw->makeDefaultSprite(nullptr, 0, 0, true, 1, 1), nullptr);
  EXPECT_EQ(draw->DrawText(nullptr, "text", 0, 0, kFontFile, 20, RvColor4B{}, 0), nullptr);
  EXPECT_EQ(draw->make_blind(nullptr, 0, 0, plat::kDesignWidth, plat::kDesignHeight, RvColor4F{0, 0, 0, 0.6f}), nullptr);
  EXPECT_EQ(AppManagerUi::make_game_bg(nullptr, 0), nullptr);
  // No label was even rendered for the parentless text.
  EXPECT_EQ(render->text_renders, 0);
}

TEST_F(ShellTest, TextLabelIsAnchoredColouredAndLeftAligned) {
  CDraw* draw = CDraw::GetInstance();
  const struct {
    const char* text;
    int align;
    float ax, ay;
  } cases[] = {
      {"한 줄", ALIGN_LEFT_BOTTOM, 0.f, 0.f},
      {"첫 줄\n둘째 줄은 더 길다", ALIGN_CENTER_MIDDLE, 0.5f, 0.5f},
      {"1234만냥", ALIGN_RIGHT_MIDDLE, 1.f, 0.5f},
  };
  for (const auto& c : cases) {
    // The overload without a parent returns an owning pointer, and the caller decides where the
    // label goes. The four colour channels all differ, so two swapped channels would be noticed.
    plat::LabelPtr label = draw->DrawText(c.text, 100, 200, kFontFile, 24, RvColor4B{10, 20, 30, 40}, c.align);
    ASSERT_TRUE(label) << c.text;
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->font_size(), 24);
    // Lines start flush left whatever the anchor.
    EXPECT_EQ(label->alignment(), plat::TextAlign::Left) << c.text;
    EXPECT_EQ(label->anchor().x, c.ax) << c.text;
    EXPECT_EQ(label->anchor().y, c.ay) << c.text;
    const plat::Color col = label->text_color();
    EXPECT_EQ(col.r, 10);
    EXPECT_EQ(col.g, 20);
    EXPECT_EQ(col.b, 30);
    EXPECT_EQ(col.a, 40);
    EXPECT_EQ(label->position().x, 100.f);
    EXPECT_EQ(label->position().y, 200.f);
  }
}

TEST_F(ShellTest, TextWithUnusableFontGivesNoneAndAddsNothing) {
  CDraw* draw = CDraw::GetInstance();
  // The two fonts fail in different ways: the fixture creates no missing.ttf, while broken.ttf
  // exists on disk and still yields no label. Both overloads must report either case as null.
  for (const char* font : {"font/missing.ttf", "font/broken.ttf"}) {
    EXPECT_EQ(draw->DrawText("text", 0, 0, font, 20, RvColor4B{}, 0), nullptr) << font;
    plat::NodePtr parent = plat::Node::create();
    EXPECT_EQ(draw->DrawText(parent.get(), "text", 0, 0, font, 20, RvColor4B{}, 0), nullptr) << font;
    // A failed label must not stay behind as a child of the parent.
    EXPECT_EQ(parent->child_count(), 0u) << font;
  }
  // The same call with the regular font succeeds, which ties the failures above to the font and
  // not to the other arguments.
  plat::NodePtr parent = plat::Node::create();
  plat::Label* label = draw->DrawText(parent.get(), "text", 0, 0, kFontFile, 20, RvColor4B{}, 0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->parent(), parent.get());
}

// Frame i lies at x = ox + (i % columns) * cw and y = oy + (i / columns) * ch. For 5 frames in 2
// columns from (10, 300) with 64 by 64 cells, frame 4 is column 0 of row 2, so (10, 300 + 128) =
// (10, 428). The last row may be partly filled.
TEST_F(ShellTest, AnimationFramesRunAlongRowsThenDown) {
  CDraw* draw = CDraw::GetInstance();
  plat::TexturePtr sheet = draw->GetTexture(kFolderEffect, "eff_sheet.png");
  struct Cell {
    float x, y;
  };
  const struct {
    int count, columns;
    float cw, ch, ox, oy;
    std::vector<Cell> cells;
  } cases[] = {
      {6, 3, 100, 80, 0, 0, {{0, 0}, {100, 0}, {200, 0}, {0, 80}, {100, 80}, {200, 80}}},
      {2, 2, 120, 90, 0, 0, {{0, 0}, {120, 0}}},
      {5, 2, 64, 64, 10, 300, {{10, 300}, {74, 300}, {10, 364}, {74, 364}, {10, 428}}},
      {3, 3, 50, 40, 200, 0, {{200, 0}, {250, 0}, {300, 0}}},
  };
  for (const auto& c : cases) {
    plat::AnimationPtr anim = draw->eff_make_animation(sheet, c.count, c.cw, c.ch, c.columns, 2, 0.05f, c.ox, c.oy);
    ASSERT_TRUE(anim);
    // The sizes must match before the loop, which indexes both lists with the same i.
    ASSERT_EQ(anim->frames.size(), c.cells.size()) << c.count << " in " << c.columns;
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      const plat::AnimationFrame& f = anim->frames[i];
      EXPECT_EQ(f.texture, sheet);
      EXPECT_EQ(f.rect.x, c.cells[i].x) << c.count << " in " << c.columns << " frame " << i;
      EXPECT_EQ(f.rect.y, c.cells[i].y) << c.count << " in " << c.columns << " frame " << i;
      EXPECT_EQ(f.rect.width, c.cw);
      EXPECT_EQ(f.rect.height, c.ch);
    }
    EXPECT_EQ(anim->loops, 2);
    EXPECT_FLOAT_EQ(anim->seconds_per_frame, 0.05f);
  }
}

TEST_F(ShellTest, AnimateShowsTheFramesInTurnAndLoops) {
  // 4 frames of 0.1 s in 2 columns, played twice: 0.8 s in all.
  CDraw* draw = CDraw::GetInstance();
  plat::TexturePtr sheet = draw->GetTexture(kFolderEffect, "eff_sheet.png");
  // The carrier hangs in the running scene so that the harness steps advance its action.
  plat::Sprite* carrier = draw->makeDefaultSprite(scene.get(), 270, 480, true, -1, -1);
  ASSERT_NE(carrier, nullptr);
  plat::ActionPtr animate = draw->eff_make_animate(sheet, 4, 30, 20, 2, 2, 0.1f, 0, 0);
  ASSERT_TRUE(animate);
  // 0.1f is not exactly a tenth, so the total of 2 loops * 4 frames * 0.1 s is compared with a
  // tolerance.
  EXPECT_NEAR(animate->duration(), 0.8, 1e-6);
  carrier->run_action(animate);
  // The samples fall at 0.25, 0.35, 0.45 and 0.95 s. The first three are in the middle of a frame,
  // so float rounding at a frame boundary cannot change which cell is seen.
  harness->step(0.25);  // third frame of the first loop: row 1, column 0
  EXPECT_EQ(carrier->texture(), sheet);
  EXPECT_EQ(carrier->texture_rect().x, 0.f);
  EXPECT_EQ(carrier->texture_rect().y, 20.f);
  harness->step(0.1);  // fourth frame: row 1, column 1
  EXPECT_EQ(carrier->texture_rect().x, 30.f);
  EXPECT_EQ(carrier->texture_rect().y, 20.f);
  harness->step(0.1);  // the second loop starts again at the first cell
  EXPECT_EQ(carrier->texture_rect().x, 0.f);
  EXPECT_EQ(carrier->texture_rect().y, 0.f);
  harness->step(0.5);  // done: the last frame stays
  EXPECT_EQ(carrier->running_action_count(), 0u);
  EXPECT_EQ(carrier->texture_rect().x, 30.f);
  EXPECT_EQ(carrier->texture_rect().y, 20.f);
}

TEST_F(ShellTest, BlindIsOneFilledRectangleOfTheColour) {
  CDraw* draw = CDraw::GetInstance();
  plat::DrawNode* blind = draw->make_blind(scene.get(), 20, 30, 500, 900, RvColor4F{0, 0, 0, 0.6f});
  ASSERT_NE(blind, nullptr);
  EXPECT_EQ(blind->parent(), scene.get());
  EXPECT_EQ(blind->polygon_count(), 1u);
  harness->frames(1);
  ASSERT_EQ(render->polygons.size(), 1u);
  const auto& poly = render->polygons[0];
  ASSERT_EQ(poly.points.size(), 4u);
  // The corners run from (x, y) along the bottom edge and around: 20 + 500 = 520 and 30 + 900 =
  // 930. The arguments are therefore a corner and a size, not two corners.
  const plat::Point want[4] = {{20, 30}, {520, 30}, {520, 930}, {20, 930}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(poly.points[i].x, want[i].x) << "corner " << i;
    EXPECT_FLOAT_EQ(poly.points[i].y, want[i].y) << "corner " << i;
  }
  EXPECT_EQ(poly.color.r, 0);
  // 0.6 * 255 = 153.
  EXPECT_EQ(poly.color.a, 153);

  // Channels in 0..1 map onto bytes; values outside are clamped.
  draw->make_blind(scene.get(), 0, 0, 10, 10, RvColor4F{1.f, 0.5f, -0.2f, 1.5f});
  harness->frames(1);
  // The first blind is still in the scene and is drawn again, so the new one is at index 1. A
  // count of 2 and not 3 also shows that the list holds the polygons of the latest frame, not of
  // both.
  ASSERT_EQ(render->polygons.size(), 2u);
  const plat::Color c = render->polygons[1].color;
  EXPECT_EQ(c.r, 255);
  // 0.5 * 255 = 127.5, which is rounded up and not cut to 127.
  EXPECT_EQ(c.g, 128);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.a, 255);
}

// With use_speed the wait is delay / speed, for example 0.9 / 3 = 0.3 s. Each row looks 0.05 s
// before the due time, when nothing may have run, and 0.05 s after it, when both call-backs must
// have run.
TEST_F(ShellTest, DelayedCallWaitsItsDelayShrunkByTheSpeedFactor) {
  CDraw* draw = CDraw::GetInstance();
  const struct {
    float delay;
    bool use_speed;
    float speed;
    double due;  // seconds until the call-back
  } cases[] = {
      {0.4f, false, 1.f, 0.4},  {0.4f, true, 2.f, 0.2}, {0.9f, true, 3.f, 0.3},
      {0.8f, true, 4.f, 0.2},   {0.4f, false, 3.f, 0.4},  // the factor counts only with use_speed
  };
  for (const auto& c : cases) {
    plat::Sprite* node = draw->makeDefaultSprite(scene.get(), 0, 0, true, -1, -1);
    int calls = 0;
    plat::Node* got = nullptr;
    int calls_n = 0;
    // The call-backs capture the loop's local counters by reference, so they must have run, or be
    // gone with the node, before this pass of the loop ends.
    draw->delay_and_callfunc(node, c.delay, [&] { ++calls; }, c.use_speed, c.speed);
    draw->delay_and_callfuncN(
        node, c.delay,
        [&](plat::Node* n) {
          ++calls_n;
          got = n;
        },
        c.use_speed, c.speed);
    harness->step(c.due - 0.05);
    EXPECT_EQ(calls, 0) << c.delay << " at " << c.speed;
    EXPECT_EQ(calls_n, 0) << c.delay << " at " << c.speed;
    harness->step(0.1);
    EXPECT_EQ(calls, 1) << c.delay << " at " << c.speed;
    EXPECT_EQ(calls_n, 1) << c.delay << " at " << c.speed;
    // The second form hands its call-back the node it was started on.
    EXPECT_EQ(got, node);
    // A further second shows that the call-back runs once and does not repeat.
    harness->step(1.0);
    EXPECT_EQ(calls, 1);
    // The scene was the owner of the carrier, so the raw pointer must not be used after this.
    node->remove_from_parent();
  }
}

TEST_F(ShellTest, ActionsOnNoNodeDoNothing) {
  CDraw* draw = CDraw::GetInstance();
  int calls = 0;
  // Even with a delay of 0 the call-back is not run on the spot when there is no node to carry it.
  // This call also leaves out the speed arguments, which have defaults.
  draw->delay_and_callfunc(nullptr, 0.f, [&] { ++calls; });
  draw->delay_and_callfuncN(nullptr, 0.f, [&](plat::Node*) { ++calls; }, true, 2.f);
  draw->makeActionSpeed(nullptr, plat::act::call([&] { ++calls; }), true, 2.f);
  harness->step(0.1);
  EXPECT_EQ(calls, 0);
  // The same call-back on a node runs.
  draw->makeActionSpeed(scene.get(), plat::act::call([&] { ++calls; }), true, 2.f);
  harness->step(0.1);
  EXPECT_EQ(calls, 1);
}

// The sheet has 8 cards to a row, each 98 by 144, so picture p is cut at ((p % 8) * 98, (p / 8) *
// 144). Picture 13 is column 5 of row 1, giving (490, 144), and picture 47 is column 7 of row 5,
// giving (686, 720).
TEST_F(ShellTest, CardSpriteIsTheCellOfItsPicture) {
  const plat::TexturePtr sheet = CDraw::GetInstance()->GetTexture(kFolderGame, "game_card.png");
  const struct {
    int picture;
    float x, y;
  } cases[] = {
      {0, 0, 0}, {1, 98, 0}, {7, 686, 0}, {8, 0, 144}, {13, 490, 144}, {40, 0, 720}, {47, 686, 720},
  };
  for (const auto& c : cases) {
    plat::SpritePtr card = AppManagerUi::make_sprite_card(c.picture, 111, 222, 0.6f);
    ASSERT_TRUE(card) << c.picture;
    // The card comes back unattached in an owning pointer; the caller has to add it to a node for
    // it to be drawn.
    EXPECT_EQ(card->parent(), nullptr);
    // Textures are shared by path, so the card must point at the very texture fetched above and
    // not at a second copy.
    EXPECT_EQ(card->texture(), sheet);
    EXPECT_EQ(card->texture_rect().x, c.x) << c.picture;
    EXPECT_EQ(card->texture_rect().y, c.y) << c.picture;
    EXPECT_EQ(card->texture_rect().width, 98.f);
    EXPECT_EQ(card->texture_rect().height, 144.f);
    EXPECT_EQ(card->anchor().x, 0.5f);
    EXPECT_EQ(card->anchor().y, 0.5f);
    EXPECT_EQ(card->scale(), 0.6f);
    EXPECT_EQ(card->position().x, 111.f);
    EXPECT_EQ(card->position().y, 222.f);
  }
}

TEST_F(ShellTest, GameBackgroundIsTheNumberedPictureCentred) {
  // The numbers 0 to 2 match the three background pictures the fixture creates.
  for (int n = 0; n < 3; ++n) {
    plat::NodePtr parent = plat::Node::create();
    plat::Sprite* bg = AppManagerUi::make_game_bg(parent.get(), n);
    ASSERT_NE(bg, nullptr) << n;
    EXPECT_EQ(bg->parent(), parent.get());
    EXPECT_EQ(texture_name(bg->texture()), full("pzImage/game/bg_" + std::to_string(n) + ".jpg"));
    const plat::Rect r = bg->texture_rect();
    EXPECT_EQ(r.x, 0.f);
    EXPECT_EQ(r.y, 0.f);
    EXPECT_EQ(r.width, 540.f);
    EXPECT_EQ(r.height, 960.f);
    // With the anchor in the middle, the position is half the picture size: 540 / 2 = 270 and 960
    // / 2 = 480. The lower left corner then falls on (0, 0).
    EXPECT_EQ(bg->position().x, 270.f);
    EXPECT_EQ(bg->position().y, 480.f);
    EXPECT_EQ(bg->anchor().x, 0.5f);
    EXPECT_EQ(bg->anchor().y, 0.5f);
    EXPECT_EQ(bg->scale(), 1.f);
    EXPECT_TRUE(bg->visible());
  }
}

}  // namespace

// The table effects: landing flashes, the steal, kiss, puk and bomb bursts,
// the sweep, godori and ribbon-set banners, the one-card-missing alert, the
// shake panel and the big text pictures. Every effect builds its own sprites
// on the card view, starts them hidden, shows them when its delay has passed
// and removes them when done.
#include <algorithm>

#include "frontend/AppManagerPop.h"
#include "frontend/ScoreTexts.h"
#include "platform/engine/Actions.h"
#include "rules/CGameManager.h"
#include "services/SoundId.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "table/CNodeCard.h"
#include "table/TableCells.h"

using plat::Point;
namespace act = plat::act;

namespace {

// Kinds of makeAni_CardEff.
constexpr int kBurstKiss = 7;

// Text groups: on screen from their delay for 1.0 s, then a 0.2 s fade.
constexpr float kGroupHold = 1.0f, kGroupFade = 0.2f;
// The big text pictures come to rest here: groupCell centres on it and makeAni_MoveText slides
// down to it.
constexpr Point kTextSpot{270, 590};

constexpr int kShakeTextId = 10;  // "흔들었습니다."

// The nagari caption's strip: below the big text's letters (down to 560),
// above the menu button (up to 489).
constexpr Point kNagariCaption{270, 522};
// Centred on y 522, a height of 56 covers 494 to 550, inside the free band from 489 to 560. The
// width of 420 covers x 60 to 480 of the 540 units.
constexpr float kNagariCaptionW = 420, kNagariCaptionH = 56;
constexpr int kNagariCaptionSize = 16;

}  // namespace

plat::TexturePtr CNodeCard::effectTexture(const char* file) { return m_pDraw->GetTexture(kFolderEffect, file); }

// Common start of the burst and banner sprites: a hidden child of the view, so each caller's
// sequence must contain a show step, and a remove_self step to end the sprite's life.
plat::Sprite* CNodeCard::makeEffectSprite(const plat::TexturePtr& texture, plat::Rect rect, Point position,
                                          int z_order) {
  // Without a texture an empty default sprite stands in. The frame effects pass nullptr on
  // purpose, because their animation supplies the picture, and an effect whose sheet is null still
  // runs with its normal timing.
  plat::Sprite* sprite = texture ? m_pDraw->createSpriteWithTexture(this, texture, rect, ALIGN_CENTER_MIDDLE, -1,
                                                                    z_order, false, 1.f)
                                 : m_pDraw->makeDefaultSprite(this, 0, 0, false, -1, z_order);
  sprite->set_anchor(0.5f, 0.5f);
  sprite->set_position(position);
  return sprite;
}

// ---- landing flashes (scaled) ------------------------------------------------------

float CNodeCard::effAni_Hit(float x, float y, float delay) {
  plat::Sprite* flash = makeEffectSprite(effectTexture(cells::kHitSheet), cells::kHitFlashInk, Point{x, y});
  flash->set_scale(2);
  // Delay and flash both run under the speed factor, so the nominal 0.3 s is about 0.15 s of real
  // time at factor 2.
  runAction(flash, act::sequence({act::delay(delay), act::show(), act::delay(0.3f), act::remove_self()}), true);
  playEffect(kEffCardBasic, delay, true);
  // The spark outlives the flash (0.8 s against 0.3 s), so its length is the one reported to the
  // flow. The start delay is not included.
  return effAni_Hit_Ani(1, x, y, delay);
}

// Same course as effAni_Hit, with a larger flash, the strong sound and two sparks instead of one.
float CNodeCard::effAni_Hit_Big(float x, float y, float delay) {
  plat::Sprite* flash = makeEffectSprite(effectTexture(cells::kHitSheet), cells::kHitFlashInk, Point{x, y});
  flash->set_scale(3);
  runAction(flash, act::sequence({act::delay(delay), act::show(), act::delay(0.3f), act::remove_self()}), true);
  playEffect(kEffCardStrong, delay, true);
  return effAni_Hit_Ani(2, x, y, delay);
}

float CNodeCard::effAni_Hit_Ani(int count, float x, float y, float delay) {
  plat::TexturePtr texture = effectTexture(cells::kHitSparkSheet);
  for (int i = 0; i < count; ++i) {
    // The two sparks lie on opposite sides of the hit: for a hit at (270, 600) they are at (244,
    // 646) and (296, 554). A third would cover the second, so count is meant to be 1 or 2.
    const Point at = i == 0 ? Point{x - 26, y + 46} : Point{x + 26, y - 46};
    plat::Sprite* spark = makeEffectSprite(texture, cells::kHitSpark, at);
    // The half turn makes the second spark point away from the hit on its own side, as the first
    // does.
    if (i > 0) spark->set_rotation(180);
    runAction(spark, act::sequence({act::delay(delay), act::show(), act::fade_out(0.8f), act::remove_self()}), true);
  }
  return 0.8f;
}

float CNodeCard::effAni_Hit_Empty(float x, float y, float delay) {
  // The puff normally sits 48 units to the right of the hit. Past x 480 it would run over the edge
  // of the 540 wide surface, so it goes to the left and is mirrored: a hit at x 500 puts it at
  // 452, not 548.
  const bool rightEdge = x > 480;
  plat::Sprite* puff = makeEffectSprite(effectTexture(cells::kEmptyHitSheet), cells::kEmptyHit,
                                        rightEdge ? Point{x - 48, y + 44} : Point{x + 48, y + 44});
  puff->set_flipped_x(rightEdge);
  // The fade-in starts in the same step as show, so the sprite has to be transparent beforehand or
  // it would flash up at full strength.
  puff->set_opacity(0);
  runAction(puff,
            act::sequence({act::delay(delay), act::spawn({act::show(), act::fade_in(0.25f)}), act::delay(0.5f),
                           act::fade_out(0.2f), act::remove_self()}),
            true);
  playEffect(kEffCardEmpty, delay, true);
  // Sum of the visible steps: 0.25 fade in, 0.5 hold and 0.2 fade out, in nominal seconds.
  return 0.95f;
}

// ---- bursts on cards -------------------------------------------------------------

float CNodeCard::effAni_CardBlank(float delay, Point position) {
  plat::Sprite* burst = makeEffectSprite(nullptr, {}, position);
  const cells::FrameSheet& s = cells::kStealBurst;
  plat::ActionPtr frames = m_pDraw->eff_make_animate(effectTexture(s.file), s.count, s.w, s.h, s.columns, 1, 0.1f, 0,
                                                     s.origin_y);
  // The show step takes no time, so the spawn lasts as long as the frames and the sprite goes
  // right after the last one. That is why the returned length is 0.1 s times the frame count.
  runAction(burst, act::sequence({act::delay(delay), act::spawn({act::show(), std::move(frames)}), act::remove_self()}),
            true);
  playEffect(kEffCardHide, delay, true);
  return 0.1f * static_cast<float>(s.count);
}

// Places a burst on the card at `position` of a floor slot, moving 8 units right and down for each
// card above the first. For position 2 a kiss lies at the slot's base plus (46, 4) and a puk at
// plus (46, -46). Kinds other than kBurstKiss get the puk burst.
float CNodeCard::makeAni_CardEff(int kind, int slot, int position, float delay) {
  const Point base = getBadakPosition(slot, 0);
  const float step = 8.f * static_cast<float>(position);
  const Point at = kind == kBurstKiss ? Point{base.x + step + 30, base.y - step + 20}
                                      : Point{base.x + step + 30, base.y - step - 30};
  const cells::FrameSheet& s = kind == kBurstKiss ? cells::kKissBurst : cells::kPukBurst;
  plat::Sprite* burst = makeEffectSprite(nullptr, {}, at);
  plat::ActionPtr frames = m_pDraw->eff_make_animate(effectTexture(s.file), s.count, s.w, s.h, s.columns, 1, 0.1f, 0,
                                                     s.origin_y);
  // The wait follows the game speed; the burst itself plays in real time.
  plat::ActionPtr burstPlain = act::sequence(
      {act::spawn({act::show(), std::move(frames)}), act::delay(0.4f), act::fade_out(0.2f), act::remove_self()});
  // Only the wait is wrapped in the speed factor. When it ends, the callback starts burstPlain on
  // the node as an action of its own, outside that factor. Putting the burst into the outer
  // sequence would speed it up too.
  runAction(burst, act::sequence({act::delay(delay), act::call_n([burstPlain](plat::Node* n) { n->run_action(burstPlain); })}),
            true);
  return 0.1f * static_cast<float>(s.count) + 0.6f;
}

float CNodeCard::effAni_Kiss(int slot, int position, float delay) {
  makeAni_CardEff(kBurstKiss, slot, position, delay);
  playEffect(kEffKiss, delay, true);
  // The burst's own length is dropped. The flow is told 1.1 s divided by the speed factor, 0.55 s
  // at factor 2, so its wait shrinks with the game speed although the burst plays in real time.
  return 1.1f / m_fSpeed;
}

float CNodeCard::effAni_Puk(int slot, int position, int result, float delay) {
  // Only a real puk draws a burst. Other results get just the fanfare and a short wait, 0.1 s at
  // factor 2, and leave slot and position unused.
  if (result == PLAY_RESULT_PUK) {
    makeAni_CardEff(8, slot, position, delay);
    playEffect(kEffPuk, delay, true);
    return 1.1f / m_fSpeed;
  }
  playEffect(kEffFanfare, delay, true);
  return 0.2f / m_fSpeed;
}

// The slot is ignored: the blast plays at one fixed point of the table.
float CNodeCard::effAni_Bomb(int, float delay) {
  const cells::FrameSheet& s = cells::kBombBlast;
  plat::Sprite* blast = makeEffectSprite(nullptr, {}, Point{270, 598});
  plat::ActionPtr frames = m_pDraw->eff_make_animate(effectTexture(s.file), s.count, s.w, s.h, s.columns, 1, 0.1f, 0,
                                                     s.origin_y);
  plat::ActionPtr blastPlain =
      act::sequence({act::spawn({act::show(), std::move(frames)}), act::fade_out(0.1f), act::remove_self()});
  // The sound is started in the same callback as the blast, so the two begin together once the
  // scaled wait is over.
  runAction(blast, act::sequence({act::delay(delay), act::call_n([blastPlain](plat::Node* n) {
                                    AppManagerUi::PlayEff(kEffBomb);
                                    n->run_action(blastPlain);
                                  })}),
            true);
  return 0.8f;
}

// ---- banners (plain) ----------------------------------------------------------------

float CNodeCard::effAni_Clean(float delay) {
  const cells::FrameSheet& s = cells::kSweepBanner;
  plat::Sprite* banner = makeEffectSprite(nullptr, {}, Point{-80, 546});
  // The endless frame loop is a second action beside the crossing below. It has no end of its own
  // and stops when remove_self takes the banner away.
  banner->run_action(act::repeat_forever(m_pDraw->eff_make_animate(effectTexture(s.file), s.count, s.w, s.h,
                                                                    s.columns, 1, 0.3f, 0, s.origin_y)));
  // The centre travels from 80 units left of the surface to 80 units right of it (620 = 540 + 80)
  // in 1 s of real time. The returned 1.2 s leaves 0.2 s after the banner has gone.
  banner->run_action(
      act::sequence({act::delay(delay), act::show(), act::move_to(1.0f, Point{620, 546}), act::remove_self()}));
  playEffect(kEffSweep, delay, false);
  return 1.2f;
}

float CNodeCard::effAni_Godori(float delay) {
  plat::Sprite* banner =
      makeEffectSprite(effectTexture(cells::kGodoriSheet), cells::kGodoriBanner, Point{-128, 546});
  banner->run_action(
      act::sequence({act::delay(delay), act::show(), act::move_to(1.0f, Point{668, 546}), act::remove_self()}));
  // The sound waits 0.2 s longer than the banner, which starts 128 units outside the left edge and
  // needs that time to come into view.
  playEffect(kEffGodori, delay + 0.2f, false);
  return 1.2f;
}

float CNodeCard::effAni_Dan(int set, float delay) {
  // Clamping keeps the lookup within the three ribbon sets, whatever number comes in.
  const cells::FrameSheet s = cells::ribbonBanner(std::clamp(set, 0, 2));
  plat::Sprite* banner = makeEffectSprite(nullptr, {}, Point{270, 590});
  plat::ActionPtr frames = m_pDraw->eff_make_animate(effectTexture(s.file), s.count, s.w, s.h, s.columns, 1, 0.2f, 0,
                                                     s.origin_y);
  // The frames play once at 0.2 s each, then the sprite stays for another 0.8 s before it is
  // removed.
  banner->run_action(act::sequence(
      {act::delay(delay), act::spawn({act::show(), std::move(frames)}), act::delay(0.8f), act::remove_self()}));
  playEffect(kEffDan, delay, false);
  return 1.2f;
}

float CNodeCard::effAni_Dan_Alert(int set, float delay) {
  // An unknown set draws nothing, plays nothing and costs the flow no time.
  if (set < 0 || set > 3) return 0;
  // The seat is read when the effect is scheduled, not when its delay has passed, so the turn must
  // still belong to the player concerned at the call. The clamp keeps it a valid index into
  // kPaths.
  const int seat = std::clamp(m_pGame->m_turnSeat, 0, 2);
  struct Path {
    Point start, godoriMiddle, godoriEnd, middle, end;
  };
  // One row per seat. Seat 0's banner crosses the whole width at y 246, while the other two share
  // y 840 and stay on their own side. Godori has separate stops from the other sets.
  static constexpr Path kPaths[3] = {
      {{-52, 246}, {164, 246}, {594, 246}, {298, 246}, {594, 246}},
      {{208, 840}, {370, 840}, {412, 840}, {436, 840}, {512, 840}},
      {{-64, 840}, {98, 840}, {240, 840}, {164, 840}, {240, 840}},
  };
  const Path& path = kPaths[seat];
  const bool godori = set == JOKBO_GODORI;
  plat::Sprite* banner = makeEffectSprite(effectTexture(cells::kMissingSheet), cells::missingBanner(set), path.start);
  // In for 0.25 s, slowing down, still for 0.5 s, out for 0.25 s, speeding up: together the 1.0 s
  // returned.
  banner->run_action(act::sequence({act::delay(delay), act::show(),
                                    act::ease_out(act::move_to(0.25f, godori ? path.godoriMiddle : path.middle), 3),
                                    act::delay(0.5f),
                                    act::ease_in(act::move_to(0.25f, godori ? path.godoriEnd : path.end), 3),
                                    act::remove_self()}));
  // The seat's alert mark for the set appears as the banner leaves, with
  // its sound.
  if (plat::Sprite* mark = makeAlertMark(seat, set, false)) {
    // The mark shows 0.9 s in, during the banner's exit, and shrinks to scale 0.4 over 0.5 s. It
    // settles 0.4 s after the returned length and, unlike the banner, is not removed by its
    // action.
    mark->run_action(act::sequence({act::delay(delay + 0.9f), act::spawn({act::show(), act::scale_to(0.5f, 0.4f)})}));
  }
  playEffect(kEffMissing, delay, false);
  playEffect(kEffMark, delay + 0.9f, false);
  return 1.0f;
}

float CNodeCard::effAni_shake(int picture1, int picture2, int picture3, float delay) {
  plat::Sprite* panel = AppManagerUi::make_sprite_pop_bg(this, kShakeTextId, 0);
  // Without a panel the same length is returned, so the flow keeps its rhythm.
  if (!panel) return 0.9f;
  panel->set_local_z_order(kZEffect);
  panel->set_visible(false);
  const int pictures[3] = {picture1, picture2, picture3};
  for (int i = 0; i < 3; ++i) {
    // The three cards stand 106 units apart, at x 94, 200 and 306 in the panel. As its children
    // they wobble and disappear with it.
    if (plat::SpritePtr card =
            AppManagerUi::make_sprite_card(pictures[i], 94 + 106 * static_cast<float>(i), 128, 1.0f)) {
      panel->add_child(card);
    }
  }
  // Each swing goes 15 units right and back in 0.3 s, and three of them make the 0.9 s returned.
  // The panel ends where it began.
  plat::ActionPtr wobble =
      act::repeat(act::sequence({act::move_by(0.15f, Point{15, 0}), act::move_by(0.15f, Point{-15, 0})}), 3);
  panel->run_action(act::sequence({act::delay(delay), act::show(), std::move(wobble), act::remove_self()}));
  playEffect(kEffShake, 0, false);
  return 0.9f;
}

// ---- text pictures in groups (plain) ---------------------------------------------------

plat::Sprite* CNodeCard::makeAni_MainSprite(float delay, float hold, float fade) {
  // The group sits at (0, 0), so its children can be placed in table coordinates. It is hidden and
  // controls the visible time for all of them, which is why groupCell creates its cells visible.
  plat::Sprite* group = m_pDraw->makeDefaultSprite(this, 0, 0, false, -1, kZEffectGroup);
  // Without the cascade the fade at the end would not reach the children, which carry the actual
  // pictures.
  group->set_cascade_opacity(true);
  group->run_action(act::sequence(
      {act::delay(delay), act::show(), act::delay(hold), act::fade_out(fade), act::remove_self()}));
  return group;
}

namespace {

// A cell of a text sheet in a group, centred at `at`.
plat::Sprite* groupCell(CDraw* draw, plat::Sprite* group, const plat::TexturePtr& texture, plat::Rect cell, Point at,
                        float scale) {
  plat::Sprite* sprite =
      draw->createSpriteWithTexture(group, texture, cell, ALIGN_CENTER_MIDDLE, -1, -999, true, scale);
  if (sprite) sprite->set_position(at);
  return sprite;
}

// Scale 0 until the delay, then to 1 over 0.2 s.
void popIn(plat::Sprite* sprite, float delay) {
  // Accepts the null that groupCell may return, so callers can chain the two. The delay must equal
  // the group's, or the growth would run while the group is still hidden.
  if (!sprite) return;
  sprite->set_scale(0);
  sprite->run_action(act::sequence({act::delay(delay), act::scale_to(0.2f, 1.f)}));
}

}  // namespace

float CNodeCard::effAni_Go(int goCount, float delay) {
  plat::Sprite* group = makeAni_MainSprite(delay, kGroupHold, kGroupFade);
  // Go 1 uses cell 0 and go 9 uses cell 8. Higher counts keep the last cell, and 0 falls back to
  // the first.
  const int cell = std::clamp(goCount - 1, 0, 8);
  popIn(groupCell(m_pDraw, group, effectTexture(cells::kGoSheet), cells::goText(cell), kTextSpot, 1.f), delay);
  playEffect(kEffGo, delay, false);
  // Slightly less than the 1.2 s the group exists, so the flow may go on during the fade.
  return 1.1f;
}

float CNodeCard::effAni_Kwang(int kwang, float delay) {
  plat::Sprite* group = makeAni_MainSprite(delay, kGroupHold, kGroupFade);
  plat::TexturePtr texture = effectTexture(cells::kKwangSheet);
  // Three to five kwang have pictures of their own, so 4 takes kwangBig(1). Any other value gets
  // the small text and the other sound.
  if (kwang >= 3 && kwang <= 5) {
    groupCell(m_pDraw, group, texture, cells::kKwangCaption, Point{270, 530}, 1.f);
    plat::Sprite* big = groupCell(m_pDraw, group, texture, cells::kwangBig(kwang - 3), Point{270, 530}, 1.f);
    if (big) {
      big->set_scale(0);
      // The big picture grows out of the caption's spot while rising 74 units, which leaves the
      // caption readable below it.
      big->run_action(act::sequence(
          {act::delay(delay), act::spawn({act::move_to(0.2f, Point{270, 604}), act::scale_to(0.2f, 1.f)})}));
    }
    playEffect(kEffKwang, delay, false);
  } else {
    popIn(groupCell(m_pDraw, group, texture, cells::kKwangSmall, kTextSpot, 1.f), delay);
    playEffect(kEffKwangRain, delay, false);
  }
  return 1.2f;
}

float CNodeCard::makeAni_ScaleText(int cell, float delay) {
  plat::Sprite* group = makeAni_MainSprite(delay, kGroupHold, kGroupFade);
  popIn(groupCell(m_pDraw, group, effectTexture(cells::kTextSheet), cells::tableText(cell), kTextSpot, 1.f), delay);
  return 1.2f;
}

float CNodeCard::makeAni_MoveText(int cell, float delay) {
  plat::Sprite* group = makeAni_MainSprite(delay, kGroupHold, kGroupFade);
  plat::Sprite* text =
      groupCell(m_pDraw, group, effectTexture(cells::kTextSheet), cells::tableText(cell), Point{270, 800}, 1.f);
  // The text drops 210 units, from y 800 to kTextSpot, within the first 0.2 s of the group's time.
  if (text) text->run_action(act::sequence({act::delay(delay), act::move_to(0.2f, kTextSpot)}));
  return 1.1f;
}

float CNodeCard::effAni_Stop(float delay) {
  playEffect(kEffStop, delay, false);
  return makeAni_ScaleText(cells::kTextStop, delay);
}

float CNodeCard::effAni_Nagari(float delay) {
  playEffect(kEffNagari, delay, false);
  const float length = makeAni_ScaleText(cells::kTextNagari, delay);
  // Under the big text, for as long as it shows: why nobody won and what
  // the next hand pays.
  plat::Sprite* caption = makeAni_MainSprite(delay, kGroupHold, kGroupFade);
  // The strip is given by its lower left corner, (60, 494), and is added before the text so that
  // it lies behind it.
  m_pDraw->make_blind(caption, kNagariCaption.x - kNagariCaptionW / 2, kNagariCaption.y - kNagariCaptionH / 2,
                      kNagariCaptionW, kNagariCaptionH, RvColor4F{0, 0, 0, 0.8f});
  // The last step centres the lines of a caption with several lines against each other; the anchor
  // alone only centres the block.
  if (plat::Label* text = m_pDraw->DrawText(caption, nagari_caption(), kNagariCaption.x, kNagariCaption.y, kFontFile,
                                            kNagariCaptionSize, RvColor4B{255, 255, 255, 255}, ALIGN_CENTER_MIDDLE))
    text->set_alignment(plat::TextAlign::Center);
  return length;
}

float CNodeCard::effAni_President(float delay) {
  playEffect(kEffStop, delay, false);
  return makeAni_ScaleText(cells::kTextPresident, delay);
}

float CNodeCard::effAni_3Puk(float delay) {
  playEffect(kEffStop, delay, false);
  return makeAni_ScaleText(cells::kTextThreePuk, delay);
}

// Takes no delay: sound and text start at once, and the same holds for effAni_BigGame, which
// shares the sound.
float CNodeCard::effAni_LvUp() {
  AppManagerUi::PlayEff(kEffLevelUp);
  return makeAni_MoveText(cells::kTextLevelUp, 0);
}

float CNodeCard::effAni_BigGame() {
  AppManagerUi::PlayEff(kEffLevelUp);
  return makeAni_MoveText(cells::kTextBigGame, 0);
}

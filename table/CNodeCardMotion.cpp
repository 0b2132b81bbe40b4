// The card view's timed motions: the opening scatter, the deal, plays onto
// the floor, draws from the pile, bomb dummy cards, captures, hand re-sorts
// and floor merges. A scaled motion runs inside a speed wrapper with the
// view's speed factor; lengths returned are nominal seconds from now.
#include <cmath>
#include <cstdlib>

#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/os/Clock.h"
#include "rules/CGameManager.h"
#include "rules/Random.h"
#include "services/SoundId.h"
#include "shell/CDraw.h"
#include "table/CNodeCard.h"

using plat::Point;
namespace act = plat::act;

namespace {

// Flip: 0 to 90 degrees, the face, 270 to 360 degrees, 0.2 s each half.
constexpr float kFlipHalf = 0.2f;
// 0.4 s for the whole turn; the holds in the plays below are long enough for it to end before the
// card lands.
constexpr float kFlipTime = 2 * kFlipHalf;

// EASE_LINEAR has no case of its own and passes through the default unchanged, as does a value
// outside the enumeration.
plat::ActionPtr eased(plat::ActionPtr action, int easing) {
  switch (easing) {
    case CNodeCard::EASE_IN: return act::ease_in(std::move(action), 2);
    case CNodeCard::EASE_OUT: return act::ease_out(std::move(action), 2);
    case CNodeCard::EASE_IN_OUT: return act::ease_in_out(std::move(action), 4);
    default: return action;
  }
}

// The same curve as EASE_IN_OUT, for motions built directly rather than through an easing
// argument.
plat::ActionPtr inOut4(plat::ActionPtr action) { return act::ease_in_out(std::move(action), 4); }

Point wholePoint(Point p) { return {static_cast<float>(static_cast<int>(p.x)), static_cast<float>(static_cast<int>(p.y))}; }

// The scatter's random spot and angle of card k.
constexpr int kScatterX = 150, kScatterW = 240, kScatterY = 450, kScatterH = 300;
// The pause is 0.1 s longer than a scatter move, so one scatter has ended when the next starts,
// and it equals the gather move, so the cards are back when the end callback runs.
constexpr float kScatterMove = 0.2f, kGatherMove = 0.3f, kScatterPause = 0.3f;

// Bomb cards hover this far apart; a hovering card (scale 1.2) is this wide
// on each side of its centre.
constexpr float kBombHoverStep = 118;
// 58.8 units, used to test where the right edge of a bomb's third card would fall.
constexpr float kHoverHalfWidth = 0.5f * 98 * 1.2f;

}  // namespace

// ---- building blocks ---------------------------------------------------------

float CNodeCard::sprite_ani_delay_and_move(plat::Node* card, float delay, float duration, Point target, bool raise,
                                           bool scaled, int easing) {
  // A missing card gives length 0, without the delay, and schedules nothing; the other motions
  // here answer the same way.
  if (!card) return 0;
  if (raise) {
    // Raising is a separate action that waits out the same delay, so the card keeps its old depth
    // until it starts to move.
    runAction(card, act::sequence({act::delay(delay), act::call_n([this](plat::Node* n) { sprite_func_card_zorder_up(n); })}),
              scaled);
  }
  runAction(card, act::sequence({act::delay(delay), eased(act::move_to(duration, target), easing)}), scaled);
  // The length is nominal even for a scaled motion; the speed factor is not worked into it.
  return delay + duration;
}

float CNodeCard::sprite_ani_delay_and_scale(plat::Node* card, float delay, float duration, float scale, bool scaled) {
  if (!card) return 0;
  runAction(card, act::sequence({act::delay(delay), act::scale_to(duration, scale)}), scaled);
  return delay + duration;
}

// The unnamed duration is ignored, because a flip lasts kFlipTime whatever the caller passes.
float CNodeCard::sprite_ani_delay_and_rotate_card(plat::Node* card, float delay, float, bool scaled) {
  if (!card) return 0;
  // The face is put on at 90 degrees, when the card is edge-on and the change cannot be seen.
  // Going on from 270 instead of 90 brings the new face round to 360 the right way, not mirrored.
  runAction(card,
            act::sequence({act::delay(delay), act::turn_y(kFlipHalf, 0, 90),
                           act::call_n([this](plat::Node* n) { sprite_func_card_display(n); }),
                           act::turn_y(kFlipHalf, 270, 360)}),
            scaled);
  return delay + kFlipTime;
}

// Moves the picture and its shadow apart along the diagonal: the picture by +offset on both axes,
// the shadow by -offset. These are relative moves of child nodes, so a lift must be followed by a
// drop with the opposite offset, or the children stay displaced after the card itself has arrived.
float CNodeCard::makeAni_CardShadow(plat::Node* card, float delay, float duration, float offset, bool scaled,
                                    float factor, bool withEase) {
  if (!card) return 0;
  plat::Node* shadow = card->child_by_tag(kTagShadow);
  plat::Node* picture = card->child_by_tag(kTagPicture);
  // Builds a new action per call, as the shadow and the picture each need one with its own
  // direction.
  const auto move = [&](float d) {
    plat::ActionPtr m = act::move_by(duration, Point{d, d});
    return withEase ? inOut4(std::move(m)) : m;
  };
  if (shadow) m_pDraw->makeActionSpeed(shadow, act::sequence({act::delay(delay), move(-offset)}), scaled, factor);
  if (picture) m_pDraw->makeActionSpeed(picture, act::sequence({act::delay(delay), move(offset)}), scaled, factor);
  return delay + duration;
}

// Pairs the lift with its drop, so both children end where they began. With lift 0.4, hold 0.3 and
// drop 0.2 the drop starts at delay + 0.7 and the result is delay + 0.9. The unnamed flag has no
// effect; both halves are scaled.
float CNodeCard::sprite_ani_card_shadow(plat::Node* card, float delay, float lift, float hold, float drop,
                                        float offset, bool, float factor) {
  makeAni_CardShadow(card, delay, lift, offset, true, factor, true);
  return makeAni_CardShadow(card, delay + lift + hold, drop, -offset, true, factor, true);
}

// ---- the opening scatter -------------------------------------------------------

void CNodeCard::setOnEndReadyCard(std::function<void()> onEndReadyCard) {
  m_fnOnEndReadyCard = std::move(onEndReadyCard);
}

float CNodeCard::setReadyCard_Ani() {
  const auto scatter = [this] { setReadyCard_RandomPosition(); };
  run_action(act::sequence({act::call(scatter), act::delay(kScatterPause), act::call(scatter),
                            act::delay(kScatterPause), act::call(scatter), act::delay(kScatterPause),
                            act::call([this] { setReadyCard_FinishMove(); }), act::delay(kScatterPause),
                            act::call([this] {
                              if (m_fnOnEndReadyCard) m_fnOnEndReadyCard();
                            })}));
  return 4 * kScatterPause;
}

float CNodeCard::setReadyCard_RandomPosition() {
  const int64_t now = os::calendar_seconds();
  for (int k = 0; k < kCardPictures; ++k) {
    Random random;
    // Each card has its own generator. Within one scatter the seeds rise by 3 per card, 2 from k
    // and 1 from the counter. The counter carries on between scatters, so card k gets another seed
    // even when two scatters fall in the same second.
    random.setSeed(now + 2 * k + m_nScatterCounter);
    // Counted before the test for a missing sprite, so the other cards' seeds do not depend on
    // which sprites exist.
    ++m_nScatterCounter;
    const int32_t a = random.next(), b = random.next(), d = random.next();
    plat::Sprite* card = getSpriteCardMainByTag(k);
    if (!card) continue;
    // With b = 500 and d = 500 the spot is x 150 + 20 = 170, y 450 + 200 = 650; a = 500 would turn
    // the card to 140 degrees.
    const Point spot{static_cast<float>(kScatterX + b % kScatterW), static_cast<float>(kScatterY + d % kScatterH)};
    card->run_action(act::spawn({act::move_to(kScatterMove, spot), act::rotate_to(kScatterMove, static_cast<float>(a % 360))}));
  }
  playEffect(kEffCardMove, 0, false);
  return kScatterMove;
}

// Brings the cards back to their pile places by tag and turns them upright, undoing the scatter's
// random angles before the deal.
float CNodeCard::setReadyCard_FinishMove() {
  for (int k = 0; k < kCardPictures; ++k) {
    plat::Sprite* card = getSpriteCardMainByTag(k);
    if (!card) continue;
    card->run_action(act::spawn({act::move_to(kGatherMove, getPilePosition(k)), act::rotate_to(kGatherMove, 0)}));
  }
  playEffect(kEffCardMove, 0, false);
  return kGatherMove;
}

// ---- the deal ------------------------------------------------------------------

float CNodeCard::actionMoveCardBackToBadakAtDeal(float delay, int tag, int slot, int position) {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  if (!card) return 0;
  const Point target = getBadakPosition(slot, position);
  // The flip starts 0.05 s after the move and ends at delay + 0.45, well after the card has
  // arrived at delay + 0.2, so its end is the length returned.
  const float flipEnd = sprite_ani_delay_and_rotate_card(card, delay + 0.05f, 0, true);
  runAction(card,
            act::sequence({act::delay(delay), act::call_n([this](plat::Node* n) { sprite_func_card_zorder_up(n); }),
                           act::spawn({act::move_to(0.2f, target),
                                       act::sequence({act::scale_to(0.1f, 0.8f), act::scale_to(0.1f, kFloorScale)})})}),
            true);
  sprite_ani_card_shadow(card, delay, 0.1f, 0, 0.1f, kLiftOffset, false, m_fSpeed);
  playEffect(kEffCardMove, delay, true);
  return flipEnd;
}

float CNodeCard::actionMoveCardBackToPlayer(float delay, int seat, int tag, int column) {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  if (!card) return 0;
  const Point target = getOwnPosition(seat, column);
  // A computer seat's card stays face down and is done when its 0.3 s move ends; the human's card
  // also turns over, which takes until delay + 0.4.
  float end = delay + 0.3f;
  if (seat == 0) end = sprite_ani_delay_and_rotate_card(card, delay, 0, true);
  runAction(card,
            act::sequence({act::delay(delay), act::call_n([this](plat::Node* n) { sprite_func_card_zorder_up(n); }),
                           act::spawn({act::move_to(0.3f, target), act::sequence({act::scale_to(0.1f, 0.8f),
                                                                                  act::scale_to(0.2f, getOwnScale(seat))})})}),
            true);
  // Lift 0.1 and drop 0.2 follow the two scale steps, so the shadow closes just as the card
  // reaches the hand.
  sprite_ani_card_shadow(card, delay, 0.1f, 0, 0.2f, kLiftOffset, false, m_fSpeed);
  playEffect(kEffCardMove, delay, true);
  return end;
}

// ---- plays and draws -------------------------------------------------------------

Point CNodeCard::getHoverPoint(Point from, Point target, int order) {
  const int x = static_cast<int>(from.x), y = static_cast<int>(from.y);
  const int tx = static_cast<int>(target.x), ty = static_cast<int>(target.y);
  // The hover point lies four fifths of the way to the target on each axis, cut to whole units.
  // From (270, 74) to (68, 686) the steps are 161 and 489, which gives (109, 563).
  const int dx = static_cast<int>(0.8 * std::abs(x - tx)), dy = static_cast<int>(0.8 * std::abs(y - ty));
  Point hover{static_cast<float>(tx >= x ? x + dx : x - dx), static_cast<float>(ty >= y ? y + dy : y - dy)};
  if (order > 0) {
    // The cards of a bomb hover side by side, to the right of the first;
    // towards a slot near the right edge they line up to its left instead,
    // so that the third card stays on the screen.
    const float third_right = hover.x + 2 * kBombHoverStep + kHoverHalfWidth;
    const float side = third_right > plat::kDesignWidth ? -1.f : 1.f;
    hover.x += side * kBombHoverStep * static_cast<float>(order);
  }
  return hover;
}

// A card rises to `hover` growing to 1.2, holds there, and lands on the floor
// place `target` at the floor scale, lifted off its shadow meanwhile; its
// landing flash follows: every play and every draw onto the floor ends so.
float CNodeCard::hoverAndLand(plat::Node* card, float delay, Point hover, float hold, Point target, int position,
                              bool big) {
  // With delay 0 and hold 0.3 the card rises until 0.4, waits until 0.7 and lands at 0.9. Raising
  // it at the start keeps it above the cards it passes over.
  runAction(card,
            act::sequence({act::delay(delay), act::call_n([this](plat::Node* n) { sprite_func_card_zorder_up(n); }),
                           act::spawn({inOut4(act::move_to(0.4f, hover)), inOut4(act::scale_to(0.4f, 1.2f))}),
                           act::delay(hold),
                           act::spawn({inOut4(act::move_to(0.2f, target)), inOut4(act::scale_to(0.2f, kFloorScale))})}),
            true);
  // Uses the same 0.4, hold and 0.2 as the motion above; change them together, or the shadow
  // closes before or after the landing.
  sprite_ani_card_shadow(card, delay, 0.4f, hold, 0.2f, kLiftOffset, false, m_fSpeed);
  // The moment of landing. The effects below are scheduled for it and callers chain the next step
  // from it.
  const float length = delay + 0.4f + hold + 0.2f;
  // A card landing on an empty slot puffs; on other cards it flashes.
  if (position == 0)
    effAni_Hit_Empty(target.x, target.y, length);
  else if (big)
    effAni_Hit_Big(target.x, target.y, length);
  else
    effAni_Hit(target.x, target.y, length);
  playEffect(kEffCardMove, delay, true);
  return length;
}

// Plays a hand card onto a floor slot. The path starts from where the card is now, so a move still
// running when this is called shifts the hover point.
float CNodeCard::actionMoveCardPlayerToBadak(float delay, int seat, int tag, int slot, int position, int order,
                                             bool big) {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  if (!card) return 0;
  set_sprite_card_init(tag);
  const Point target = getBadakPosition(slot, position);
  const Point hover = getHoverPoint(card->position(), target, order);
  // A computer seat's card turns over while it hovers, and hovers longer.
  const float hold = seat == 0 ? 0.3f : 0.5f;
  // The flip runs from 0.4 to 0.8 s after the delay. With the 0.5 s hold the descent starts at 0.9
  // s, so the face shows before the card comes down.
  if (seat != 0) sprite_ani_delay_and_rotate_card(card, delay + 0.4f, 0, true);
  return hoverAndLand(card, delay, hover, hold, target, position, big);
}

float CNodeCard::actionMoveCardBackToBadak(float delay, int tag, int slot, int position, bool big) {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  if (!card) return 0;
  // The card rises 140 above the pile, turns over there, and lands.
  const Point from = wholePoint(card->position());
  // The flip starts when the rise ends and is over at delay + 0.8. The 0.6 s hold leaves the face
  // in view for another 0.2 s, and the card lands at delay + 1.2.
  sprite_ani_delay_and_rotate_card(card, delay + 0.4f, 0, true);
  return hoverAndLand(card, delay, Point{from.x, from.y + 140}, 0.6f, getBadakPosition(slot, position), position, big);
}

// The growth ends at 0.3 s, a computer card's flip at 0.4 s and the move at 0.5 s, so the move's
// end covers them all and is returned.
float CNodeCard::actionMoveCardPlayerToFront(plat::Node* card, float delay, int seat) {
  if (!card) return 0;
  if (seat != 0) sprite_ani_delay_and_rotate_card(card, delay, 0, true);
  sprite_ani_delay_and_scale(card, delay, 0.3f, 1.0f, true);
  return sprite_ani_delay_and_move(card, delay, 0.5f, getFrontPosition(seat), true, true, EASE_IN_OUT);
}

float CNodeCard::actionMoveCardPlayerByBomb(float delay, int seat, int tag) {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  if (!card) return 0;
  const float end = actionMoveCardPlayerToFront(card, delay, seat);
  // Plain: the dummy leaves the table half a real second after its delay.
  card->run_action(act::sequence({act::delay(delay + 0.5f), act::remove_self()}));
  playEffect(kEffCardHide, delay + 0.8f, true);
  // This lift has no matching drop because the dummy is removed before it could come down.
  makeAni_CardShadow(card, delay, 0.3f, kLiftOffset, true, m_fSpeed, true);
  // The move ends at delay + 0.5, so the result is delay + 0.8, when the hide sound starts.
  return std::max(end, delay + 0.8f);
}

// Shows the card in front of its seat first and sends it to the captured pile 1 s after the delay.
// It reaches the front at 0.5 s, so it rests there half a second; the whole takes delay + 1.35.
// The lift and the later drop use opposite offsets and cancel out.
float CNodeCard::actionMoveCardToPlayerGetOwn(float delay, int seat, int tag, int index) {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  if (!card) return 0;
  actionMoveCardPlayerToFront(card, delay, seat);
  const float end = actionMoveCardToPlayerGet(delay + 1.0f, seat, tag, CARD_PI, index, false);
  makeAni_CardShadow(card, delay, 0.3f, kLiftOffset, true, m_fSpeed, true);
  makeAni_CardShadow(card, delay + 1.0f, 0.3f, -kLiftOffset, true, m_fSpeed, false);
  return end;
}

float CNodeCard::actionMoveCardToPlayerGet(float delay, int seat, int tag, int cardClass, int index, bool stolen) {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  if (!card) return 0;
  // Read before the motions are scheduled: a stolen card's blank effect must appear where the card
  // was taken from, not where it ends up.
  const Point before = card->position();
  sprite_ani_delay_and_scale(card, delay, 0.3f, getGainScale(seat), true);
  sprite_ani_delay_and_move(card, delay, 0.3f, getGainPosition(seat, cardClass, index), true, true, EASE_LINEAR);
  // Waits 0.05 s past the end of the move, so onSpriteAniGet finds the card already in its
  // captured place.
  runAction(card, act::sequence({act::delay(delay + 0.35f), act::call_n([this](plat::Node* n) { onSpriteAniGet(n); })}),
            true);
  playEffect(kEffCardMove, delay, true);
  if (stolen) effAni_CardBlank(delay, before);
  return delay + 0.35f;
}

// ---- re-sorting and merging ------------------------------------------------------

float CNodeCard::set_sprite_player_arrange(float delay, int seat, int tag, int column) {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  if (!card) return 0;
  // The compact row exists for the human hand alone. The motion changes position and not scale, so
  // the card keeps the size setViewOwnCard gave it.
  const Point target = seat == 0 && m_bCompactHand ? getCompactOwnPosition(column) : getOwnPosition(seat, column);
  return sprite_ani_delay_and_move(card, delay, 0.2f, target, true, true, static_cast<int>(m_fSpeed));
}

float CNodeCard::set_sprite_badak_arrange(float delay, float duration, int tag, int slot, int position) {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  if (!card) return 0;
  // This z order applies at once, while the raise passed below waits for the delay.
  card->set_local_z_order(takeZ());
  return sprite_ani_delay_and_move(card, delay, duration, getBadakPosition(slot, position), true, true,
                                   static_cast<int>(m_fSpeed));
}

void CNodeCard::set_sprite_badak_arrange_result(int tag, int slot, int position) {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  if (!card) return;
  // The scale is put right immediately and the slide runs unscaled, so settling takes 0.1 s
  // whatever the game speed.
  card->set_scale(kFloorScale);
  sprite_ani_delay_and_move(card, 0, 0.1f, getBadakPosition(slot, position), true, false, EASE_LINEAR);
}

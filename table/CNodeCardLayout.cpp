// The card view's places on the table and the operations that lay cards out
// at once: reset, restore, hand compaction, floor-slot spreading.
#include <algorithm>

#include "platform/engine/Actions.h"
#include "platform/engine/DesignSize.h"
#include "rules/CGameManager.h"
#include "shell/CDraw.h"
#include "table/CNodeCard.h"
#include "table/HandColumns.h"
#include "table/TableCells.h"

using plat::Point;
namespace act = plat::act;

namespace {

// A seat outside 0 to 2 is pulled to the nearest one, so the per-seat tables below are not read
// past their ends: -1 gives seat 0 and 5 gives seat 2.
int clampSeat(int seat) { return std::clamp(seat, 0, 2); }

// Hands: first column, row height, column step, card scale.
struct HandRow {
  // Column n of a hand stands at x0 + n * dx; seat 1's column 3 is at 296 + 3 * 36 = 404.
  float x0, y, dx, scale;
};
constexpr HandRow kHands[3] = {{handColumnMiddle(0), kHandCardY, kHandColumnWidth, 0.78f}, {296, 946, 36, 0.36f}, {26, 946, 36, 0.36f}};
constexpr float kCompactX0 = 27, kCompactY = 74, kCompactDx = 54;

// Captured piles: origin of each class, cards per row, steps, card scale.
struct GainPiles {
  // Both arrays are indexed by card class. Rows after the first run downwards, since y grows
  // upwards here and dy is subtracted.
  Point origin[4];
  int perRow[4];
  float dx, piDx, dy, scale;
};
constexpr GainPiles kGains[3] = {
    {{{32, 246}, {132, 246}, {264, 246}, {396, 246}}, {3, 5, 5, 10}, 16, 12, 84, 0.58f},
    {{{296, 834}, {358, 834}, {426, 834}, {492, 834}}, {3, 4, 4, 5}, 6, 6, 12, 0.44f},
    {{{24, 834}, {86, 834}, {154, 834}, {220, 834}}, {3, 4, 4, 5}, 6, 6, 12, 0.44f},
};

// The places leave the middle around x 270 free, where the pile stands. Positions above 0 are
// offset from these points, so an entry is the centre of a slot's first card.
constexpr Point kSlotBase[CGameCard::kSlots] = {{68, 686},  {182, 686}, {68, 418},  {182, 418},
                                                {358, 686}, {472, 686}, {358, 418}, {472, 418},
                                                {182, 552}, {358, 552}, {68, 552},  {472, 552}};
constexpr float kSlotStep = 8, kSlotSpreadStep = 22;

// Alert marks: x for hongdan, cheongdan, chodan, godori, then y.
constexpr float kAlertX[3][4] = {{250, 282, 314, 138}, {412, 434, 456, 360}, {140, 162, 184, 88}};
constexpr float kAlertY[3] = {280, 860, 860};

constexpr Point kPileBase{270, 546};
// Open computer hands are drawn smaller than the hidden ones, each card whole
// between the screen's top edge and the label of its seat's panel.
constexpr float kOpenHandScale = 0.25f;
// Half the scaled card height plus half a unit below the top edge, so a card centred here is not
// cut off.
constexpr float kOpenHandY = plat::kDesignHeight - cells::kCardH * kOpenHandScale / 2 - 0.5f;
constexpr float kPileStep = 2;

float whole(float v) { return static_cast<float>(static_cast<int>(v)); }

}  // namespace

Point CNodeCard::getOwnPosition(int seat, int column) {
  const HandRow& row = kHands[clampSeat(seat)];
  return {row.x0 + static_cast<float>(column) * row.dx, row.y};
}

Point CNodeCard::getCompactOwnPosition(int column) {
  return {kCompactX0 + kCompactDx * static_cast<float>(column), kCompactY};
}

float CNodeCard::getOwnScale(int seat) { return kHands[clampSeat(seat)].scale; }

float CNodeCard::getGainScale(int seat) { return kGains[clampSeat(seat)].scale; }

// Fills rows from the left and starts a new row below when one is full. For seat 1, class 1, index
// 6, with 4 per row, that is row 1, column 2: x 358 + 2 * 6 = 370, y 834 - 12 = 822. Index -1 also
// works: integer division gives row 0 and column -1, one step left of the origin, which the badge
// of an empty pile relies on.
Point CNodeCard::getGainPosition(int seat, int cardClass, int index) {
  const GainPiles& piles = kGains[clampSeat(seat)];
  const int c = std::clamp(cardClass, 0, 3);
  const int perRow = piles.perRow[c];
  const int row = index / perRow, column = index % perRow;
  const float dx = c == CARD_PI ? piles.piDx : piles.dx;
  return {piles.origin[c].x + static_cast<float>(column) * dx, piles.origin[c].y - static_cast<float>(row) * piles.dy};
}

// Each further card lies 8 right of and 8 below the one before, so slot 0, position 2 is at (84,
// 670). The slot is clamped but the position is not.
Point CNodeCard::getBadakPosition(int slot, int position) {
  const Point base = kSlotBase[std::clamp(slot, 0, CGameCard::kSlots - 1)];
  const float step = kSlotStep * static_cast<float>(position);
  return {base.x + step, base.y - step};
}

// The badge follows the last captured card, so it moves as the pile grows. With count 0 it uses
// index -1: for seat 1, class 0 the last place is (290, 834) and the badge sits at (298, 814).
Point CNodeCard::getCardNumPostion(int seat, int cardClass, int count) {
  const Point last = getGainPosition(seat, cardClass, count - 1);
  if (clampSeat(seat) == 0) return {whole(last.x + 16), whole(last.y - 30)};
  return {whole(last.x + 8), whole(last.y - 20)};
}

// The height comes from the card's tag, not from its turn in the deal: tag 10 lies at y 546 + 20 =
// 566.
Point CNodeCard::getPilePosition(int tag) { return {kPileBase.x, kPileBase.y + kPileStep * static_cast<float>(tag)}; }

// Unlike the other lookups this one does not clamp: whatever is not seat 0 gets the upper place.
Point CNodeCard::getFrontPosition(int seat) { return seat == 0 ? Point{270, 354} : Point{270, 728}; }

Point CNodeCard::getAlertPosition(int seat, int set) {
  const int s = clampSeat(seat);
  return {kAlertX[s][std::clamp(set, 0, 3)], kAlertY[s]};
}

// The counters and flags are reset before the nodes are rebuilt. setPileCount has to follow
// Reset_SpriteCard, which empties the container and then calls makePileCount.
void CNodeCard::initCard() {
  m_nZCounter = kZCounterStart;
  m_bCompactHand = false;
  m_nNextDummyTag = kTagFirstBombDummy;
  Reset_SpriteCard();
  removeAlertMark(-1);
  clear_hint_mark();
  // The pile's count shows from the deal's first card on.
  setPileCount(0);
}

// Empties the container and builds its nodes anew, so a card pointer looked up before this call no
// longer belongs to the table; look it up again by tag.
void CNodeCard::Reset_SpriteCard() {
  m_pCardContainer->remove_all_children(true);
  m_pCardContainer->set_visible(true);
  // The tag doubles as the picture number. Each card starts in the pile with the back cell, and
  // the deal or loadCard moves it from there.
  for (int tag = 0; tag < kCardPictures; ++tag) makeCardNode(tag, tag, getPilePosition(tag), cells::kCardBack, kFloorScale);
  plat::TexturePtr badges = m_pDraw->GetTexture(kFolderGame, cells::kBadgeSheet);
  for (int seat = 0; seat < 3; ++seat) {
    for (int cardClass = 0; cardClass < 4; ++cardClass) {
      // Four tags per seat keep the twelve badges apart: seat 2, class 1 gets kTagBadgeBase + 9.
      plat::Sprite* badge = m_pDraw->createSpriteWithTexture(m_pCardContainer, badges, cells::kCountBadge,
                                                             ALIGN_CENTER_MIDDLE, kTagBadgeBase + 4 * seat + cardClass,
                                                             -999, false, 1.f);
      badge->set_position(getCardNumPostion(seat, cardClass, 0));
      badge->set_opacity(200);
      if (plat::Label* label = m_pDraw->DrawText(badge, "0", 12, 12, kFontFile, 20, RvColor4B{0, 0, 0, 255},
                                                 ALIGN_CENTER_MIDDLE)) {
        label->set_tag(kTagBadgeLabel);
      }
    }
  }
  makePileCount();
}

// Rebuilds the table from the rules state without motion. initCard first puts all the pictures
// into the pile; the floor, hand and captured walks then move out the cards they find, and what
// they do not name stays in the pile.
void CNodeCard::loadCard() {
  initCard();
  for (int slot = 0; slot < CGameCard::kSlots; ++slot) {
    for (int position = 0; position < CGameCard::kSlotPositions; ++position) {
      plat::Sprite* card = getSpriteCardMainByTag(m_pTable->get_tag_on_badak(slot, position));
      if (!card) continue;
      sprite_func_card_display(card);
      card->set_position(getBadakPosition(slot, position));
      card->set_local_z_order(takeZ());
    }
  }
  for (int seat = 0; seat < 3; ++seat) {
    CGamePlayer* player = m_pGame->get_player(seat);
    for (int column = CGamePlayer::kOwnCards - 1; column >= 0; --column) {
      const int tag = player->getOwnValue(column, OWN_TAG);
      // Negative tags and those from kTagPlayedOut on stand for no card in the hand, so the column
      // stays empty and the other cards keep their places.
      if (tag < 0 || tag >= kTagPlayedOut) continue;
      // The rules core gave the bomb dummy cards of a restored hand fresh
      // tags in this same walk order; each gets its node here.
      if (tag >= kTagFirstBombDummy) make_card_bomb(seat, column, tag);
      plat::Sprite* card = getSpriteCardMainByTag(tag);
      if (!card) continue;
      if ((seat == 0 || m_bOpenHands) && tag < kCardPictures) sprite_func_card_display(card);
      const Point at = getOwnPosition(seat, column);
      // An open computer hand keeps its column x and changes height and scale alone, 0.25 instead
      // of 0.36.
      const bool open = seat != 0 && m_bOpenHands;
      card->set_position(at.x, open ? kOpenHandY : at.y);
      card->set_local_z_order(takeZ() + kZRaised);
      card->set_scale(open ? kOpenHandScale : getOwnScale(seat));
    }
    for (int cardClass = 0; cardClass < 4; ++cardClass) {
      const int capacity = CGamePlayer::gain_capacity(cardClass);
      for (int index = 0; index < capacity; ++index) {
        // A place without a sprite is skipped but its index still counts, so later cards do not
        // close the gap.
        plat::Sprite* card = getSpriteCardMainByTag(player->getGainValue(cardClass, index, 0));
        if (!card) continue;
        card->set_local_z_order(takeZ() + kZCaptured);
        sprite_func_card_display(card);
        card->set_position(getGainPosition(seat, cardClass, index));
        card->set_scale(getGainScale(seat));
      }
      updateCardNum(seat, cardClass, player->get_last_tag(cardClass));
    }
  }
  for (int set = 0; set < CGameCard::kJokbo; ++set) {
    const S_JOKBO_INFO& tracker = m_pTable->jokbo[set];
    // A set in state 1 is marked at exactly two cards. States 2 and -1 need more than one card and
    // also show a result at once, with success passed as true for state 2.
    if (tracker.state == 1 && tracker.count == 2) {
      makeAlertMark(tracker.owner, set, true);
    } else if ((tracker.state == 2 || tracker.state == -1) && tracker.count > 1) {
      makeAlertMark(tracker.owner, set, true);
      resultAlertMark(tracker.state == 2, true, set);
    }
  }
  // The cursor is one less than the number passed, so a cursor of -1 matches the 0 that initCard
  // sets.
  setPileCount(m_pTable->card_cursor + 1);
}

// Moves the human hand between its normal and compact rows. set_sprite_player_arrange chooses its
// row by m_bCompactHand, which goes up at once on compacting but comes down after kTime on the way
// back.
void CNodeCard::setViewOwnCard(bool compact) {
  constexpr float kTime = 0.1f;
  CGamePlayer* human = m_pGame->get_player(0);
  for (int column = 0; column < CGamePlayer::kOwnCards; ++column) {
    const int tag = human->getOwnValue(column, OWN_TAG);
    if (tag < 0 || tag >= kTagPlayedOut) continue;
    plat::Sprite* card = getSpriteCardMainByTag(tag);
    if (!card) continue;
    // An earlier move still running would pull the card towards its old target against the new
    // one.
    card->stop_all_actions();
    plat::Sprite* picture = getSpriteCardImageByTag(tag);
    plat::Node* mark = picture ? picture->child_by_tag(kTagHandMark) : nullptr;
    if (mark) {
      if (compact)
        mark->pause();
      else
        mark->resume();
    }
    const Point target = compact ? getCompactOwnPosition(column) : getOwnPosition(0, column);
    const float scale = compact ? kCompactScale : getOwnScale(0);
    card->run_action(act::spawn({act::move_to(kTime, target), act::scale_to(kTime, scale)}));
  }
  if (compact) {
    m_bCompactHand = true;
  } else {
    m_pDraw->delay_and_callfunc(this, kTime, [this] { m_bCompactHand = false; });
  }
}

// Widens or narrows the fan of one slot at once, without motion. The first card stays put, so
// slots with fewer than two cards are unaffected. In slot 0 the third card goes from (84, 670) to
// (112, 642) when spread.
void CNodeCard::setViewBadakCard(bool spread, int slot) {
  if (slot < 0 || slot >= CGameCard::kSlots) return;
  const Point base = getBadakPosition(slot, 0);
  const float step = spread ? kSlotSpreadStep : kSlotStep;
  const int count = m_pTable->get_count_badak_pos_card(slot);
  for (int k = 1; k < count; ++k) {
    plat::Sprite* card = getSpriteCardMainByTag(m_pTable->get_tag_on_badak(slot, k));
    if (card) card->set_position(base.x + step * static_cast<float>(k), base.y - step * static_cast<float>(k));
  }
}

// The unnamed first argument has no effect: the card jumps to its place among the captured cards
// of class CARD_PI.
void CNodeCard::set_arrange_pi(float, int seat, int tag, int index) {
  if (plat::Sprite* card = getSpriteCardMainByTag(tag)) card->set_position(getGainPosition(seat, CARD_PI, index));
}

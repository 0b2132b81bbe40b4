// The card view's words beside the cards: who took pi from whom, who swept,
// how many cards the pile holds, and the hint's mark on a hand card.
#include <string>

#include "frontend/UiText.h"
#include "platform/engine/Actions.h"
#include "rules/CGameManager.h"
#include "shell/CDraw.h"
#include "table/CNodeCard.h"
#include "table/TableCells.h"
#include "table/TextPlate.h"

using plat::Point;
namespace act = plat::act;

namespace {

constexpr text_plate::Look kCaptionLook{20, plat::Color{255, 255, 255, 255}, plat::Color{0, 0, 0, 190}};
constexpr text_plate::Look kPileLook{16, plat::Color{255, 255, 255, 255}, plat::Color{0, 0, 0, 170}};
constexpr text_plate::Look kHintLook{22, plat::Color{40, 24, 0, 255}, plat::Color{255, 214, 0, 255}};
constexpr plat::Color kHintFrame{255, 214, 0, 255};

// Under the sweep banner, between the floor's lower slots.
constexpr Point kSweepCaption{270, 420};
// The pile's lower right corner.
constexpr Point kPileCount{300, 512};
constexpr float kHintFrameWidth = 5;

std::string seat_name(int seat) { return seat == 0 ? std::string(GetUiText(78)) : UiTextWithInts(77, {seat}); }

}  // namespace

Point CNodeCard::getPiCaptionPosition(int seat) {
  switch (seat) {
    // Just under the seat's panel, below its pi pile.
    case 1: return {470, 765};
    case 2: return {200, 765};
    // Between the player's pi pile and the hand.
    default: return {450, 184};
  }
}

void CNodeCard::showCaption(const std::string& text, Point centre, float delay) {
  plat::Node* plate = text_plate::make(this, text, centre, kCaptionLook, kZEffect + kZEffectGroup);
  if (!plate) return;
  plate->set_visible(false);
  // The wait for the cards is scaled like their motion; the caption's own
  // time is the table's.
  m_pDraw->delay_and_callfuncN(
      plate, delay,
      [](plat::Node* n) {
        n->set_visible(true);
        n->run_action(act::sequence({act::delay(kCaptionSeconds), act::remove_self()}));
      },
      true, m_fSpeed);
}

void CNodeCard::caption_pi_taken(int32_t from, int32_t to, int32_t cards, float delay) {
  if (cards <= 0 || from < 0 || from > 2) return;
  showCaption("피 " + std::to_string(cards) + "장 ▶ " + seat_name(to), getPiCaptionPosition(from), delay);
}

void CNodeCard::caption_swept(int32_t seat, float delay) {
  if (seat < 0 || seat > 2) return;
  showCaption(seat_name(seat) + " 싹쓸이", kSweepCaption, delay);
}

void CNodeCard::makePileCount() {
  text_plate::make(m_pCardContainer, "", kPileCount, kPileLook, kZPileCount, kTagPileCount)->set_visible(false);
}

void CNodeCard::setPileCount(int cards) {
  plat::Node* badge = m_pCardContainer ? m_pCardContainer->child_by_tag(kTagPileCount) : nullptr;
  if (!badge) return;
  badge->set_visible(cards > 0);
  if (cards > 0) text_plate::set_text(badge, std::to_string(cards) + "장");
}

void CNodeCard::show_pile_count(int32_t cards, float delay) {
  if (delay <= 0) {
    setPileCount(cards);
    return;
  }
  m_pDraw->delay_and_callfunc(this, delay, [this, cards] { setPileCount(cards); }, true, m_fSpeed);
}

void CNodeCard::mark_hint_card(int32_t tag) {
  clear_hint_mark();
  const CGamePlayer* human = m_pGame->get_player(0);
  int column = -1;
  for (int c = 0; human && c < CGamePlayer::kOwnCards; ++c) {
    if (human->getOwnValue(c, OWN_TAG) == tag) column = c;
  }
  if (column < 0) return;
  // Where the card rests in the full-size hand the player touches.
  plat::NodePtr mark = plat::Node::create();
  mark->set_position(getOwnPosition(0, column));
  mark->set_scale(getOwnScale(0));
  const float w = cells::kCardW, h = cells::kCardH, t = kHintFrameWidth;
  const RvColor4F frame{kHintFrame.r / 255.f, kHintFrame.g / 255.f, kHintFrame.b / 255.f, 1};
  plat::Node* m = mark.get();
  m_pDraw->make_blind(m, -w / 2 - t, -h / 2 - t, w + 2 * t, t, frame);
  m_pDraw->make_blind(m, -w / 2 - t, h / 2, w + 2 * t, t, frame);
  m_pDraw->make_blind(m, -w / 2 - t, -h / 2, t, h, frame);
  m_pDraw->make_blind(m, w / 2, -h / 2, t, h, frame);
  text_plate::make(m, "훈수", Point{0, -h / 2 + 22}, kHintLook, 1);
  add_child(mark, kZEffect, kTagHintMark);
}

void CNodeCard::clear_hint_mark() {
  if (plat::Node* mark = child_by_tag(kTagHintMark)) mark->remove_from_parent();
}

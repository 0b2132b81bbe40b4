// The card view's nodes: card nodes with their shadow and picture, the faces,
// the count badges, the marks on the human's hand cards and the alert marks.
#include "table/CNodeCard.h"

#include <string>

#include "flow/TableHand.h"
#include "platform/engine/Actions.h"
#include "flow/ProfileSteps.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "table/CCardSprite.h"
#include "table/TableCells.h"

using plat::Point;
using plat::Rect;
namespace act = plat::act;

std::shared_ptr<CNodeCard> CNodeCard::create() { return create(*table_hand()); }

// The container is the parent of the card nodes, and the tag lookups search it; it must exist
// before makeCardNode is called.
std::shared_ptr<CNodeCard> CNodeCard::create(CGameManager& hand) {
  auto view = std::make_shared<CNodeCard>(hand);
  plat::Sprite* container = view->m_pDraw->makeDefaultSprite(view.get(), 0, 0, false, kTagContainer, 1);
  view->m_pCardContainer = container;
  return view;
}

CNodeCard::CNodeCard() : CNodeCard(*table_hand()) {}

// The view keeps plain pointers to the hand and to the table inside it, so the hand must outlive
// the view.
CNodeCard::CNodeCard(CGameManager& hand)
    : m_pDraw(CDraw::GetInstance()),
      m_pGame(&hand),
      m_pTable(&hand.m_table) {
  m_pCardSheet = m_pDraw->GetTexture(kFolderGame, AppManagerUi::kCardSheet);
  m_fSpeed = getGameSpeed(*AppManager::GetInstance());
}

CNodeCard::~CNodeCard() = default;

// Each call returns a number one higher than the last, so a card raised later gets a higher order
// than one raised earlier with the same base.
int CNodeCard::takeZ() { return m_nZCounter++; }

void CNodeCard::runAction(plat::Node* node, plat::ActionPtr action, bool scaled) {
  m_pDraw->makeActionSpeed(node, std::move(action), scaled, m_fSpeed);
}

// Only an unscaled effect without a delay plays directly; a scaled one takes the delayed path even
// when its delay is 0.
void CNodeCard::playEffect(int id, float delay, bool scaled) {
  if (delay <= 0 && !scaled) {
    AppManagerUi::PlayEff(id);
    return;
  }
  AppManagerUi::PlayEffAfterDelay(delay, id, this, scaled, m_fSpeed);
}

// Dummy tags are tested first, so they never reach the table's picture lookup. Of the rest, bonus
// pictures have their own cells and a negative picture gives the card back.
Rect CNodeCard::faceCellOf(int tag) const {
  if (tag >= kTagFirstBombDummy) return cells::kBombDummyFace;
  const int picture = m_pTable->get_pic_by_tag(tag);
  if (picture >= kFirstBonusPicture) return cells::bonusFace(picture);
  if (picture < 0) return cells::kCardBack;
  return cells::cardFace(picture);
}

// Builds a card as a parent node with a shadow and a picture child, so that moving or scaling the
// parent carries both. The position is the card's centre. The container holds the card after the
// return, so the raw pointer is good only while the card stays there.
plat::Sprite* CNodeCard::makeCardNode(int tag, int z_order, Point position, Rect picture, float scale) {
  auto card = std::make_shared<CCardSprite>();
  card->set_anchor(0.5f, 0.5f);
  card->set_position(position);
  card->set_scale(scale);
  plat::Sprite* shadow =
      m_pDraw->createSpriteWithTexture(card.get(), m_pCardSheet, cells::kCardShadow, ALIGN_CENTER_MIDDLE,
                                       kTagShadow, -999, true, 1.f);
  shadow->set_opacity(kShadowOpacity);
  m_pDraw->createSpriteWithTexture(card.get(), m_pCardSheet, picture, ALIGN_CENTER_MIDDLE, kTagPicture, -999, true,
                                   1.f);
  // Called once the shadow and the picture are both in place.
  card->bindParts(m_pCardSheet);
  plat::Sprite* raw = card.get();
  m_pCardContainer->add_child(card, z_order, tag);
  return raw;
}

// The container also holds the count badges under their own tags, so card tags must stay clear of
// the range from kTagBadgeBase. Negative tags mean no card and give nullptr.
plat::Sprite* CNodeCard::getSpriteCardMainByTag(int tag) const {
  if (!m_pCardContainer || tag < 0) return nullptr;
  return dynamic_cast<plat::Sprite*>(m_pCardContainer->child_by_tag(tag));
}

plat::Sprite* CNodeCard::getSpriteCardImageByTag(int tag) const {
  plat::Sprite* card = getSpriteCardMainByTag(tag);
  return card ? dynamic_cast<plat::Sprite*>(card->child_by_tag(kTagPicture)) : nullptr;
}

// Shows the face that belongs to the node's tag, whatever cell it was created with, which is how a
// card made with its back up is turned over. Only the texture cell changes; marks hanging on the
// picture stay.
void CNodeCard::sprite_func_card_display(plat::Node* card) {
  if (!card) return;
  auto* picture = dynamic_cast<plat::Sprite*>(card->child_by_tag(kTagPicture));
  if (picture) picture->set_texture_rect(faceCellOf(card->tag()));
}

void CNodeCard::sprite_func_card_zorder_up(plat::Node* card) {
  if (card) card->set_local_z_order(takeZ() + kZRaised);
}

void CNodeCard::make_card_bomb(int seat, int column, int tag) {
  const Point at = getOwnPosition(seat, column);
  // Drops the fraction so that the card sits on whole coordinates: 123.7 becomes 123.
  const Point whole{static_cast<float>(static_cast<int>(at.x)), static_cast<float>(static_cast<int>(at.y))};
  makeCardNode(tag, tag + kZRaised, whole, seat == 0 ? cells::kBombDummyFace : cells::kCardBack,
               getOwnScale(seat));
  // Keeps the next free tag above every dummy made here, even when tags arrive out of order.
  if (tag >= m_nNextDummyTag) m_nNextDummyTag = tag + 1;
}


// Refreshes the badge of one seat and one of the four card classes. A negative lastTag or an empty
// pile hides it. Otherwise it shows the class's score, or the number of cards while the score is
// still 0.
void CNodeCard::updateCardNum(int seat, int cardClass, int lastTag) {
  if (!m_pCardContainer || cardClass < 0 || cardClass > 3) return;
  // Badges are numbered four to a seat: seat 1, class 2 is kTagBadgeBase + 6.
  auto* badge = dynamic_cast<plat::Sprite*>(m_pCardContainer->child_by_tag(kTagBadgeBase + 4 * seat + cardClass));
  CGamePlayer* player = m_pGame->get_player(seat);
  if (!badge || !player) return;
  if (lastTag < 0) {
    badge->set_visible(false);
    return;
  }
  const int count = player->_get_count_getcard(cardClass, false, lastTag);
  if (count == 0) {
    badge->set_visible(false);
    return;
  }
  badge->set_visible(true);
  // The score operations write the seat's score block; a copy keeps the seat
  // record as the hand flow left it.
  CGamePlayer scratch = *player;
  const int score = scratch.get_score_by_type(cardClass);
  auto* label = dynamic_cast<plat::Label*>(badge->child_by_tag(kTagBadgeLabel));
  const int shown = score != 0 ? score : player->_get_count_getcard(cardClass, true, lastTag);
  badge->set_texture_rect(score != 0 ? cells::kScoreBadge : cells::kCountBadge);
  if (label) {
    label->set_text(std::to_string(shown));
    label->set_text_color(score != 0 ? plat::Color{0, 0, 0, 255} : plat::Color{255, 255, 255, 255});
  }
  // Placed by the count that also decided whether the pile is empty, not by the number shown,
  // which may be a score.
  badge->set_position(getCardNumPostion(seat, cardClass, count));
  plat::Node* last = getSpriteCardMainByTag(lastTag);
  // Built on the order of the last card, so that the badge rises with the pile it belongs to.
  badge->set_local_z_order((last ? last->local_z_order() : 0) + takeZ());
}

// Files a captured card with the seat whose turn it is when this runs. The card's order is set
// first because updateCardNum derives the badge's order from it.
void CNodeCard::onSpriteAniGet(plat::Node* card) {
  if (!card) return;
  card->set_local_z_order(takeZ() + kZCaptured);
  const int tag = card->tag();
  updateCardNum(m_pGame->m_turnSeat, m_pGame->getGainClass(m_pTable->get_pic_by_tag(tag)), tag);
}

// Undoes the dimming and the marks of the methods below. The marks are children of the picture, so
// removing its children clears them, while the shadow, a child of the card itself, stays.
void CNodeCard::set_sprite_card_init(int tag) {
  plat::Sprite* picture = getSpriteCardImageByTag(tag);
  if (!picture) return;
  picture->set_color(plat::Color{255, 255, 255, 255});
  picture->remove_all_children();
}

void CNodeCard::set_sprite_card_match_nothing(int tag) {
  if (plat::Sprite* picture = getSpriteCardImageByTag(tag)) picture->set_color(plat::Color{150, 150, 150, 255});
}

// Hangs an endlessly moving mark on a card's picture. The loop should end where it began, or the
// mark would drift or jump at each repeat.
void CNodeCard::makeHandMark(plat::Sprite* picture, Rect cell, Point at, plat::ActionPtr loop, float rotation) {
  plat::Sprite* mark = m_pDraw->createSpriteWithTexture(picture, m_pCardSheet, cell, ALIGN_CENTER_MIDDLE,
                                                        kTagHandMark, -999, true, 1.f);
  mark->set_position(at);
  if (rotation != 0) mark->set_rotation(rotation);
  // The marks move in real time, whatever the game speed.
  mark->run_action(act::repeat_forever(std::move(loop)));
  // A compacted hand keeps its marks still.
  if (m_bCompactHand) mark->pause();
}

// Kind 2 puts two still marks on opposite corners; kind 1 and the remaining kinds get a moving
// arrow each in its own cell.
void CNodeCard::set_sprite_card_match(int tag, int kind) {
  plat::Sprite* picture = getSpriteCardImageByTag(tag);
  if (!picture) return;
  if (kind == 2) {
    plat::Sprite* top = m_pDraw->createSpriteWithTexture(picture, m_pCardSheet, cells::kCornerMarkTop,
                                                         ALIGN_LEFT_TOP, -1, -999, true, 0.78f);
    top->set_position(0, 144);
    plat::Sprite* bottom = m_pDraw->createSpriteWithTexture(picture, m_pCardSheet, cells::kCornerMarkBottom,
                                                            ALIGN_RIGHT_BOTTOM, -1, -999, true, 0.78f);
    bottom->set_position(99, -1);
    return;
  }
  const Rect arrow = kind == 1 ? cells::kArrowMark1 : cells::kArrowMark0;
  // The arrow rises 20 and flattens to 0.6 of its height, then returns to y 120 and full height, a
  // cycle of 1.6 s. The two moves cancel out, so repeats do not shift it.
  makeHandMark(picture, arrow, Point{49, 120},
               act::sequence({act::spawn({act::move_by(0.8f, Point{0, 20}), act::scale_to(0.8f, 1.f, 0.6f)}),
                              act::spawn({act::move_by(0.8f, Point{0, -20}), act::scale_to(0.8f, 1.f, 1.f)})}),
               0);
}

// A slot of 0 or more gets the pulsing bomb mark, a negative slot the rocking shake mark.
void CNodeCard::set_sprite_card_mark_bomb(int tag, int slot) {
  plat::Sprite* picture = getSpriteCardImageByTag(tag);
  if (!picture) return;
  if (slot >= 0) {
    makeHandMark(picture, cells::kBombMark, Point{49, 72},
                 act::sequence({act::scale_to(0.8f, 0.8f), act::scale_to(0.8f, 1.f)}), 0);
  } else {
    // Starts at 15 degrees, where the loop also ends, so the first swing to -15 is as wide as the
    // later ones.
    makeHandMark(picture, cells::kShakeMark, Point{49, 72},
                 act::sequence({act::rotate_to(0.8f, -15.f), act::rotate_to(0.8f, 15.f)}), 15.f);
  }
}

// Replaces the mark of the set, so there is at most one per set; a set outside 0 to 3 gives
// nullptr. The broken overlay is made hidden as a child of the mark, ready for resultAlertMark.
plat::Sprite* CNodeCard::makeAlertMark(int seat, int set, bool visible) {
  if (set < 0 || set > 3) return nullptr;
  removeAlertMark(set);
  plat::TexturePtr sheet = effectTexture(cells::kAlertSheet);
  plat::Sprite* mark = m_pDraw->createSpriteWithTexture(this, sheet, cells::alertMark(set), ALIGN_CENTER_MIDDLE,
                                                        kTagAlertBase + set, kZAlert, visible, visible ? 0.4f : 1.f);
  mark->set_position(getAlertPosition(seat, set));
  plat::Sprite* broken = m_pDraw->createSpriteWithTexture(mark, sheet, cells::kAlertBroken, ALIGN_CENTER_MIDDLE,
                                                          kTagAlertBroken, -999, false, 1.f);
  broken->set_position(40, 40);
  return mark;
}

// Settles one set's mark, or all four when set is negative. Success hides the mark; failure keeps
// it and reveals the broken overlay. Sets without a mark are skipped.
void CNodeCard::resultAlertMark(bool success, bool instant, int set) {
  for (int i = 0; i < 4; ++i) {
    if (set >= 0 && i != set) continue;
    plat::Node* mark = child_by_tag(kTagAlertBase + i);
    if (!mark) continue;
    if (success) {
      mark->set_visible(false);
      continue;
    }
    plat::Node* broken = mark->child_by_tag(kTagAlertBroken);
    if (!broken) continue;
    broken->set_visible(true);
    if (instant) continue;
    // The overlay pops from nothing to 1.5 and settles at full size within 0.5 s; the instant path
    // leaves it at the full size it was created with.
    broken->set_scale(0);
    broken->run_action(act::sequence({act::scale_to(0.3f, 1.5f), act::scale_to(0.2f, 1.f)}));
  }
}

// A negative set removes all four marks, otherwise only the matching one: set 2 passes over 0, 1
// and 3. The broken overlay goes with its mark.
void CNodeCard::removeAlertMark(int set) {
  for (int i = 0; i < 4; ++i) {
    const bool hit = set < 0 || (i == 0 ? set <= 0 : set == i);
    if (!hit) continue;
    if (plat::Node* mark = child_by_tag(kTagAlertBase + i)) remove_child(mark, true);
  }
}

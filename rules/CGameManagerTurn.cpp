// Turn resolution: the play of a hand card, the drawn card, floor placement,
// captures, the cards won and the pi taken from the opponents.
#include "rules/CGameManager.h"
#include "rules/ScoreTable.h"

namespace {

bool isSeat(int32_t seat) { return seat >= 0 && seat < kGameSeats; }
bool isSlot(int32_t slot) { return slot >= 0 && slot < CGameCard::kSlots; }

}  // namespace

// Entries fill from the front and a negative entry counts as free, so the order of the calls is
// the order of the cards in the list.
void CGameManager::appendTag(int32_t (&list)[kTurnListSize], int32_t tag) {
  for (int32_t& entry : list) {
    if (entry < 0) {
      entry = tag;
      return;
    }
  }
  // A full list drops the append; the lists are sized for the largest turn.
}

// True when the hand holds three cards of the month and no floor slot matches. Both values are
// those cplayer_set_card_info last stored, so they must be current for the present hand and floor.
// An index outside the hand reads as -1 and fails the first test.
bool CGameManager::isPlayShake(int32_t seat, int32_t index) {
  if (!isSeat(seat)) return false;
  const CGamePlayer& player = m_player[seat];
  if (player.getOwnValue(index, OWN_SAME_MONTH) != 3 || player.getOwnValue(index, OWN_MATCH_SLOT) != -1) {
    return false;
  }
  pop_set_shake(seat, index);
  return true;
}

// Lists the hand's cards of one month as pictures, not tags. An entry without a month returns
// before the old parameters are cleared.
void CGameManager::pop_set_shake(int32_t seat, int32_t index) {
  if (!isSeat(seat)) return;
  const CGamePlayer& player = m_player[seat];
  const int32_t month = CGameCard::getMonthCode(m_table.get_pic_by_tag(player.getOwnValue(index, OWN_TAG)));
  if (month < 0) return;
  // Clearing first leaves -1 behind the last picture, so three cards of a month never show a
  // fourth from an earlier question.
  for (int32_t& param : m_question.param) param = -1;
  int32_t n = 0;
  for (int32_t i = 0; i < CGamePlayer::kOwnCards && n < 4; ++i) {
    const int32_t pic = m_table.get_pic_by_tag(player.own[i].tag);
    if (pic >= 0 && CGameCard::getMonthCode(pic) == month) m_question.param[n++] = pic;
  }
}

// Records in m_turn what is played and where it will lie; the hand is only read here.
// processPlayCard_Back then adds the drawn card, and set_play_result uses both slots to move
// cards, so the three must run in that order.
void CGameManager::processPlayCard(int32_t index) {
  const CGamePlayer& player = turnPlayer();
  const int32_t tag = player.getOwnValue(index, OWN_TAG);
  const int32_t matchSlot = player.getOwnValue(index, OWN_MATCH_SLOT);
  m_turn.played[0] = {tag, index};
  if (!isSlot(matchSlot)) {
    m_turn.played_slot = m_table.get_empty_badak();
    m_turn.played_pos = 0;
    return;
  }
  m_turn.played_slot = matchSlot;
  m_turn.played_pos = m_table.get_empty_badak_array(matchSlot);
  if (player.getOwnValue(index, OWN_KIND) == OWN_KIND_THREE) {
    // Bomb: the other two cards of the month leave the hand with it.
    const int32_t month = CGameCard::getMonthCode(m_table.get_pic_by_tag(tag));
    // Entry 0 is the chosen card, so the search fills entries 1 and 2. With the month at hand
    // indexes 2, 5 and 6 and index 5 played, the list holds 5, 2, 6.
    int32_t n = 1;
    for (int32_t i = 0; i < CGamePlayer::kOwnCards && n < 3; ++i) {
      const int32_t other = player.own[i].tag;
      if (i == index || !isCardTag(other)) continue;
      if (CGameCard::getMonthCode(m_table.get_pic_by_tag(other)) == month) m_turn.played[n++] = {other, i};
    }
    m_turn.bomb_flag = 1;
    m_turn.played_big_hit = 1;
  } else if (m_turn.played_pos >= 3) {
    m_turn.played_big_hit = 1;
  }
}

void CGameManager::processPlayCard_Back(int32_t drawnTag, [[maybe_unused]] bool last) {
  m_turn.drawn_tag = drawnTag;
  const int32_t playedPic = m_table.get_pic_by_tag(m_turn.played[0].tag);
  const int32_t drawnPic = m_table.get_pic_by_tag(drawnTag);
  // A bomb dummy has no picture, so it never pairs with the drawn card. In a pair the drawn card
  // takes the played card's position and the played card moves up one: played position 1 becomes
  // drawn 1 and played 2.
  if (playedPic >= 0 && drawnPic >= 0 && CGameCard::getMonthCode(playedPic) == CGameCard::getMonthCode(drawnPic)) {
    m_turn.drawn_slot = m_turn.played_slot;
    m_turn.drawn_pos = m_turn.played_pos;
    ++m_turn.played_pos;
    return;
  }
  m_turn.drawn_slot = m_table.get_dest_badak(drawnTag, true, m_turn.played_slot);
  if (m_turn.drawn_slot < 0) {
    // No destination (a bomb dummy played while eleven months lie on the
    // floor, the drawn card being the twelfth): it is laid on the played
    // slot, which received no card.
    m_turn.drawn_slot = m_turn.played_slot;
  }
  m_turn.drawn_pos = m_table.get_count_badak_pos_card(m_turn.drawn_slot);
}

// Sorts the turn's cards into the floor, played_get and drawn_get, and adds up the pi owed. Every
// decision rests on the regular cards lying in a slot before this turn's cards are laid there.
int32_t CGameManager::set_play_result(bool last) {
  const int32_t slotA = m_turn.played_slot;
  const int32_t slotB = m_turn.drawn_slot;
  const int32_t seat = m_turnSeat;
  int32_t result = PLAY_RESULT_NONE;

  if (!isSlot(slotA)) {
    // Played slot -1 (a bomb dummy with no empty slot left): the bonus cards
    // drawn this turn have no slot to lie on and go to the seat.
    for (const S_PLAYED_CARD& entry : m_turn.played) {
      if (isCardTag(entry.tag) && m_table.isBonusCard(entry.tag)) appendTag(m_turn.played_get, entry.tag);
    }
  }

  if (isSlot(slotA) && slotA == slotB) {
    const int32_t playedPic = m_table.get_pic_by_tag(m_turn.played[0].tag);
    const int32_t drawnPic = m_table.get_pic_by_tag(m_turn.drawn_tag);
    const bool sameMonth =
        playedPic >= 0 && drawnPic >= 0 && CGameCard::getMonthCode(playedPic) == CGameCard::getMonthCode(drawnPic);
    if (!sameMonth) {
      // The drawn card had no destination and lies on the played slot:
      // nothing is captured and nothing is owed.
      play_result_to_badak(0, slotA, false);
      play_result_to_badak(1, slotA, false);
      return result;
    }
    const int32_t count = m_table.get_count_badak_pos_card_except_bonus(slotA);
    // One floor card plus the played and the drawn card makes three of the month. They stay as a
    // puk, bonus cards included, and the stored owner lets a later turn recognise its own puk.
    if (count == 1) {
      if (!last) {
        play_result_to_badak(0, slotA, true);
        play_result_to_badak(1, slotA, true);
        m_table.puk_owner[slotA] = seat;
        result = PLAY_RESULT_PUK;
      } else {
        // The capture must come before the drawn card is laid, because it sweeps the whole slot
        // and would take that card too.
        play_result_to_get(0, slotA, -1);
        play_result_to_badak(1, slotA, true);
      }
    } else {
      if (!last) {
        m_turn.drawn_big_hit = 1;
        m_turn.pi_owed += kPiPerTakeEvent;
        // The played and drawn cards are two of the month's four, so at most two can lie here and
        // the count is 0 or 2.
        result = count;  // 0 kiss, 2 ddadak
      }
      // Slot -1 takes the drawn card alone; the floor cards go to the played list in the next
      // call.
      play_result_to_get(1, -1, -1);
      play_result_to_get(0, count > 0 ? slotA : -1, -1);
    }
  } else {
    // Different slots are settled independently, so one turn can capture on both and owe pi for
    // each.
    const int32_t slots[2] = {slotA, slotB};
    for (int32_t which = 0; which < 2; ++which) {
      const int32_t slot = slots[which];
      if (!isSlot(slot)) continue;
      const int32_t count = m_table.get_count_badak_pos_card_except_bonus(slot);
      if (count == 0) {
        play_result_to_badak(which, slot, false);
      } else if (count == 1) {
        play_result_to_get(which, slot, -1);
      } else if (count == 2) {
        // With two candidates nothing moves yet; the marker holds the place of the capture until
        // one card is chosen.
        appendTag(which == 0 ? m_turn.played_get : m_turn.drawn_get, kCaptureChoicePending);
      } else {
        // Eating a puk: the pi and the big hit only when not the seat's last card.
        if (!last) {
          m_turn.pi_owed += kPiPerTakeEvent;
          if (m_table.puk_owner[slot] == seat) {
            m_table.puk_owner[slot] = -1;
            result = PLAY_RESULT_OWN_PUK_EATEN;
          }
          if (which == 1) m_turn.drawn_big_hit = 1;
        }
        play_result_to_get(which, slot, -1);
      }
    }
  }
  // This comes on top of the slot results: a bomb whose drawn card also eats a puk, not on the
  // last card, owes kPiPerTakeEvent twice.
  if (m_turn.bomb_flag) m_turn.pi_owed += kPiPerTakeEvent;
  return result;
}

// For the played side the whole list is handled, bomb cards and bonus cards alike. Without
// keepBonus the bonus cards go to the seat instead of the floor.
void CGameManager::play_result_to_badak(int32_t which, int32_t slot, bool keepBonus) {
  if (!isSlot(slot)) return;
  if (which == 1) {
    if (isCardTag(m_turn.drawn_tag)) m_table.set_tag_to_badak(m_turn.drawn_tag, slot);
    return;
  }
  for (const S_PLAYED_CARD& entry : m_turn.played) {
    if (!isCardTag(entry.tag)) continue;
    if (!m_table.isBonusCard(entry.tag) || keepBonus) {
      m_table.set_tag_to_badak(entry.tag, slot);
    } else {
      appendTag(m_turn.played_get, entry.tag);
    }
  }
}

// Adds this turn's cards, then floor cards: one when pos is given, the whole slot when pos is -1,
// none when slot is -1.
void CGameManager::play_result_to_get(int32_t which, int32_t slot, int32_t pos) {
  int32_t(&list)[kTurnListSize] = which == 0 ? m_turn.played_get : m_turn.drawn_get;
  if (which == 0) {
    // The list is walked backwards, so a bomb played as a, b, c onto d is won as c, b, a, d.
    for (int32_t i = kTurnListSize - 1; i >= 0; --i) {
      if (isCardTag(m_turn.played[i].tag)) appendTag(list, m_turn.played[i].tag);
    }
  } else if (isCardTag(m_turn.drawn_tag)) {
    appendTag(list, m_turn.drawn_tag);
  }
  if (!isSlot(slot)) return;
  if (pos >= 0) {
    if (pos >= CGameCard::kSlotPositions) return;
    const int32_t tag = m_table.remove_tag_on_badak(slot, pos);
    if (isCardTag(tag)) appendTag(list, tag);
    return;
  }
  for (int32_t p = CGameCard::kSlotPositions - 1; p >= 0; --p) {
    if (m_table.get_tag_on_badak(slot, p) < 0) continue;
    appendTag(list, m_table.remove_tag_on_badak(slot, p));
  }
}

bool CGameManager::pop_set_select_card(int32_t which) {
  const int32_t slot = which == 0 ? m_turn.played_slot : m_turn.drawn_slot;
  if (!isSlot(slot)) return false;
  const int32_t a = m_table.get_pic_on_badak(slot, 0);
  const int32_t b = m_table.get_pic_on_badak(slot, 1);
  // Two cards equal in class and variant are worth the same, so there is nothing to ask and
  // m_question stays as it was.
  if (CGameCard::getCardClass(a) == CGameCard::getCardClass(b) &&
      CGameCard::getCardVariant(a) == CGameCard::getCardVariant(b)) {
    return false;
  }
  m_question.param[0] = a;
  m_question.param[1] = b;
  m_question.kind = QUESTION_SELECT_CARD;
  return true;
}

// The caller's cardClass picks the pile, not the picture, since the cup picture may be taken as a
// ten or as pi. Returns the pile index, or -1.
int32_t CGameManager::playerGainSetTag(int32_t seat, int32_t tag, int32_t pic, int32_t cardClass) {
  if (!isSeat(seat) || pic < 0 || pic >= kCardPictures) return -1;
  CGamePlayer& player = m_player[seat];
  const int32_t variant = CGameCard::getCardVariant(pic);
  int32_t index = -1;
  switch (cardClass) {
    case CARD_KWANG: {
      index = player.insert_card_kwang(tag, variant);
      m_table.set_out_card_unit(pic);
      // Read after the insert so that the new card counts. The code is the number of kwang, raised
      // by kRainKwangCode when the rain one is among them: three without rain give 3, rain and two
      // others the rain-three effect, rain and three others 4.
      const int32_t k = player.get_eff_gwang();
      if (k >= 3 && k < kRainKwangCode) m_kwangEffect = k;
      if (k >= kRainKwangCode && k - kRainKwangCode == 3) m_kwangEffect = kKwangEffectRainThree;
      if (k - kRainKwangCode >= 4) m_kwangEffect = k - kRainKwangCode;
      break;
    }
    case CARD_TEN:
      index = player.insert_card_ten(tag, variant);
      m_table.set_out_card_unit(pic);
      // Updating the tracker with each capture keeps it in step with the piles, which checkJokbo
      // demands of a restored hand.
      m_table.setJokboInfo(seat, cardClass, variant);
      break;
    case CARD_LINE:
      index = player.insert_card_line(tag, variant);
      m_table.set_out_card_unit(pic);
      m_table.setJokboInfo(seat, cardClass, variant);
      break;
    case CARD_PI:
      index = player.insert_card_pi(tag, pic == kCupPicture ? 2 : variant);
      m_table.set_out_card_unit(pic);
      break;
    default:
      return -1;
  }
  return index;
}

// Takes one pi per call and returns its tag, or -1 if none is left. With 1 owed and pi of value 1
// and 2 held, the 1 goes. The emptied place stays until playerArrangePi closes it, and checkPile
// rejects a pile with such a gap.
int32_t CGameManager::get_other_pi(int32_t victim, int32_t owed) {
  if (!isSeat(victim)) return -1;
  return m_player[victim].delete_card_pi(owed);
}

bool CGameManager::playerArrangePi(int32_t seat) { return isSeat(seat) && m_player[seat].arrangePi(); }

// Weighting applies to pi only, and the card with stopTag is still counted: pi of 1, 2, 1 stopped
// at the second give 3.
int32_t CGameManager::playerGainCountCard(int32_t seat, int32_t cardClass, bool weighted, int32_t stopTag) const {
  return isSeat(seat) ? m_player[seat]._get_count_getcard(cardClass, weighted, stopTag) : 0;
}

// Searches from the end, so a gap left by a taken pi does not hide the last one.
int32_t CGameManager::playerGainGetLastPiTag(int32_t seat) const {
  return isSeat(seat) ? m_player[seat]._get_tag_last_pi() : -1;
}

int32_t CGameManager::playerGainGetTag(int32_t seat, int32_t cardClass, int32_t index) const {
  return isSeat(seat) ? m_player[seat].getGainValue(cardClass, index, 0) : -1;
}

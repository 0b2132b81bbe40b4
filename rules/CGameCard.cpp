/*
 * Keeps the table of one hand: it shuffles the deck, hands out draw positions, places and finds
 * cards on the floor, and tracks captured months and sets. Floor slots hold tags, and a tag is an
 * index into card_deck, so month and class are found by going from tag to picture to catalogue.
 * init_game must run before the rest, because it empties the floor and fills the deck. Bad slots,
 * positions and tags are mostly answered with -1, 0 or false rather than an error.
 */
#include "rules/CGameCard.h"

#include <cstring>

#include "rules/Random.h"

namespace {

bool isPicture(int32_t pic) { return pic >= 0 && pic < kCardPictures; }
bool isSlot(int32_t slot) { return slot >= 0 && slot < CGameCard::kSlots; }
bool isSlotPosition(int32_t pos) { return pos >= 0 && pos < CGameCard::kSlotPositions; }

}  // namespace

// All zeros is not an empty table: tag 0 is a card, so the floor reads as full until init_game
// sets it to kTagNone.
CGameCard::CGameCard() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

// ---- Catalogue ----

int32_t CGameCard::getCardClass(int32_t pic) { return isPicture(pic) ? kCardCatalogue[pic][0] : -1; }

int32_t CGameCard::getCardVariant(int32_t pic) { return isPicture(pic) ? kCardCatalogue[pic][1] : -1; }

int32_t CGameCard::getPiValue(int32_t pic) {
  // The catalogue has the cup as a ten card, which would give 0 below, so it is tested first.
  if (pic == kCupPicture) return 2;
  return getCardClass(pic) == CARD_PI ? kCardCatalogue[pic][1] : 0;
}

// ---- Deck and pile ----

void CGameCard::init_game(Random& random, int64_t seconds) {
  for (auto& slot : badak)
    for (int32_t& tag : slot) tag = kTagNone;
  for (int32_t& owner : puk_owner) owner = -1;
  for (S_JOKBO_INFO& j : jokbo) j = S_JOKBO_INFO{0, 0, 0, 0};
  for (uint8_t& mark : out_card) mark = 0;
  card_cursor = kFirstCursor;
  suffle_card(random, seconds);
}

void CGameCard::suffle_card(Random& random, int64_t seconds) {
  // The count is added so that two shuffles within the same second get different seeds. init_game
  // does not reset it.
  random.setSeed(seconds + shuffle_count);
  ++shuffle_count;

  int32_t pool[kCardPictures];
  for (int32_t i = 0; i < kCardPictures; ++i) pool[i] = i;
  int32_t n = kCardPictures;
  for (int32_t i = 0; i < kCardPictures; ++i) {
    // Draws without repeats: the last live entry fills the hole and the pool shrinks. If the first
    // k is 5, picture 5 goes to deck index 0, pool[5] becomes 50 and n drops to 50.
    const int32_t k = random.next() % n;
    card_deck[i] = pool[k];
    pool[k] = pool[n - 1];
    --n;
  }

  // Deck index 0 is the last card of the pile: it must be a regular card.
  if (card_deck[0] >= kFirstBonusPicture) {
    // Only three bonus cards exist, so a regular one turns up by index 3. A deck starting 49, 50,
    // 7 becomes 7, 50, 49.
    for (int32_t i = 1; i < kCardPictures; ++i) {
      if (card_deck[i] < kFirstBonusPicture) {
        const int32_t bonus = card_deck[0];
        card_deck[0] = card_deck[i];
        card_deck[i] = bonus;
        break;
      }
    }
  }
}

int32_t CGameCard::move_card_cursor() {
  if (card_cursor < 0 || card_cursor > kFirstCursor) return kTagNone;
  // The cursor itself is the tag drawn. After tag 0 it rests at -1, and further calls keep
  // returning kTagNone.
  return card_cursor--;
}

bool CGameCard::isBonusCard(int32_t tag) const { return get_pic_by_tag(tag) >= kFirstBonusPicture; }

// ---- Floor ----

int32_t CGameCard::get_tag_on_badak(int32_t slot, int32_t pos) const {
  return (isSlot(slot) && isSlotPosition(pos)) ? badak[slot][pos] : kTagNone;
}

int32_t CGameCard::get_pic_on_badak(int32_t slot, int32_t pos) const {
  return get_pic_by_tag(get_tag_on_badak(slot, pos));
}

int32_t CGameCard::remove_tag_on_badak(int32_t slot, int32_t pos) {
  if (!isSlot(slot) || !isSlotPosition(pos)) return kTagNone;
  const int32_t tag = badak[slot][pos];
  // The other cards do not shift. If this was the head, the slot counts as free for
  // get_empty_badak, which looks at position 0 only.
  badak[slot][pos] = kTagNone;
  return tag;
}

int32_t CGameCard::get_empty_badak() const {
  for (int32_t s = 0; s < kSlots; ++s)
    if (badak[s][0] < 0) return s;
  return -1;
}

int32_t CGameCard::get_empty_badak_array(int32_t slot) const {
  if (!isSlot(slot)) return -1;
  for (int32_t p = 0; p < kSlotPositions; ++p)
    if (badak[slot][p] < 0) return p;
  return -1;
}

// The result depends on the call: a negative slot asks for a free one and returns the slot number,
// while a given slot returns the position within it. Either way -1 means the tag was not placed.
int32_t CGameCard::set_tag_to_badak(int32_t tag, int32_t slot) {
  if (slot < 0) {
    const int32_t empty = get_empty_badak();
    if (empty < 0) return -1;
    badak[empty][0] = tag;
    return empty;
  }
  const int32_t pos = get_empty_badak_array(slot);
  if (pos < 0) return -1;
  badak[slot][pos] = tag;
  return pos;
}

// A slot headed by the same month beats an empty one, even a lower one, so the scan goes on after
// noting the first empty slot. For picture 13 (month 3) with slot 2 empty and slot 5 headed by
// month 3 the result is 5; without slot 5 it is 2, or -1 when allowEmpty is false.
int32_t CGameCard::get_dest_badak(int32_t tag, bool allowEmpty, int32_t skipSlot) const {
  const int32_t pic = get_pic_by_tag(tag);
  // No card, a bomb dummy, a played-out marker or a bonus card: no destination.
  if (pic < 0 || pic >= kFirstBonusPicture) return -1;
  const int32_t month = getMonthCode(pic);
  int32_t firstEmpty = -1;
  for (int32_t s = 0; s < kSlots; ++s) {
    if (s == skipSlot) continue;
    const int32_t head = get_pic_by_tag(badak[s][0]);
    if (badak[s][0] >= 0 && head >= 0 && getMonthCode(head) == month) return s;
    if (badak[s][0] < 0 && allowEmpty && firstEmpty < 0) firstEmpty = s;
  }
  return firstEmpty;
}

void CGameCard::first_slot_of_months(int32_t (&slotOfMonth)[kMonths]) const {
  for (int32_t& slot : slotOfMonth) slot = -1;
  // Walking down lets the lowest slot of a month be written last and win, as in get_dest_badak.
  // Empty heads (-1) and bonus heads (12) fail the range test.
  for (int32_t s = kSlots - 1; s >= 0; --s) {
    const int32_t month = getMonthCode(get_pic_by_tag(badak[s][0]));
    if (month >= 0 && month < kMonths) slotOfMonth[month] = s;
  }
}

int32_t CGameCard::get_count_badak_pos_card(int32_t slot) const {
  if (!isSlot(slot)) return 0;
  int32_t n = 0;
  for (int32_t tag : badak[slot])
    if (tag >= 0) ++n;
  return n;
}

int32_t CGameCard::get_count_badak_pos_card_except_bonus(int32_t slot) const {
  if (!isSlot(slot)) return 0;
  int32_t n = 0;
  for (int32_t tag : badak[slot]) {
    const int32_t pic = get_pic_by_tag(tag);
    if (tag >= 0 && pic >= 0 && pic < kFirstBonusPicture) ++n;
  }
  return n;
}

bool CGameCard::isClean() const {
  for (const auto& slot : badak)
    for (int32_t tag : slot)
      if (tag >= 0) return false;
  return true;
}

int32_t CGameCard::move_badak_card(int32_t destSlot, int32_t srcSlot) {
  if (!isSlot(destSlot) || !isSlot(srcSlot) || destSlot == srcSlot) return -1;
  // The search starts at 1 because position 0 is the destination's head. Only the source's head
  // moves; the cards under it stay.
  for (int32_t p = 1; p <= 3; ++p) {
    if (badak[destSlot][p] < 0) {
      badak[destSlot][p] = badak[srcSlot][0];
      badak[srcSlot][0] = kTagNone;
      return p;
    }
  }
  return -1;
}

// Restores a head to slots that lost theirs, so that month lookups find them again. Only position
// 1 moves up: -1, 7, 9 becomes 7, -1, 9.
void CGameCard::set_arrange_badak_blank() {
  for (auto& slot : badak) {
    if (slot[0] < 0 && slot[1] >= 0) {
      slot[0] = slot[1];
      slot[1] = kTagNone;
    }
  }
}

// ---- Out-card marks and jokbo trackers ----

void CGameCard::set_out_card_unit(int32_t pic) {
  // Bonus pictures have month code 12, one past the last mark, so they must be kept out.
  if (pic >= 0 && pic < kFirstBonusPicture) out_card[getMonthCode(pic)] = 1;
}

int32_t CGameCard::is_out_card_unit(int32_t pic) const {
  if (pic < 0 || pic >= kFirstBonusPicture) return 0;
  return out_card[getMonthCode(pic)];
}

void CGameCard::setJokboInfo(int32_t seat, int32_t cardClass, int32_t variant) {
  int32_t which = -1;
  // Line variants 1 to 3 map to trackers 0 to 2: picture 21, a line of variant 2, counts for
  // tracker 1. Cards outside the four sets change nothing.
  if (cardClass == CARD_LINE && variant >= 1 && variant <= 3) which = variant - 1;
  if (cardClass == CARD_TEN && variant == 1) which = JOKBO_GODORI;
  if (which < 0) return;

  S_JOKBO_INFO& j = jokbo[which];
  if (j.state == 0) {
    j.owner = seat;
    j.state = 1;
    ++j.count;
  } else if (j.state == 1 && j.owner == seat) {
    ++j.count;
  } else {
    // Once a set is split or completed and shown, later captures fall through here and leave its
    // tracker as it is.
    if (j.state == 1) j.state = -2;  // split between seats
    return;
  }
  // For one seat taking all three cards, alert goes 0, 1, 2 while state stays 1.
  if (j.count == 2) j.alert = 1;
  if (j.count == 3) j.alert = 2;
}

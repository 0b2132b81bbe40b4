#include "rules/CGamePlayer.h"

#include <cstring>

#include "rules/CGameCard.h"
#include "rules/ScoreTable.h"

namespace {

bool isOwnIndex(int32_t index) { return index >= 0 && index < CGamePlayer::kOwnCards; }

// Sort key of a hand entry: the picture for tags up to 50 (-1 for an empty
// entry), the raw tag for bomb dummies and played-out entries.
int32_t ownSortKey(const S_OWN_CARD& card, const CGameCard& table) {
  if (card.tag <= 50) return table.get_pic_by_tag(card.tag);
  return card.tag;
}

}  // namespace

CGamePlayer::CGamePlayer() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

// ---- Hand ----

int32_t CGamePlayer::init() {
  // Every field to 0; the padding keeps what was read from the save file.
  uint8_t keptPadding[sizeof(padding)];
  std::memcpy(keptPadding, padding, sizeof(padding));
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
  std::memcpy(padding, keptPadding, sizeof(padding));

  for (S_OWN_CARD& card : own) card.tag = kTagNone;
  for (int32_t c = CARD_KWANG; c <= CARD_PI; ++c) {
    S_GAIN_CARD* pile = gain_pile(c);
    for (int32_t i = 0; i < gain_capacity(c); ++i) pile[i].tag = kTagNone;
  }
  first_turn = 1;
  return 1;
}

int32_t CGamePlayer::cplayer_set_tag_to_own(int32_t tag, int32_t index) {
  if (index == -1) index = own_count;
  if (!isOwnIndex(index)) return -1;
  own[index].tag = tag;
  if (tag < kTagPlayedOut) ++own_count;
  return index;
}

void CGamePlayer::cplayer_remove_tag_to_own(int32_t index) {
  if (!isOwnIndex(index)) return;
  own[index] = S_OWN_CARD{kTagPlayedOut, -1, -1, -1};
  --own_count;
}

int32_t CGamePlayer::cplayer_get_own_card_count() const { return own_count; }

int32_t CGamePlayer::getOwnValue(int32_t index, int32_t field) const {
  if (!isOwnIndex(index)) return -1;
  switch (field) {
    case OWN_TAG: return own[index].tag;
    case OWN_SAME_MONTH: return own[index].same_month;
    case OWN_MATCH_SLOT: return own[index].match_slot;
    case OWN_KIND: return own[index].kind;
    default: return -1;
  }
}

int32_t CGamePlayer::cplayer_set_card_info(bool toMove, const CGameCard& tableRef) {
  const CGameCard* table = &tableRef;

  // Months of the hand entries (-1 for none) and how many entries hold each
  // month (the three bonus pictures share month 12): an entry's same-month
  // count is the count of its month. Per month, the first floor slot whose
  // head card is of that month: the same answers as asking get_dest_badak for
  // every card, with the floor read once.
  int32_t months[kOwnCards];
  int32_t perMonth[CGameCard::kMonths + 1] = {};
  for (int32_t i = 0; i < kOwnCards; ++i) {
    months[i] = CGameCard::getMonthCode(table->get_pic_by_tag(own[i].tag));
    if (months[i] >= 0) ++perMonth[months[i]];
  }
  int32_t slotOfMonth[CGameCard::kMonths];
  table->first_slot_of_months(slotOfMonth);

  int32_t presidentMonth = -1;
  for (int32_t i = 0; i < kOwnCards; ++i) {
    S_OWN_CARD& card = own[i];
    const int32_t month = months[i];
    if (month < 0) {
      // No picture: the match slot stays; a bomb dummy is marked as one,
      // an empty or played-out entry keeps its kind.
      card.same_month = 0;
      if (card.tag >= kTagFirstBombDummy && card.tag != kTagPlayedOut) card.kind = OWN_KIND_BOMB_DUMMY;
      continue;
    }
    card.same_month = perMonth[month];
    if (month >= CGameCard::kMonths) {
      card.match_slot = -1;
      card.kind = OWN_KIND_BONUS;
    } else {
      card.match_slot = slotOfMonth[month];
      if (card.same_month == 3) {
        card.kind = OWN_KIND_THREE;
      } else if (card.same_month == 4) {
        // Reported once: the first time the seat to move is seen holding it.
        if (toMove && card.kind != OWN_KIND_PRESIDENT) {
          card.kind = OWN_KIND_PRESIDENT;
          presidentMonth = month;
        }
      } else {
        card.kind = OWN_KIND_PLAIN;
      }
    }
  }
  return presidentMonth;
}

void CGamePlayer::sort_own_cards(const CGameCard& table) {
  // Stable insertion sort on the keys, computed once per entry.
  int32_t keys[kOwnCards];
  for (int32_t i = 0; i < kOwnCards; ++i) keys[i] = ownSortKey(own[i], table);
  for (int32_t i = 1; i < kOwnCards; ++i) {
    const S_OWN_CARD card = own[i];
    const int32_t key = keys[i];
    int32_t j = i;
    for (; j > 0 && key < keys[j - 1]; --j) {
      own[j] = own[j - 1];
      keys[j] = keys[j - 1];
    }
    own[j] = card;
    keys[j] = key;
  }
}

// ---- Captured piles ----

S_GAIN_CARD* CGamePlayer::gain_pile(int32_t cardClass) {
  switch (cardClass) {
    case CARD_KWANG: return gain_kwang;
    case CARD_TEN: return gain_ten;
    case CARD_LINE: return gain_line;
    case CARD_PI: return gain_pi;
    default: return nullptr;
  }
}

const S_GAIN_CARD* CGamePlayer::gain_pile(int32_t cardClass) const {
  return const_cast<CGamePlayer*>(this)->gain_pile(cardClass);
}

int32_t CGamePlayer::insert_card(int32_t cardClass, int32_t tag, int32_t value) {
  S_GAIN_CARD* pile = gain_pile(cardClass);
  for (int32_t i = 0; i < gain_capacity(cardClass); ++i) {
    if (pile[i].tag < 0) {
      pile[i] = S_GAIN_CARD{tag, value};
      return i;
    }
  }
  return -1;
}

int32_t CGamePlayer::insert_card_kwang(int32_t tag, int32_t variant) { return insert_card(CARD_KWANG, tag, variant); }
int32_t CGamePlayer::insert_card_ten(int32_t tag, int32_t variant) { return insert_card(CARD_TEN, tag, variant); }
int32_t CGamePlayer::insert_card_line(int32_t tag, int32_t variant) { return insert_card(CARD_LINE, tag, variant); }
int32_t CGamePlayer::insert_card_pi(int32_t tag, int32_t piValue) { return insert_card(CARD_PI, tag, piValue); }

int32_t CGamePlayer::delete_card_pi(int32_t owed) {
  if (owed <= 0) return -1;
  int32_t last[4] = {-1, -1, -1, -1};  // last entry index by pi value 1..3
  for (int32_t i = 0; i < kPiCards; ++i) {
    const S_GAIN_CARD& pi = gain_pi[i];
    if (pi.tag >= 0 && pi.value >= 1 && pi.value <= 3) last[pi.value] = i;
  }
  // The least valuable pi that does not overpay; overpay only when nothing else is left.
  int32_t take = -1;
  if (last[3] >= 0 && owed >= 3) {
    take = last[3];
  } else if (last[2] >= 0 && owed >= 2) {
    take = last[2];
  } else {
    for (int32_t value = 1; value <= 3 && take < 0; ++value) take = last[value];
  }
  if (take < 0) return -1;
  const int32_t tag = gain_pi[take].tag;
  gain_pi[take] = S_GAIN_CARD{kTagNone, 0};
  return tag;
}

bool CGamePlayer::arrangePi() {
  // Stable compaction: the taken pi keep their order at the front, every
  // place a card left becomes {tag -1, value 0}.
  bool moved = false;
  int32_t write = 0;
  for (int32_t read = 0; read < kPiCards; ++read) {
    if (gain_pi[read].tag < 0) continue;
    if (read != write) {
      gain_pi[write] = gain_pi[read];
      gain_pi[read] = S_GAIN_CARD{kTagNone, 0};
      moved = true;
    }
    ++write;
  }
  return moved;
}

int32_t CGamePlayer::_get_count_getcard(int32_t cardClass, bool weighted, int32_t stopTag) const {
  const S_GAIN_CARD* pile = gain_pile(cardClass);
  if (pile == nullptr) return 0;
  const bool sumValues = weighted && cardClass == CARD_PI;
  int32_t n = 0;
  const int32_t capacity = gain_capacity(cardClass);
  for (int32_t i = 0; i < capacity; ++i) {
    if (pile[i].tag < 0) continue;
    n += sumValues ? pile[i].value : 1;
    if (stopTag >= 0 && pile[i].tag == stopTag) break;
  }
  return n;
}

int32_t CGamePlayer::get_pi_count(bool weighted, int32_t stopTag) const {
  return _get_count_getcard(CARD_PI, weighted, stopTag);
}

int32_t CGamePlayer::get_last_tag(int32_t cardClass) const {
  const S_GAIN_CARD* pile = gain_pile(cardClass);
  if (pile == nullptr) return -1;
  int32_t tag = -1;
  for (int32_t i = 0; i < gain_capacity(cardClass) && pile[i].tag >= 0; ++i) tag = pile[i].tag;
  return tag;
}

int32_t CGamePlayer::_get_tag_last_pi() const {
  for (int32_t i = kPiCards - 1; i >= 0; --i)
    if (gain_pi[i].tag >= 0) return gain_pi[i].tag;
  return -1;
}

int32_t CGamePlayer::getGainValue(int32_t cardClass, int32_t index, int32_t field) const {
  const S_GAIN_CARD* pile = gain_pile(cardClass);
  if (pile == nullptr || index < 0 || index >= gain_capacity(cardClass)) return -1;
  if (field == 0) return pile[index].tag;
  if (field == 1) return pile[index].value;
  return -1;
}

// ---- Scores ----

int32_t CGamePlayer::get_eff_gwang() const {
  int32_t code = 0;
  for (const S_GAIN_CARD& k : gain_kwang) {
    if (k.tag < 0) continue;
    code += 1;
    if (k.value == 1) code += 10;  // the rain kwang (kRainKwangCode)
  }
  return code;
}

int32_t CGamePlayer::get_score_gwang() {
  const int32_t code = get_eff_gwang();
  const int32_t n = code % 10;
  score.kwang_count = n;
  score.kwang_score = kwangScoreOf(n, code >= 10);
  return score.kwang_score;
}

int32_t CGamePlayer::get_score_ten() {
  int32_t n = 0;
  int32_t birds = 0;
  for (const S_GAIN_CARD& t : gain_ten) {
    if (t.tag < 0) continue;
    ++n;
    if (t.value == 1) ++birds;
  }
  if (birds >= kSetCards) score.godori = kGodoriBonus;
  score.ten_count = n;
  score.ten_score = countScoreOf(n) + score.godori;
  return score.ten_score;
}

int32_t CGamePlayer::get_score_line() {
  int32_t n = 0;
  int32_t sets[4] = {0, 0, 0, 0};
  for (const S_GAIN_CARD& l : gain_line) {
    if (l.tag < 0) continue;
    ++n;
    if (l.value >= 1 && l.value <= 3) ++sets[l.value];
  }
  if (sets[1] >= kSetCards) score.hongdan = kRibbonSetBonus;
  if (sets[2] >= kSetCards) score.cheongdan = kRibbonSetBonus;
  if (sets[3] >= kSetCards) score.chodan = kRibbonSetBonus;
  score.line_count = n;
  score.line_score = countScoreOf(n) + score.hongdan + score.cheongdan + score.chodan;
  return score.line_score;
}

int32_t CGamePlayer::get_score_pi() {
  const int32_t p = get_pi_count(true, -1);
  score.pi_count = p;
  score.pi_score = piScoreOf(p);
  return score.pi_score;
}

int32_t CGamePlayer::get_game_score() {
  return get_score_gwang() + get_score_ten() + get_score_line() + get_score_pi() + go_count * kPointsPerGo;
}

int32_t CGamePlayer::get_score_by_type(int32_t cardClass) {
  switch (cardClass) {
    case CARD_KWANG: return get_score_gwang();
    case CARD_TEN: return get_score_ten();
    case CARD_LINE: return get_score_line();
    case CARD_PI: return get_score_pi();
    default: return 0;
  }
}

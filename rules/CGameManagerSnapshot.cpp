// The hand snapshot: copying the hand into the profile and back, and the
// check that a restored hand is one that can be played on.
#include <cstddef>
#include <cstring>

#include "rules/AiLevel.h"
#include "rules/CGameManager.h"
#include "rules/LevelTable.h"


namespace {

bool isSeat(int32_t seat) { return seat >= 0 && seat < kGameSeats; }
bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool isRegularPicture(int32_t pic) { return inRange(pic, 0, kFirstBonusPicture - 1); }

using HandBookkeeping = S_HAND_BOOKKEEPING;

class HandChecker {
 public:
  HandChecker(const CGameCard& table, const CGamePlayer (&seats)[kGameSeats], const HandBookkeeping& book)
      : table_(table), seats_(seats), book_(book) {}

  bool check() {
    return checkBookkeeping() && checkDeck() && checkFloor() && checkMarks() && checkSeats() && checkEveryCardOnce() &&
           checkPileCount() && checkOutCards() && checkJokbo();
  }

 private:
  int32_t pic(int32_t tag) const { return inRange(tag, 0, kCardPictures - 1) ? table_.card_deck[tag] : -1; }

  bool checkBookkeeping() const {
    return book_.level >= 0 && isSeat(book_.firstSeat) && inRange(book_.firstGoSeat, -1, kGameSeats - 1) &&
           isSeat(book_.turnSeat) && inRange(book_.aiLevel, 0, kAiLevelCodes - 1) && inRange(book_.nagari, 0, 1) &&
           inRange(book_.cupChoice, 0, 2);
  }

  // The deck is a permutation of the 51 pictures.
  bool checkDeck() const {
    bool seen[kCardPictures] = {};
    for (int32_t p : table_.card_deck) {
      if (!inRange(p, 0, kCardPictures - 1) || seen[p]) return false;
      seen[p] = true;
    }
    return inRange(table_.card_cursor, -1, CGameCard::kFirstCursor);
  }

  // Each slot: occupied positions from 0 up, headed by a regular card, one
  // month per slot and per floor, at most four regular cards.
  bool checkFloor() {
    bool monthOnFloor[CGameCard::kMonths] = {};
    for (int32_t s = 0; s < CGameCard::kSlots; ++s) {
      int32_t month = -1;
      int32_t regular = 0;
      bool ended = false;
      for (int32_t p = 0; p < CGameCard::kSlotPositions; ++p) {
        const int32_t tag = table_.badak[s][p];
        if (tag == kTagNone) {
          ended = true;
          continue;
        }
        if (ended || !inRange(tag, 0, kCardPictures - 1) || !count(tag)) return false;
        const int32_t picture = pic(tag);
        if (!isRegularPicture(picture)) {
          if (p == 0) return false;
          continue;
        }
        const int32_t m = CGameCard::getMonthCode(picture);
        if (p == 0) {
          if (monthOnFloor[m]) return false;
          monthOnFloor[m] = true;
          month = m;
        } else if (m != month) {
          return false;
        }
        ++regular;
      }
      if (regular > 4) return false;
    }
    return true;
  }

  bool checkMarks() const {
    for (int32_t owner : table_.puk_owner) {
      if (!inRange(owner, -1, kGameSeats - 1)) return false;
    }
    for (const S_JOKBO_INFO& j : table_.jokbo) {
      if (!inRange(j.state, -2, 2) || !inRange(j.owner, -1, kGameSeats - 1) || !inRange(j.count, 0, 3) ||
          !inRange(j.alert, 0, 2)) {
        return false;
      }
    }
    for (uint8_t mark : table_.out_card) {
      if (mark > 1) return false;
    }
    return true;
  }

  bool checkHandEntry(const S_OWN_CARD& e) const {
    if (e.tag >= kTagFirstBombDummy) {
      // Bomb dummies and played-out entries carry no facts of a card.
      const bool dummy = e.tag < kTagPlayedOut;
      if (e.tag > kTagPlayedOut || e.match_slot != -1 || !inRange(e.same_month, -1, 0)) return false;
      return dummy ? (e.kind == -1 || e.kind == OWN_KIND_BOMB_DUMMY) : e.kind == -1;
    }
    const int32_t picture = pic(e.tag);
    if (picture < 0 || !inRange(e.same_month, -1, CGamePlayer::kOwnCards) ||
        !inRange(e.match_slot, -1, CGameCard::kSlots - 1)) {
      return false;
    }
    if (isRegularPicture(picture)) {
      return e.kind == -1 || e.kind == OWN_KIND_PLAIN || e.kind == OWN_KIND_THREE || e.kind == OWN_KIND_PRESIDENT;
    }
    return e.kind == -1 || e.kind == OWN_KIND_PLAIN || e.kind == OWN_KIND_BONUS;
  }

  // Live entries (tags 0..999) first, played-out entries after them, so that
  // an entry index below the hand count always names a card.
  bool checkHand(const CGamePlayer& seat) {
    if (!inRange(seat.own_count, 0, CGamePlayer::kOwnCards)) return false;
    for (int32_t i = 0; i < CGamePlayer::kOwnCards; ++i) {
      const S_OWN_CARD& e = seat.own[i];
      const bool live = inRange(e.tag, 0, kTagPlayedOut - 1);
      if (live != (i < seat.own_count) || !checkHandEntry(e)) return false;
      if (inRange(e.tag, 0, kCardPictures - 1) && !count(e.tag)) return false;
    }
    return true;
  }

  // Entries from 0 up; each card of the pile's class with its catalogue value.
  bool checkPile(const CGamePlayer& seat, int32_t cardClass) {
    const S_GAIN_CARD* pile = seat.gain_pile(cardClass);
    bool ended = false;
    for (int32_t i = 0; i < CGamePlayer::gain_capacity(cardClass); ++i) {
      const S_GAIN_CARD& g = pile[i];
      if (g.tag < 0) {
        ended = true;
        continue;
      }
      if (ended || !inRange(g.tag, 0, kCardPictures - 1) || !count(g.tag)) return false;
      const int32_t picture = pic(g.tag);
      if (picture == kCupPicture) {
        if (cardClass == CARD_TEN && (book_.cupChoice != 1 || g.value != 2)) return false;
        if (cardClass == CARD_PI && (book_.cupChoice != 2 || g.value != 2)) return false;
        if (cardClass != CARD_TEN && cardClass != CARD_PI) return false;
        continue;
      }
      if (CGameCard::getCardClass(picture) != cardClass || CGameCard::getCardVariant(picture) != g.value) return false;
    }
    return true;
  }

  bool checkCounters(const CGamePlayer& seat) const {
    const S_SCORE_INFO& s = seat.score;
    const int32_t scores[8] = {s.kwang_score, s.kwang_count, s.ten_score, s.ten_count,
                               s.line_score,  s.line_count,  s.pi_score,  s.pi_count};
    for (int32_t v : scores) {
      if (!inRange(v, 0, 100)) return false;
    }
    const bool bonuses = (s.hongdan == 0 || s.hongdan == 3) && (s.cheongdan == 0 || s.cheongdan == 3) &&
                         (s.chodan == 0 || s.chodan == 3) && (s.godori == 0 || s.godori == 5);
    const int32_t m = seat.president_mul;
    const bool president = m == 0 || m == 2 || m == 4 || m == 8 || m == 16;
    bool flags = seat.first_turn <= 1;
    for (uint8_t f : seat.warn_flag) flags = flags && f <= 1;
    return bonuses && president && flags && inRange(seat.last_go_score, 0, 200) &&
           inRange(seat.current_score, 0, 200) && inRange(seat.go_count, 0, 20) && inRange(seat.shake_count, 0, 20) &&
           inRange(seat.puk_count, 0, 20) && inRange(seat.cont_puk_count, 0, 20);
  }

  bool checkSeats() {
    for (const CGamePlayer& seat : seats_) {
      if (!checkHand(seat) || !checkCounters(seat)) return false;
      for (int32_t c = CARD_KWANG; c <= CARD_PI; ++c) {
        if (!checkPile(seat, c)) return false;
      }
    }
    // Seats from the one to move round the table have each played no more
    // turns than the seat before them, and at most one more than the seat to
    // move; the seat to move still holds a card.
    const int32_t t = book_.turnSeat;
    const int32_t n0 = seats_[t].own_count;
    const int32_t n1 = seats_[(t + 1) % kGameSeats].own_count;
    const int32_t n2 = seats_[(t + 2) % kGameSeats].own_count;
    return n0 >= 1 && n0 >= n1 && n1 >= n2 && n2 >= n0 - 1;
  }

  // Marks a card tag seen outside the pile; false when it was seen before or
  // lies in the pile.
  bool count(int32_t tag) {
    if (tag <= table_.card_cursor || seen_[tag]) return false;
    seen_[tag] = true;
    return true;
  }

  bool checkEveryCardOnce() const {
    for (int32_t t = table_.card_cursor + 1; t < kCardPictures; ++t) {
      if (!seen_[t]) return false;
    }
    return true;
  }

  // Every remaining play draws one regular card and each bonus card still in
  // the pile or a hand one more, so the pile holds exactly what the hand
  // needs: never too few cards for a draw.
  bool checkPileCount() const {
    int32_t needed = 0;
    for (const CGamePlayer& seat : seats_) {
      needed += seat.own_count;
      for (const S_OWN_CARD& e : seat.own) {
        if (inRange(e.tag, 0, kCardPictures - 1) && !isRegularPicture(pic(e.tag))) ++needed;
      }
    }
    for (int32_t t = 0; t <= table_.card_cursor; ++t) {
      if (!isRegularPicture(pic(t))) ++needed;
    }
    return table_.card_cursor + 1 == needed;
  }

  // An out-card mark is set exactly for the months of which some seat holds
  // a captured card.
  bool checkOutCards() const {
    bool captured[CGameCard::kMonths] = {};
    for (const CGamePlayer& seat : seats_) {
      for (int32_t c = CARD_KWANG; c <= CARD_PI; ++c) {
        const S_GAIN_CARD* pile = seat.gain_pile(c);
        for (int32_t i = 0; i < CGamePlayer::gain_capacity(c); ++i) {
          const int32_t picture = pic(pile[i].tag);
          if (isRegularPicture(picture)) captured[CGameCard::getMonthCode(picture)] = true;
        }
      }
    }
    for (int32_t m = 0; m < CGameCard::kMonths; ++m) {
      if ((table_.out_card[m] != 0) != captured[m]) return false;
    }
    return true;
  }

  // The ribbon-set and godori trackers agree with the captured cards:
  // untouched while no seat holds one of the set, owned with the owner's
  // count while one seat does (complete only at three), broken once two
  // seats do. At a turn boundary no alert or break is pending. A tracker
  // that disagrees would count a set past its three cards.
  bool checkJokbo() const {
    int32_t held[CGameCard::kJokbo][kGameSeats] = {};
    for (int32_t s = 0; s < kGameSeats; ++s) {
      for (const S_GAIN_CARD& g : seats_[s].gain_line) {
        const int32_t variant = CGameCard::getCardVariant(pic(g.tag));
        if (variant >= 1 && variant <= 3) ++held[variant - 1][s];
      }
      for (const S_GAIN_CARD& g : seats_[s].gain_ten) {
        const int32_t picture = pic(g.tag);
        if (CGameCard::getCardClass(picture) == CARD_TEN && CGameCard::getCardVariant(picture) == 1) {
          ++held[JOKBO_GODORI][s];
        }
      }
    }
    for (int32_t k = 0; k < CGameCard::kJokbo; ++k) {
      const S_JOKBO_INFO& j = table_.jokbo[k];
      int32_t holders = 0;
      for (int32_t s = 0; s < kGameSeats; ++s) holders += held[k][s] > 0;
      if (j.alert != 0 || j.state == -2) return false;
      if (j.state == 0 && (holders != 0 || j.count != 0)) return false;
      if (j.state == 1 || j.state == 2) {
        if (holders != 1 || !isSeat(j.owner) || held[k][j.owner] != j.count) return false;
        if (j.state == 2 && j.count != 3) return false;
      }
      if (j.state == -1 && holders < 2) return false;
    }
    return true;
  }

  const CGameCard& table_;
  const CGamePlayer (&seats_)[kGameSeats];
  const HandBookkeeping& book_;
  bool seen_[kCardPictures] = {};
};

}  // namespace

bool CGameManager::isPlayableHand(const CGameCard& table, const CGamePlayer (&seats)[kGameSeats],
                                  const S_HAND_BOOKKEEPING& book) {
  return HandChecker(table, seats, book).check();
}

S_HAND_BOOKKEEPING CGameManager::bookkeeping() const {
  return {m_level, m_firstSeat, m_firstGoSeat, m_turnSeat, m_aiLevel, m_nagari, m_cupChoice};
}

bool CGameManager::checkCurrentHand() const { return HandChecker(m_table, m_player, bookkeeping()).check(); }

void CGameManager::repairBookkeeping(S_HAND_BOOKKEEPING& book) {
  if (book.level < 0) book.level = 0;
  if (!isSeat(book.firstSeat)) book.firstSeat = 0;
  if (!inRange(book.firstGoSeat, -1, kGameSeats - 1)) book.firstGoSeat = -1;
  if (!isSeat(book.turnSeat)) book.turnSeat = book.firstSeat;
  if (!inRange(book.aiLevel, 0, kAiLevelCodes - 1)) book.aiLevel = 0;
  if (!inRange(book.nagari, 0, 1)) book.nagari = 0;
  if (!inRange(book.cupChoice, 0, 2)) book.cupChoice = 0;
}

/*
 * Gives a test a clean start and examines a hand in play for contradictions. fresh_process comes
 * first, because it resets the profile that load_profile then fills. table_faults hands one
 * FaultList to a row of small checks that only read the game and add a line of text for what they
 * find. A check does not stop the ones after it, so a single bad tag can show up in several
 * messages.
 */
#include "tests/sim/SimSupport.h"

#include <set>

#include "flow/TableHand.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"

namespace simtest {

// The file service gets the address of the store, so the store must outlive its use. The table and
// the manager are assigned over in place: a reference taken from table_hand() before the call
// still names the same object, now with fresh contents.
void fresh_process(os::MemoryFileStore& store, int64_t clock_seconds) {
  os::set_files(&store);
  os::set_fixed_calendar_seconds(clock_seconds);
  AppManager::GetInstance()->Reset();
  *table_cards() = CGameCard();
  *table_hand() = CGameManager();
}

void load_profile() {
  AppManager::GetInstance()->Load();
  AppManager::GetInstance()->LoadByte();
}

uint64_t money_sum(const CGameManager& game) {
  return game.m_money[0] + game.m_money[1] + game.m_money[2];
}

namespace {

class FaultList {
 public:
  void add(const std::string& what) { faults_.push_back(what); }
  // Moves the list out, so it is meant to be called once, after the last check.
  std::vector<std::string> take() { return std::move(faults_); }

 private:
  std::vector<std::string> faults_;
};

std::string where(const char* place, int a, int b) {
  return std::string(place) + "[" + std::to_string(a) + "][" + std::to_string(b) + "]";
}

void check_deck(const CGameCard& table, FaultList& faults) {
  // The set drops duplicates, so 51 distinct values with lowest 0 and highest 50 can only be a
  // permutation. A deck with picture 7 twice and no 8 leaves 50 values and fails on size.
  std::set<int32_t> pictures(std::begin(table.card_deck), std::end(table.card_deck));
  if (pictures.size() != static_cast<size_t>(kCardPictures) || *pictures.begin() != 0 ||
      *pictures.rbegin() != kCardPictures - 1) {
    faults.add("deck is not a permutation of the 51 pictures");
  }
  if (table.card_deck[0] >= kFirstBonusPicture) faults.add("last card of the pile is a bonus card");
  if (table.card_cursor < -1 || table.card_cursor > CGameCard::kFirstCursor) {
    faults.add("cursor out of range: " + std::to_string(table.card_cursor));
  }
}

// A floor slot is empty or headed by a regular card at position 0, holds no
// gap, and its regular cards share one month that no other slot holds.
void check_floor(const CGameCard& table, FaultList& faults) {
  // Holds the latest slot seen for each month, -1 for none. A month on slots 1, 5 and 6 is
  // reported as 1 and 5, then as 5 and 6.
  int month_slot[CGameCard::kMonths];
  for (int& s : month_slot) s = -1;
  for (int slot = 0; slot < CGameCard::kSlots; ++slot) {
    bool gap = false;
    int32_t month = -1;
    for (int pos = 0; pos < CGameCard::kSlotPositions; ++pos) {
      const int32_t tag = table.badak[slot][pos];
      if (tag < 0) {
        gap = true;
        continue;
      }
      // The flag stays set for the rest of the slot: tags 10, -1, 12, 13 give a fault at position
      // 2 and another at position 3.
      if (gap) faults.add("gap before " + where("floor", slot, pos));
      const int32_t pic = table.get_pic_by_tag(tag);
      if (pic < 0) {
        faults.add("no card at " + where("floor", slot, pos));
        continue;
      }
      // Bonus cards may lie behind a regular card and are left out of the month comparison.
      if (pic >= kFirstBonusPicture) {
        if (pos == 0) faults.add("bonus card heads " + where("floor", slot, pos));
        continue;
      }
      const int32_t m = CGameCard::getMonthCode(pic);
      if (month < 0) month = m;
      if (m != month) faults.add("two months on floor slot " + std::to_string(slot));
    }
    // The month is still -1 when the slot showed no regular card, and must not be used as an index
    // then.
    if (month >= 0) {
      if (month_slot[month] >= 0) {
        faults.add("month " + std::to_string(month) + " on slots " + std::to_string(month_slot[month]) +
                   " and " + std::to_string(slot));
      }
      month_slot[month] = slot;
    }
  }
}

// The count takes in bomb dummies as well as real cards, but not -1 or kTagPlayedOut. The caller
// passes the same dummies set for each seat, so a dummy tag repeated in two different hands is
// found too.
void check_hand(const CGamePlayer& player, int seat, std::set<int32_t>& dummies, FaultList& faults) {
  int32_t held = 0;
  for (int i = 0; i < CGamePlayer::kOwnCards; ++i) {
    const int32_t tag = player.own[i].tag;
    if (tag < -1 || tag > kTagPlayedOut) faults.add("bad tag at " + where("hand", seat, i));
    if (tag >= 0 && tag < kTagPlayedOut) ++held;
    if (tag >= kTagFirstBombDummy && tag < kTagPlayedOut && !dummies.insert(tag).second) {
      faults.add("bomb dummy tag " + std::to_string(tag) + " twice");
    }
  }
  if (held != player.own_count) {
    faults.add("seat " + std::to_string(seat) + " counts " + std::to_string(player.own_count) +
               " hand cards but holds " + std::to_string(held));
  }
}

// Piles are compact; each entry holds a card of the pile's class with its
// catalogue value (the cup: ten, or pi of value 2 when it counts as pi).
void check_piles(const CGamePlayer& player, const CGameCard& table, int seat, FaultList& faults) {
  for (int32_t cls = CARD_KWANG; cls <= CARD_PI; ++cls) {
    const S_GAIN_CARD* pile = player.gain_pile(cls);
    bool empty_seen = false;
    for (int32_t i = 0; i < CGamePlayer::gain_capacity(cls); ++i) {
      const int32_t tag = pile[i].tag;
      if (tag < 0) {
        empty_seen = true;
        continue;
      }
      const std::string at = "pile " + std::to_string(cls) + " of seat " + std::to_string(seat) + " entry " +
                             std::to_string(i);
      if (empty_seen) faults.add("hole before " + at);
      const int32_t pic = table.get_pic_by_tag(tag);
      if (pic < 0) {
        faults.add("no card in " + at);
        continue;
      }
      // Only the pi pile needs this exception; a cup in the ten pile goes through the ordinary
      // class and value tests.
      const bool cup_as_pi = pic == kCupPicture && cls == CARD_PI;
      if (CGameCard::getCardClass(pic) != cls && !cup_as_pi) faults.add("wrong class in " + at);
      const int32_t value = cup_as_pi ? 2 : CGameCard::getCardVariant(pic);
      if (pile[i].value != value) faults.add("wrong value in " + at);
    }
  }
}

// Each tag 0..50 is in exactly one place.
void check_places(const CGameManager& game, FaultList& faults) {
  const CGameCard& table = game.m_table;
  int count[kCardPictures] = {};
  auto mark = [&](int32_t tag) {
    if (tag >= 0 && tag < kCardPictures) ++count[tag];
  };
  // In the pile the index is itself the tag, so a cursor of 20 marks tags 0 to 20, and a hand
  // still holding tag 20 makes its count 2. The second bound protects the loop from a cursor that
  // is too high.
  for (int32_t i = 0; i <= table.card_cursor && i < kCardPictures; ++i) mark(i);
  for (const auto& slot : table.badak) {
    for (const int32_t tag : slot) mark(tag);
  }
  for (const CGamePlayer& player : game.m_player) {
    for (const S_OWN_CARD& entry : player.own) mark(entry.tag);
    for (int32_t cls = CARD_KWANG; cls <= CARD_PI; ++cls) {
      const S_GAIN_CARD* pile = player.gain_pile(cls);
      for (int32_t i = 0; i < CGamePlayer::gain_capacity(cls); ++i) mark(pile[i].tag);
    }
  }
  for (int32_t tag = 0; tag < kCardPictures; ++tag) {
    // A count of 0 means a lost card, 2 or more a card lying in several places.
    if (count[tag] != 1) {
      faults.add("tag " + std::to_string(tag) + " in " + std::to_string(count[tag]) + " places");
    }
  }
}

// An out-card mark is set exactly for the months of which some seat holds a
// captured card.
void check_out_cards(const CGameManager& game, FaultList& faults) {
  const CGameCard& table = game.m_table;
  bool captured[CGameCard::kMonths] = {};
  for (const CGamePlayer& player : game.m_player) {
    for (int32_t cls = CARD_KWANG; cls <= CARD_PI; ++cls) {
      const S_GAIN_CARD* pile = player.gain_pile(cls);
      for (int32_t i = 0; i < CGamePlayer::gain_capacity(cls); ++i) {
        const int32_t pic = table.get_pic_by_tag(pile[i].tag);
        // The tag was not tested for an empty entry, so the lower bound has to drop those; the
        // upper one drops bonus cards, which set no month.
        if (pic >= 0 && pic < kFirstBonusPicture) captured[CGameCard::getMonthCode(pic)] = true;
      }
    }
  }
  for (int32_t m = 0; m < CGameCard::kMonths; ++m) {
    // Compares both ways: a mark without a captured card is a fault, and so is a captured card
    // without its mark.
    if ((table.out_card[m] != 0) != captured[m]) {
      faults.add("out-card mark of month " + std::to_string(m) + " is " + std::to_string(table.out_card[m]));
    }
  }
}

// The jokbo trackers agree with the captured set cards: untouched while no
// seat holds one, owned with the owner's count while one seat holds them,
// broken once two seats do. At a turn boundary the tracker walk has consumed
// every alert and every pending break.
void check_jokbo(const CGameManager& game, bool turn_boundary, FaultList& faults) {
  const CGameCard& table = game.m_table;
  int32_t held[CGameCard::kJokbo][kGameSeats] = {};
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    const CGamePlayer& player = game.m_player[seat];
    for (const S_GAIN_CARD& g : player.gain_line) {
      const int32_t v = CGameCard::getCardVariant(table.get_pic_by_tag(g.tag));
      // Line variants 1, 2 and 3 count for trackers 0, 1 and 2; other values belong to no tracker.
      if (v >= 1 && v <= 3) ++held[v - 1][seat];
    }
    for (const S_GAIN_CARD& g : player.gain_ten) {
      const int32_t pic = table.get_pic_by_tag(g.tag);
      if (CGameCard::getCardClass(pic) == CARD_TEN && CGameCard::getCardVariant(pic) == kGodoriBirdVariant) ++held[JOKBO_GODORI][seat];
    }
  }
  for (int32_t k = 0; k < CGameCard::kJokbo; ++k) {
    const S_JOKBO_INFO& j = table.jokbo[k];
    int32_t holders = 0;
    // Counts seats, not cards: holdings of 2, 0 and 1 give two holders.
    for (int32_t seat = 0; seat < kGameSeats; ++seat) holders += held[k][seat] > 0;
    const std::string at = "jokbo tracker " + std::to_string(k) + " (state " + std::to_string(j.state) + ")";
    bool agrees = true;
    if (j.state == 0) {
      agrees = holders == 0 && j.count == 0;
    } else if (j.state == 1 || j.state == 2) {
      // The owner's range is tested before it serves as an index. With holdings 0, 2, 0, owner 1
      // and count 2, state 1 agrees, while state 2 fails because it needs a count of 3.
      agrees = holders == 1 && j.owner >= 0 && j.owner < kGameSeats && held[k][j.owner] == j.count &&
               (j.state == 1 || j.count == 3);
    } else if (j.state == -1 || j.state == -2) {
      // Owner and count are not looked at once a set is broken.
      agrees = holders >= 2;
    } else {
      agrees = false;
    }
    if (!agrees) faults.add(at + " does not match the captured cards");
    // Stands apart from the agreement test, so one tracker can add two faults.
    if (turn_boundary && (j.state == -2 || j.alert != 0)) faults.add(at + " still pending at a turn boundary");
  }
}

}  // namespace

std::vector<std::string> table_faults(const CGameManager& game, bool turn_boundary) {
  FaultList faults;
  const CGameCard& table = game.m_table;
  check_deck(table, faults);
  check_places(game, faults);
  check_out_cards(game, faults);
  if (turn_boundary) check_floor(table, faults);
  check_jokbo(game, turn_boundary, faults);
  std::set<int32_t> dummies;
  for (int seat = 0; seat < kGameSeats; ++seat) {
    check_hand(game.m_player[seat], seat, dummies, faults);
    check_piles(game.m_player[seat], table, seat, faults);
  }
  return faults.take();
}

}  // namespace simtest

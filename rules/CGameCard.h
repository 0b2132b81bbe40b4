#pragma once
// Card catalogue and the table state of one hand: the shuffled deck with its
// draw cursor, the twelve floor (badak) slots, puk owner marks, jokbo
// trackers and out-card marks; part of the hand (CGameManager::m_table). The
// first 716 bytes of the object are the table block of the save file, so the
// field order and widths below are a file layout.
#include <cstddef>
#include <cstdint>
#include <type_traits>

class Random;

// ---- Card catalogue ------------------------------------------------------

inline constexpr int32_t kCardPictures = 51;  // pictures 0..50, tags 0..50
inline constexpr int32_t kFirstBonusPicture = 48;
inline constexpr int32_t kCupPicture = 32;     // ten card that may count as a double pi
inline constexpr int32_t kRainKwangPicture = 44;
inline constexpr int32_t kGodoriBirdVariant = 1;  // ten-card variant of the three godori birds
inline constexpr int32_t kTagNone = -1;
inline constexpr int32_t kTagFirstBombDummy = 51;  // 51..999: bomb dummy cards
inline constexpr int32_t kTagPlayedOut = 1000;     // played-out hand entry

// A tag of one of the 51 cards: not none, a bomb dummy or a played-out entry.
constexpr bool isCardTag(int32_t tag) { return tag >= 0 && tag < kCardPictures; }
constexpr bool isBombDummyTag(int32_t tag) { return tag >= kTagFirstBombDummy && tag < kTagPlayedOut; }

enum CardClass : int32_t { CARD_KWANG = 0, CARD_TEN = 1, CARD_LINE = 2, CARD_PI = 3 };

// Jokbo tracker indices.
enum JokboKind : int32_t { JOKBO_HONGDAN = 0, JOKBO_CHEONGDAN = 1, JOKBO_CHODAN = 2, JOKBO_GODORI = 3 };

// {class, variant} by picture. Variants: kwang 1 rain; ten 1 godori bird,
// 2 cup; line 1 hongdan, 2 cheongdan, 3 chodan, 0 no set; pi the pi value.
inline constexpr int32_t kCardCatalogue[kCardPictures][2] = {
    {0, 0}, {2, 1}, {3, 1}, {3, 1},  // month 0
    {1, 1}, {2, 1}, {3, 1}, {3, 1},  // month 1
    {0, 0}, {2, 1}, {3, 1}, {3, 1},  // month 2
    {1, 1}, {2, 3}, {3, 1}, {3, 1},  // month 3
    {1, 0}, {2, 3}, {3, 1}, {3, 1},  // month 4
    {1, 0}, {2, 2}, {3, 1}, {3, 1},  // month 5
    {1, 0}, {2, 3}, {3, 1}, {3, 1},  // month 6
    {0, 0}, {1, 1}, {3, 1}, {3, 1},  // month 7
    {1, 2}, {2, 2}, {3, 1}, {3, 1},  // month 8
    {1, 0}, {2, 2}, {3, 1}, {3, 1},  // month 9
    {0, 0}, {3, 2}, {3, 1}, {3, 1},  // month 10
    {0, 1}, {1, 0}, {2, 0}, {3, 2},  // month 11
    {3, 2}, {3, 2}, {3, 3},          // bonus cards
};

// Jokbo tracker: {state, owner seat, captured count, alert level}.
enum JokboState : int32_t {
  JOKBO_STATE_BROKEN_PENDING = -2,  // two seats hold cards of the set; the break is still to be shown
  JOKBO_STATE_BROKEN = -1,          // broken and shown
  JOKBO_STATE_UNTOUCHED = 0,
  JOKBO_STATE_OWNED = 1,            // one seat only holds cards of the set
  JOKBO_STATE_COMPLETE = 2,         // completed and shown
};
// Alert levels of an owned set: one card short, or just completed.
enum JokboAlert : int32_t { JOKBO_ALERT_NONE = 0, JOKBO_ALERT_ONE_SHORT = 1, JOKBO_ALERT_COMPLETE = 2 };
struct S_JOKBO_INFO {
  int32_t state;
  int32_t owner;
  int32_t count;
  int32_t alert;
};

class CGameCard {
 public:
  static constexpr int32_t kSlots = 12;
  static constexpr int32_t kSlotPositions = 8;
  static constexpr int32_t kMonths = 12;
  static constexpr int32_t kJokbo = 4;
  static constexpr int32_t kFirstCursor = 50;
  // Bytes of the object that form the table block of the hand snapshot.
  static constexpr size_t kSnapshotBytes = 716;

  // ---- Table state, in file order ----
  int32_t card_deck[kCardPictures];            // picture of each tag
  int32_t badak[kSlots][kSlotPositions];       // floor tags, -1 empty, slot-major
  int32_t puk_owner[kSlots];                   // seat that left a puk on the slot, or -1
  S_JOKBO_INFO jokbo[kJokbo];                  // hongdan, cheongdan, chodan, godori
  int32_t card_cursor;                         // next deck index to draw (50 down to 0)
  uint8_t out_card[kMonths];                   // 1 once a card of the month was captured
  // ---- Not part of the snapshot ----
  int32_t shuffle_count;                       // shuffles since the process started

  CGameCard();  // all zeros

  // Catalogue lookups by picture; -1 for a picture outside 0..50.
  static int32_t getCardClass(int32_t pic);
  static int32_t getCardVariant(int32_t pic);
  // picture / 4 (12 for bonus cards); -1 for a picture outside 0..50.
  static int32_t getMonthCode(int32_t pic) { return (pic >= 0 && pic < kCardPictures) ? pic / 4 : -1; }
  // Pi value a captured card of this picture is worth to a pi debt: the
  // catalogue value of a pi card, 2 for the cup, 0 for anything else.
  static int32_t getPiValue(int32_t pic);

  // Deck and pile. The shuffle seeds `random` with the calendar seconds plus
  // the shuffle count, then draws.
  void init_game(Random& random, int64_t seconds);
  void suffle_card(Random& random, int64_t seconds);
  int32_t move_card_cursor();  // tag to draw, or -1 when the pile is empty
  int32_t get_pic_by_tag(int32_t tag) const { return (tag >= 0 && tag < kCardPictures) ? card_deck[tag] : -1; }
  bool isBonusCard(int32_t tag) const;

  // Floor.
  int32_t get_tag_on_badak(int32_t slot, int32_t pos) const;
  int32_t get_pic_on_badak(int32_t slot, int32_t pos) const;
  int32_t remove_tag_on_badak(int32_t slot, int32_t pos);
  int32_t get_empty_badak() const;
  int32_t get_empty_badak_array(int32_t slot) const;
  int32_t set_tag_to_badak(int32_t tag, int32_t slot);
  int32_t get_dest_badak(int32_t tag, bool allowEmpty, int32_t skipSlot) const;
  // For each month, the first slot whose head card is of that month (-1 when
  // none): get_dest_badak without empty slots, for all months at once.
  void first_slot_of_months(int32_t (&slotOfMonth)[kMonths]) const;
  int32_t get_count_badak_pos_card(int32_t slot) const;
  int32_t get_count_badak_pos_card_except_bonus(int32_t slot) const;
  bool isClean() const;
  int32_t move_badak_card(int32_t destSlot, int32_t srcSlot);
  void set_arrange_badak_blank();

  // Out-card marks and jokbo trackers.
  void set_out_card_unit(int32_t pic);
  int32_t is_out_card_unit(int32_t pic) const;
  void setJokboInfo(int32_t seat, int32_t cardClass, int32_t variant);
};

static_assert(offsetof(CGameCard, card_deck) == 0);
static_assert(offsetof(CGameCard, badak) == 204);
static_assert(offsetof(CGameCard, puk_owner) == 588);
static_assert(offsetof(CGameCard, jokbo) == 636);
static_assert(offsetof(CGameCard, card_cursor) == 700);
static_assert(offsetof(CGameCard, out_card) == 704);
static_assert(offsetof(CGameCard, shuffle_count) == CGameCard::kSnapshotBytes);
static_assert(std::is_standard_layout_v<CGameCard> && std::is_trivially_copyable_v<CGameCard>);

#pragma once
// One seat's holdings during a hand: seven hand entries with their derived
// facts, the four captured piles, the score block and the per-hand counters.
// The record is copied byte for byte into the hand snapshot (624 bytes), so
// its field order and widths are a file layout. Cards are held as tags; the
// table state (CGameCard) turns them into pictures.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "rules/CGameCard.h"

// A hand entry. kind: 0 plain, 1 three of the month held (shake or bomb),
// 3 all four held (president), 4 bonus card, 5 bomb dummy card.
struct S_OWN_CARD {
  int32_t tag;         // -1 never filled, 1000 played out, 51..999 bomb dummy
  int32_t same_month;  // hand cards of this card's month, itself included
  int32_t match_slot;  // floor slot holding the month, or -1
  int32_t kind;
};

enum OwnField : int32_t { OWN_TAG = 0, OWN_SAME_MONTH = 1, OWN_MATCH_SLOT = 2, OWN_KIND = 3 };

enum OwnKind : int32_t {
  OWN_KIND_PLAIN = 0,
  OWN_KIND_THREE = 1,
  OWN_KIND_PRESIDENT = 3,
  OWN_KIND_BONUS = 4,
  OWN_KIND_BOMB_DUMMY = 5,
};

// A captured pile entry: {tag, variant} (the pi value for the pi pile).
struct S_GAIN_CARD {
  int32_t tag;  // below 0: empty
  int32_t value;
};

// Score block, written by the score operations.
struct S_SCORE_INFO {
  int32_t kwang_score;
  int32_t kwang_count;
  int32_t ten_score;   // godori bonus included
  int32_t ten_count;
  int32_t line_score;  // ribbon-set bonuses included
  int32_t line_count;
  int32_t pi_score;
  int32_t pi_count;    // sum of pi values
  int32_t hongdan;     // 3 once earned, else 0
  int32_t cheongdan;
  int32_t chodan;
  int32_t godori;      // 5 once earned, else 0
};

enum WarnFlag : int32_t { WARN_GWANGBAK = 0, WARN_MUNGBAK = 1, WARN_PIBAK = 2, WARN_GOBAK = 3 };

class CGamePlayer {
 public:
  static constexpr int32_t kOwnCards = 7;
  static constexpr int32_t kKwangCards = 5;
  static constexpr int32_t kTenCards = 10;
  static constexpr int32_t kLineCards = 10;
  static constexpr int32_t kPiCards = 28;

  // ---- Seat record, in file order ----
  S_OWN_CARD own[kOwnCards];
  S_GAIN_CARD gain_kwang[kKwangCards];
  S_GAIN_CARD gain_ten[kTenCards];
  S_GAIN_CARD gain_line[kLineCards];
  S_GAIN_CARD gain_pi[kPiCards];
  S_SCORE_INFO score;
  int32_t own_count;         // cards in the hand (bomb dummies included)
  int32_t last_go_score;     // score of the last go/stop decision
  int32_t current_score;     // total score as of the seat's last turn
  int32_t go_count;
  int32_t shake_count;       // shakes and bombs
  int32_t puk_count;
  int32_t cont_puk_count;    // puks in consecutive turns of this seat
  int32_t president_mul;     // 0, or 2^(presidents played on)
  uint8_t warn_flag[4];      // gwangbak, mungbak, pibak, gobak panel marks
  uint8_t first_turn;        // 1 until the end of the seat's first turn
  uint8_t padding[3];        // kept as read from the save file

  CGamePlayer();  // all zeros

  // Hand.
  int32_t init();
  int32_t cplayer_set_tag_to_own(int32_t tag, int32_t index);  // entry used, -1 when out of range
  void cplayer_remove_tag_to_own(int32_t index);
  int32_t cplayer_get_own_card_count() const;
  int32_t getOwnValue(int32_t index, int32_t field) const;  // -1 out of range
  // The hand's card facts, reading pictures and the floor from the hand's
  // `table`; returns a new president month, or -1.
  int32_t cplayer_set_card_info(bool toMove, const CGameCard& table);
  // Sorts the seven entries (whole entries move): regular cards in picture
  // order (the pictures of `table`), then bomb dummies and played-out
  // entries by raw tag.
  void sort_own_cards(const CGameCard& table);

  // Captured piles.
  int32_t insert_card_kwang(int32_t tag, int32_t variant);
  int32_t insert_card_ten(int32_t tag, int32_t variant);
  int32_t insert_card_line(int32_t tag, int32_t variant);
  int32_t insert_card_pi(int32_t tag, int32_t piValue);
  int32_t delete_card_pi(int32_t owed);
  bool arrangePi();
  int32_t _get_count_getcard(int32_t cardClass, bool weighted, int32_t stopTag) const;
  int32_t get_pi_count(bool weighted, int32_t stopTag) const;
  int32_t get_last_tag(int32_t cardClass) const;
  int32_t _get_tag_last_pi() const;
  int32_t getGainValue(int32_t cardClass, int32_t index, int32_t field) const;

  // Scores.
  int32_t get_eff_gwang() const;
  int32_t get_score_gwang();
  int32_t get_score_ten();
  int32_t get_score_line();
  int32_t get_score_pi();
  int32_t get_game_score();
  int32_t get_score_by_type(int32_t cardClass);

  // Pile of a class 0..3 and its capacity; nullptr / 0 for another class.
  S_GAIN_CARD* gain_pile(int32_t cardClass);
  const S_GAIN_CARD* gain_pile(int32_t cardClass) const;
  static int32_t gain_capacity(int32_t cardClass) {
    switch (cardClass) {
      case CARD_KWANG: return kKwangCards;
      case CARD_TEN: return kTenCards;
      case CARD_LINE: return kLineCards;
      case CARD_PI: return kPiCards;
      default: return 0;
    }
  }

 private:
  int32_t insert_card(int32_t cardClass, int32_t tag, int32_t value);
};

static_assert(sizeof(CGamePlayer) == 624);
static_assert(offsetof(CGamePlayer, own) == 0);
static_assert(offsetof(CGamePlayer, gain_kwang) == 112);
static_assert(offsetof(CGamePlayer, gain_ten) == 152);
static_assert(offsetof(CGamePlayer, gain_line) == 232);
static_assert(offsetof(CGamePlayer, gain_pi) == 312);
static_assert(offsetof(CGamePlayer, score) == 536);
static_assert(offsetof(CGamePlayer, own_count) == 584);
static_assert(offsetof(CGamePlayer, last_go_score) == 588);
static_assert(offsetof(CGamePlayer, current_score) == 592);
static_assert(offsetof(CGamePlayer, go_count) == 596);
static_assert(offsetof(CGamePlayer, shake_count) == 600);
static_assert(offsetof(CGamePlayer, puk_count) == 604);
static_assert(offsetof(CGamePlayer, cont_puk_count) == 608);
static_assert(offsetof(CGamePlayer, president_mul) == 612);
static_assert(offsetof(CGamePlayer, warn_flag) == 616);
static_assert(offsetof(CGamePlayer, first_turn) == 620);
static_assert(std::is_standard_layout_v<CGamePlayer> && std::is_trivially_copyable_v<CGamePlayer>);

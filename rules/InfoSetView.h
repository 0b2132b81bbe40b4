#pragma once
// What one seat may know when it has to decide: its own hand, the floor,
// every captured pile (so every card seen this hand), how many cards the
// other hands and the pile hold, the scores, go counts, shakes, puks, money
// and panel marks, and, for a choice in the middle of a turn, the cards of
// that turn. The other hands and the order of the pile are not in it: a
// hidden card is only counted. The computer seats above level 0 read nothing
// else.
//
// Everything in the view is kept by the hand snapshot or lies face up on the
// table, and bomb dummy cards are held without their tags (a resume gives
// them new ones), so a resumed hand builds the same view as the unbroken one.
// The view is a plain fixed-size record with no padding: two views hold the
// same knowledge exactly when their bytes are equal, and its hash seeds the
// look-ahead.
#include <cstdint>
#include <type_traits>

#include "rules/CGameCard.h"
#include "rules/CGameManager.h"
#include "rules/CGamePlayer.h"

// The decisions the computer seats take: the hand engine's first four kinds.
enum AiDecisionKind : int32_t {
  AI_DECIDE_CARD = static_cast<int32_t>(DecisionKind::Card),    // which hand entry to play
  AI_DECIDE_FLOOR = static_cast<int32_t>(DecisionKind::Floor),  // which of two floor cards to take (which: 0 played slot, 1 drawn slot)
  AI_DECIDE_CUP = static_cast<int32_t>(DecisionKind::Cup),      // whether the cup counts as a double pi
  AI_DECIDE_GO = static_cast<int32_t>(DecisionKind::GoStop),    // go or stop
};

// True when the computer weighs an engine decision of this kind (its
// AiDecisionKind is the same number); a president is played on, a notice
// acknowledged.
constexpr bool ai_decides(DecisionKind kind) {
  return kind == DecisionKind::Card || kind == DecisionKind::Floor || kind == DecisionKind::Cup ||
         kind == DecisionKind::GoStop;
}

// A card of another seat's hand in the view: there, but not known.
inline constexpr int32_t kTagHidden = -2;

class InfoSetView {
 public:
  uint64_t money[kGameSeats];
  uint64_t seed_money;
  int32_t seat;           // the seat deciding (the seat to move)
  int32_t kind;           // AiDecisionKind
  int32_t which;          // floor choice: 0 played slot, 1 drawn slot; else 0
  int32_t turn_seat;
  int32_t first_seat;
  int32_t first_go_seat;
  int32_t nagari;
  int32_t cup_choice;
  int32_t ai_level;
  int32_t level;
  int32_t event;          // the turn's pending event code (-1 none)
  int32_t unused;         // keeps the record free of padding
  int32_t pic[kCardPictures];  // picture of each tag the seat has seen, -1 hidden
  int32_t floor[CGameCard::kSlots][CGameCard::kSlotPositions];
  int32_t puk_owner[CGameCard::kSlots];
  S_JOKBO_INFO jokbo[CGameCard::kJokbo];
  int32_t cursor;              // the pile holds cursor + 1 cards
  uint8_t out_card[CGameCard::kMonths];
  // The seat records; another seat's hand holds kTagHidden entries for its
  // cards, then its bomb dummies (tag kTagFirstBombDummy), then played-out
  // entries. The deciding seat's own bomb dummies also read kTagFirstBombDummy.
  CGamePlayer seats[kGameSeats];
  // The turn in progress (floor and cup choices); zeros for the other kinds.
  int32_t played_tag[kTurnListSize];
  int32_t played_index[kTurnListSize];
  int32_t played_slot;
  int32_t played_pos;
  int32_t drawn_slot;
  int32_t drawn_tag;
  int32_t drawn_pos;
  int32_t played_get[kTurnListSize];
  int32_t drawn_get[kTurnListSize];
  int32_t pi_owed;
  int32_t bomb_flag;

  // The view of `seat` in the hand held by `game` for a decision of `kind`.
  static void build(const CGameManager& game, int32_t seat, int32_t kind, int32_t which, InfoSetView& out);

  // A hash of the whole view (seat and kind included): the seed of the
  // look-ahead of this decision.
  uint64_t hash() const;

  // Cards the seat has not seen: in the other hands and the pile.
  int32_t hiddenCount() const;

  // A whole hand consistent with the view: the hidden pictures dealt at
  // random (from `seed`) over the other hands and the pile, the pile's last
  // card a regular one as in every deal. Everything seen is as in the view,
  // and the hand engine waits for the view's decision.
  void sample(uint64_t seed, CGameManager& out) const;

 private:
  void waitForDecision(CGameManager& game, int32_t nextDummyTag) const;
};

static_assert(std::is_trivially_copyable_v<InfoSetView>);
static_assert(std::has_unique_object_representations_v<InfoSetView>, "the view must have no padding bytes");

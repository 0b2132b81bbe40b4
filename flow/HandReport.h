#pragma once
// What one hand did, as far as the flow saw it: the deck, every play, how it
// ended, the settlement records and the money after it. The simulator and the
// table's autoplay print it as one line per hand (HandLine.h).
#include <cstdint>

#include "rules/CGameCard.h"
#include "rules/CGameManager.h"

// Enough for a hand: 7 plays per seat plus the plays of bonus cards from hands.
inline constexpr int32_t kMaxTurnsPerHand = 40;

// Decisions of the computer seats (and of seat 0 played by the simulator's
// policy) counted by level with the time they took, kept only while counting
// is on (the simulator's summary).
struct S_AI_DECISION_TIMES {
  bool on;
  int64_t decisions[4];  // by computer level
  int64_t nanos[4];
};

// The word a hand end is written as ("stop", "nagari", ...).
const char* hand_end_name(HandEnd end);

// One play: the seat, the hand column chosen, the tag played, the regular tag
// drawn (-1 for a bonus play) and the resolution code (-1 for a bonus play).
struct TurnEntry {
  int32_t seat;
  int32_t column;
  int32_t tag;
  int32_t drawn;
  int32_t result;
};

struct RecordEntry {
  int32_t loser;
  uint64_t owed;
  uint64_t paid;
  int32_t total;  // total multiplier
  int32_t score;  // winner score
};

struct HandReport {
  int32_t first_seat;
  bool resumed;
  int32_t deck[kCardPictures];
  TurnEntry turns[kMaxTurnsPerHand];
  int32_t turn_count;
  HandEnd end;
  int32_t winner;  // -1 for a nagari and a cut hand
  int32_t scores[kGameSeats];
  bool has_records;  // settlement records were built during this hand in this run
  RecordEntry records[2];
  uint64_t money[kGameSeats];
  int32_t level;
  int32_t big;  // the profile's big-game multiplier
};

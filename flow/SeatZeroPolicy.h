#pragma once
// The fixed policy by which seat 0 plays when nobody is at the table (the
// simulator, the table's autoplay and the tests that follow them): the same
// decisions a computer seat takes at seat 0's level (level 0 seeded with the
// calendar seconds), and play on with a president in hand. With `times`, the
// decision is counted by level.
#include <cstdint>

#include "flow/HandReport.h"
#include "rules/CGameManager.h"

// The hand column seat 0 plays.
int32_t seat_zero_card(CGameManager& game, S_AI_DECISION_TIMES* times = nullptr);

// The answer to the decision popup of the question record's kind: go/stop,
// the floor card, the cup as asked of a computer seat; 0 (play on) for a
// president in hand; 0 for the notices and the floor president, whose answer
// is not read.
int32_t seat_zero_answer(CGameManager& game, S_AI_DECISION_TIMES* times = nullptr);

// Seat 0's decisions in a table nobody watches: the fixed policy above by
// default; a test scripts its own to build its scenario.
class SeatZeroPlayer {
 public:
  virtual ~SeatZeroPlayer() = default;
  // The hand column to play.
  virtual int32_t card(CGameManager& game, S_AI_DECISION_TIMES* times) { return seat_zero_card(game, times); }
  // The answer to the decision popup of the question record's kind.
  virtual int32_t answer(CGameManager& game, S_AI_DECISION_TIMES* times) { return seat_zero_answer(game, times); }
};

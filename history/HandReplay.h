#pragma once
// A recorded hand replayed through the hand engine one recorded decision at
// a time: set up from the record's start state and the shuffle of its seed,
// then each next() answers the decision the replay stopped at with the
// record's and runs the engine on to the next decision it asks for (event
// notices acknowledged, as the table does) or to the hand's end. The rules'
// events of that stretch go to the sink given. The turn order is the
// engine's alone; the verifier and the review both walk a hand through this.
#include <cstddef>

#include "history/HandRecord.h"
#include "rules/CGameManager.h"
#include "rules/HandEngine.h"

namespace history {

class HandReplay {
 public:
  enum class Stop : uint8_t {
    Dealt,     // set up, the deal not run yet (before the first next())
    Decision,  // a recorded decision is pending: pending(), answered() is its index
    Ended,     // the hand ended (won: the money has moved; or a nagari)
    Short,     // the hand asks for a decision the record does not hold
    Endless,   // the hand did not end within any sane number of steps
    Refused,   // the record's next decision is not what the hand asks, or not allowed
  };

  explicit HandReplay(const HandRecord& record);

  // From Dealt or Decision: answers the pending decision with the record's
  // next one (none at Dealt), then runs to the next stop. A recorded
  // decision of another kind or seat than the pending one, or one the rules
  // do not allow, is not applied (Refused). Elsewhere it does nothing and
  // returns the stop it is at.
  Stop next(HandEventSink& sink);

  // Whether the rules allow `value` as the answer to `pending` in `hand`.
  static bool allowed(const CGameManager& hand, const S_PENDING_DECISION& pending, int32_t value);
  // Whether the record's next decision is the pending one's kind and seat
  // and allowed.
  bool next_fits() const;

  Stop stop() const { return stop_; }
  const CGameManager& hand() const { return hand_; }
  // The decision the hand waits for at a Decision or Short stop.
  const S_PENDING_DECISION& pending() const { return HandEngine::decision(hand_); }
  // How many recorded decisions were answered so far.
  size_t answered() const { return answered_; }
  const HandRecord& record() const { return record_; }

 private:
  Stop run(HandEventSink& sink);

  HandRecord record_;
  CGameManager hand_;
  Stop stop_ = Stop::Dealt;
  size_t answered_ = 0;
};

}  // namespace history

#pragma once
// The checks of verify_hand (Verifier.h), done a piece at a time so that a
// frame can spend a bounded time on them: the first piece checks the deck,
// the check code and the levels' version; each later piece checks one
// recorded decision (with its level-1/2/3 recomputation, the costly part)
// and replays the hand on to the next; the last checks the end. The verdict
// is verify_hand's: verify_hand is this run to its end.
#include <chrono>
#include <optional>

#include "history/HandReplay.h"
#include "history/Verifier.h"

namespace history {

class HandVerification {
 public:
  // `with_end`: false leaves out the check of the end (a record whose end
  // is still to be rebuilt from the replay).
  explicit HandVerification(const HandRecord& record, bool with_end = true);

  // Does pieces while the time spent in this call plus the cost of the last
  // piece stays within `budget`, at least one; true while checks are left.
  // A piece is never cut: one decision recomputed at level 3 may take longer
  // than a small budget.
  bool step(std::chrono::microseconds budget);
  // Exactly one piece; true while checks are left.
  bool step_once();

  bool done() const { return verdict_.has_value(); }
  // The verdict once done().
  const Verdict& verdict() const { return *verdict_; }
  // The hand as the replay left it (at its end once every check passed).
  const CGameManager& hand() const { return replay_.hand(); }
  // How many recorded decisions were checked so far.
  size_t checked() const { return replay_.answered(); }

 private:
  void check_start();
  void check_next_decision();
  void finish(Verdict verdict) { verdict_ = std::move(verdict); }

  const HandRecord& record() const { return replay_.record(); }

  HandReplay replay_;
  bool with_end_;
  bool started_ = false;
  std::optional<Verdict> verdict_;
  std::chrono::steady_clock::duration last_piece_{};
};

}  // namespace history

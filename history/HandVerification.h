#pragma once
// The checks of verify_hand (Verifier.h), done a piece at a time so that a
// frame can spend a bounded time on them: the first piece checks the deck,
// the check code and the levels' version; each later piece checks one
// recorded decision (with its level-1/2/3 recomputation, the costly part)
// and replays the hand on to the next; the last checks the end. A level-2 or
// level-3 recomputation is the computer's own search, which is itself cut
// into slices (its answer does not depend on where), so no call needs to run
// much past its budget. The verdict is verify_hand's: verify_hand is this run
// to its end.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "history/HandReplay.h"
#include "history/Verifier.h"
#include "rules/AiSearch.h"

namespace history {

class HandVerification {
 public:
  // `with_end`: false leaves out the check of the end (a record whose end
  // is still to be rebuilt from the replay).
  explicit HandVerification(const HandRecord& record, bool with_end = true);
  ~HandVerification();
  HandVerification(const HandVerification&) = delete;
  HandVerification& operator=(const HandVerification&) = delete;

  // Checks until `budget` is used (a search's slice ends at it; any other
  // piece is short), and at least one piece or one playout of a search;
  // true while checks are left.
  bool step(std::chrono::microseconds budget);
  // Exactly one piece, a searched decision's whole search with it; true
  // while checks are left.
  bool step_once();

  bool done() const { return verdict_.has_value(); }
  // The verdict once done().
  const Verdict& verdict() const { return *verdict_; }
  // The hand as the replay left it (at its end once every check passed).
  const CGameManager& hand() const { return replay_.hand(); }
  // How many recorded decisions were checked so far.
  size_t checked() const { return replay_.answered(); }

 private:
  void piece();
  void check_start();
  void check_next_decision();
  void finish_search();
  void answer_and_replay_on();
  void finish(Verdict verdict) { verdict_ = std::move(verdict); }

  const HandRecord& record() const { return replay_.record(); }

  HandReplay replay_;
  bool with_end_;
  bool started_ = false;
  std::optional<Verdict> verdict_;
  // The search recomputing a level-2 or level-3 decision, while searching_.
  std::unique_ptr<AiSearch> search_;
  bool searching_ = false;
  int32_t searching_level_ = 0;
};

}  // namespace history

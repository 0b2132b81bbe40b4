#pragma once
// A recorded hand as the review shows it: a list of moves, each the hand's
// value after it and its caption. Move 0 is the deal (up to the first
// decision); move k answers the record's decision k-1 and runs the engine's
// steps that follow up to the next decision or the end. The values are all
// kept (a hand is one fixed-size value, a few dozen moves: about 100 KB a
// hand), so going back a move costs nothing. Built once from the record through the history's
// replay: nothing here saves, draws from a shared generator or calls the
// host. A record the replay cannot follow to its end gives the moves up to
// where it stops.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "history/HandRecord.h"
#include "rules/CGameManager.h"
#include "rules/HandEngine.h"

struct ReviewMove {
  DecisionKind kind = DecisionKind::None;  // None: the deal
  int32_t seat = -1;
  int32_t value = 0;
  std::vector<std::string> caption;  // a line each
  CGameManager hand;                 // the hand after the move
};

class HandReview {
 public:
  explicit HandReview(const history::HandRecord& record);

  size_t size() const { return moves_.size(); }
  const ReviewMove& move(size_t index) const { return moves_[index]; }
  // The replay came to the hand's end with every recorded decision used.
  bool complete() const { return complete_; }
  const history::HandRecord& record() const { return record_; }

 private:
  history::HandRecord record_;
  std::vector<ReviewMove> moves_;
  bool complete_ = false;
};

#pragma once
// Counts one decision and its time by level while the counting is on (and
// there is a count to keep: `times` may be null); reads no clock otherwise.
#include <chrono>
#include <cstdint>

#include "flow/HandReport.h"

class DecisionTimer {
 public:
  DecisionTimer(S_AI_DECISION_TIMES* times, int32_t level)
      : times_(times != nullptr && times->on && level >= 0 && level <= 3 ? times : nullptr), level_(level) {
    if (times_ != nullptr) begin_ = std::chrono::steady_clock::now();
  }
  ~DecisionTimer() {
    if (times_ == nullptr) return;
    const auto spent = std::chrono::steady_clock::now() - begin_;
    ++times_->decisions[level_];
    times_->nanos[level_] += std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
  }
  DecisionTimer(const DecisionTimer&) = delete;
  DecisionTimer& operator=(const DecisionTimer&) = delete;

 private:
  S_AI_DECISION_TIMES* times_;
  int32_t level_;
  std::chrono::steady_clock::time_point begin_{};
};

// The computer seats' decisions. Levels 0 and 1 ask the game manager and go
// on at once (level 0 draws from the hand's generator seeded with the
// calendar seconds). Levels 2 and 3 run their look-ahead here, a slice per
// scheduled step, so that the table never spends more than a slice of a frame on it;
// the number of playouts is fixed, so the answer is the same however it is
// sliced, and the simulator, whose scheduler runs the steps back to back,
// gets the same answer as the table. Seat 0's hint thinks the same way, from
// seat 0's view, while the table waits for the player; its answer is only
// shown.
#include <chrono>

#include "flow/DecisionTimer.h"
#include "flow/HandFlow.h"
#include "platform/os/Clock.h"
#include "rules/InfoSetView.h"

namespace {

// The longest a slice of look-ahead runs in one step (one frame at the table).
constexpr int64_t kThinkSliceNs = 4'000'000;
// The hint's slice is shorter: it runs on frames that also draw the waiting
// table with its looping marks, and the two together stay below the table's
// busiest frame (the opening scatter).
constexpr int64_t kHintSliceNs = 3'000'000;
constexpr int32_t kSearchLevel = 2;

// The look-ahead's slice ends once its time is used.
class SliceClock final : public AiSearch::SliceTimer {
 public:
  explicit SliceClock(int64_t sliceNs) : begin_(std::chrono::steady_clock::now()), slice_ns_(sliceNs) {}
  bool expired() override { return elapsed_ns() >= slice_ns_; }
  int64_t elapsed_ns() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begin_).count();
  }

 private:
  std::chrono::steady_clock::time_point begin_;
  int64_t slice_ns_;
};

}  // namespace

void HandFlow::computer_decide(DecisionKind kind, int32_t which) {
  const int32_t level = game_.getSeatAiLevel(game_.m_turnSeat);
  if (level < kSearchLevel) {
    const int64_t seconds = os::calendar_seconds();
    int32_t answer = 0;
    {
      const DecisionTimer timer(&decision_times_, level);
      switch (kind) {
        case DecisionKind::Card: answer = game_.getAICard(seconds); break;
        case DecisionKind::Floor: answer = game_.getAISelCard(which, seconds); break;
        case DecisionKind::Cup: answer = game_.getAIDpi(seconds); break;
        default: answer = game_.getAIGo(seconds); break;
      }
    }
    computer_answer(kind, answer);
    return;
  }
  start_thought(game_.m_turnSeat, level, kind, which, false);
}

void HandFlow::start_thought(int32_t seat, int32_t level, DecisionKind kind, int32_t which, bool hint) {
  InfoSetView view;
  InfoSetView::build(game_, seat, static_cast<int32_t>(kind), which, view);
  think_.start(view, AiSearch::setupOf(level));
  think_level_ = level;
  think_kind_ = kind;
  think_nanos_ = 0;
  think_for_hint_ = hint;
  // A step still pending from a dropped hint runs the first slice.
  if (!think_step_pending_) computer_think();
}

void HandFlow::computer_think() {
  if (think_kind_ == DecisionKind::None) return;
  SliceClock slice(think_for_hint_ ? kHintSliceNs : kThinkSliceNs);
  const bool done = think_.run(&slice);
  think_nanos_ += slice.elapsed_ns();
  if (!done) {
    think_step_pending_ = true;
    after(0.0f, FlowStep::ComputerThink);
    return;
  }
  const DecisionKind kind = think_kind_;
  think_kind_ = DecisionKind::None;
  if (think_for_hint_) {
    hint_ready(kind, think_.answer());
    return;
  }
  if (decision_times_.on) {
    ++decision_times_.decisions[think_level_];
    decision_times_.nanos[think_level_] += think_nanos_;
  }
  computer_answer(kind, think_.answer());
}

void HandFlow::computer_answer(DecisionKind kind, int32_t answer) {
  if (kind == DecisionKind::Card) {
    selected_column_ = answer;
    game_play_card(selected_column_);
    return;
  }
  answer_decision(answer);
  drive();
}

bool HandFlow::ask_hint() {
  const S_PENDING_DECISION& decision = HandEngine::decision(game_);
  if (think_kind_ != DecisionKind::None || HandEngine::phase(game_) != HandPhase::AwaitDecision) return false;
  if (decision.seat != kHumanSeat || !ai_decides(decision.kind)) return false;
  // The hint thinks as level 2 does: it answers within a few frames.
  start_thought(kHumanSeat, kSearchLevel, decision.kind, decision.which, true);
  return true;
}

void HandFlow::hint_ready(DecisionKind kind, int32_t answer) {
  if (kind == DecisionKind::Card) cards_.mark_hint_card(game_.playerOwnGetTag(kHumanSeat, answer));
  decisions_.show_hint(kind, answer);
}

void HandFlow::drop_hint() {
  if (think_for_hint_) {
    think_for_hint_ = false;
    think_kind_ = DecisionKind::None;
  }
  cards_.clear_hint_mark();
}

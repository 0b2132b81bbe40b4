// The computer seats' decisions. Levels 0 and 1 ask the game manager and go
// on at once (level 0 draws from the shared generator exactly as before).
// Level 2 runs its look-ahead here, a slice per scheduled step, so that the
// table never spends more than a slice of a frame on it; the number of
// playouts is fixed, so the answer is the same however it is sliced, and the
// simulator, whose scheduler runs the steps back to back, gets the same
// answer as the table.
#include <chrono>

#include "flow/HandFlow.h"
#include "rules/InfoSetView.h"

namespace {

// The longest a slice of look-ahead runs in one step (one frame at the table).
constexpr int64_t kThinkSliceNs = 4'000'000;
constexpr int32_t kSearchLevel = 2;

}  // namespace

void HandFlow::computer_decide(int32_t kind, int32_t which) {
  if (game_.getSeatAiLevel(game_.m_turnSeat) < kSearchLevel) {
    switch (kind) {
      case AI_DECIDE_CARD: computer_answer(kind, game_.getAICard()); return;
      case AI_DECIDE_FLOOR: computer_answer(kind, game_.getAISelCard(which)); return;
      case AI_DECIDE_CUP: computer_answer(kind, game_.getAIDpi()); return;
      default: computer_answer(kind, game_.getAIGo()); return;
    }
  }
  InfoSetView view;
  InfoSetView::build(game_, game_.m_turnSeat, kind, which, view);
  think_.start(view);
  think_kind_ = kind;
  think_nanos_ = 0;
  computer_think();
}

void HandFlow::computer_think() {
  if (think_kind_ < 0) return;
  const auto begin = std::chrono::steady_clock::now();
  const bool done = think_.run(kThinkSliceNs);
  think_nanos_ += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begin).count();
  if (!done) {
    after(0.0f, FlowStep::ComputerThink);
    return;
  }
  if (game_.m_aiTimes.on) {
    ++game_.m_aiTimes.decisions[kSearchLevel];
    game_.m_aiTimes.nanos[kSearchLevel] += think_nanos_;
  }
  const int32_t kind = think_kind_;
  think_kind_ = -1;
  computer_answer(kind, think_.answer());
}

void HandFlow::computer_answer(int32_t kind, int32_t answer) {
  switch (kind) {
    case AI_DECIDE_CARD:
      selected_column_ = answer;
      game_play_card(selected_column_);
      return;
    case AI_DECIDE_FLOOR: setPopResultCardSelect(answer); return;
    case AI_DECIDE_CUP: setPopResultDoublePi(answer); return;
    default: setPopResultGo(answer); return;
  }
}

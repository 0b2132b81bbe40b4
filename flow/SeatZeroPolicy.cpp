#include "flow/SeatZeroPolicy.h"

#include "flow/DecisionTimer.h"
#include "platform/os/Clock.h"

namespace {

S_AI_DECISION_TIMES g_uncounted{};

S_AI_DECISION_TIMES& counter(S_AI_DECISION_TIMES* times) { return times != nullptr ? *times : g_uncounted; }

}  // namespace

int32_t seat_zero_card(CGameManager& game, S_AI_DECISION_TIMES* times) {
  const DecisionTimer timer(counter(times), game.getSeatAiLevel(game.m_turnSeat));
  return game.getAICard(os::calendar_seconds());
}

int32_t seat_zero_answer(CGameManager& game, S_AI_DECISION_TIMES* times) {
  const int64_t seconds = os::calendar_seconds();
  switch (game.m_question.kind) {
    case QUESTION_GO_STOP: {
      const DecisionTimer timer(counter(times), game.getSeatAiLevel(game.m_turnSeat));
      return game.getAIGo(seconds);
    }
    case QUESTION_CUP: {
      const DecisionTimer timer(counter(times), game.getSeatAiLevel(game.m_turnSeat));
      return game.getAIDpi(seconds);
    }
    case QUESTION_SELECT_CARD: {
      const DecisionTimer timer(counter(times), game.getSeatAiLevel(game.m_turnSeat));
      return game.getAISelCard(game.m_turn.played_get[0] == kCaptureChoicePending ? 0 : 1, seconds);
    }
    default: return 0;
  }
}

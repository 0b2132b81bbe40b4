/*
 * Lets seat 0 decide through the same AI calls as a computer seat, choosing the call by the kind
 * of question. Each timer lives until its function returns, so it spans the decision.
 */
#include "flow/SeatZeroPolicy.h"

#include "flow/DecisionTimer.h"
#include "platform/os/Clock.h"

int32_t seat_zero_card(CGameManager& game, S_AI_DECISION_TIMES* times) {
  const DecisionTimer timer(times, game.getSeatAiLevel(game.m_turnSeat));
  return game.getAICard(os::calendar_seconds());
}

int32_t seat_zero_answer(CGameManager& game, S_AI_DECISION_TIMES* times) {
  const int32_t kind = game.m_question.kind;
  if (kind != QUESTION_GO_STOP && kind != QUESTION_CUP && kind != QUESTION_SELECT_CARD) return 0;
  const DecisionTimer timer(times, game.getSeatAiLevel(game.m_turnSeat));
  const int64_t seconds = os::calendar_seconds();
  if (kind == QUESTION_GO_STOP) return game.getAIGo(seconds);
  if (kind == QUESTION_CUP) return game.getAIDpi(seconds);
  // Passes 0 while the played card's capture choice is pending, otherwise 1.
  return game.getAISelCard(game.m_turn.played_get[0] == kCaptureChoicePending ? 0 : 1, seconds);
}

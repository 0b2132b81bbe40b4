/*
 * Settles seat 0's choices through the game manager's AI calls; question kinds that have none get
 * 0.
 */
#include "flow/SeatZeroPolicy.h"

int32_t seat_zero_card(CGameManager& game) { return game.getAICard(); }

int32_t seat_zero_answer(CGameManager& game) {
  switch (game.m_question.kind) {
    case QUESTION_GO_STOP: return game.getAIGo();
    case QUESTION_CUP: return game.getAIDpi();
    case QUESTION_SELECT_CARD:
      // Choice 0 while the first capture is still pending, otherwise choice 1.
      return game.getAISelCard(game.m_turn.played_get[0] == kCaptureChoicePending ? 0 : 1);
    default: return 0;
  }
}

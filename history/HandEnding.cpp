/*
 * Copies a finished hand's end, scores, payments and money from the game manager into the
 * history's record types, narrowing seats and cause codes to the record's byte fields.
 */
#include "history/HandEnding.h"

#include <algorithm>

namespace history {

RecordedPayment recorded_payment(const S_WIN_SCORE_INFO& info) {
  return {static_cast<uint8_t>(info.loser_seat), static_cast<int8_t>(info.payer_seat),
          info.winner_score,                     info.total_mul,
          info.money_owed,                       info.money_asked,
          info.money_paid,                       static_cast<uint8_t>(info.short_cause)};
}

void take_ending(const CGameManager& hand, HandRecord& r) {
  r.end = static_cast<uint8_t>(hand.m_engine.end);
  // A nagari has no winner and no payments: the winner becomes -1 and the list stays empty,
  // whatever m_winner and m_scoreInfo hold.
  const bool won = hand.m_engine.end != HandEnd::Nagari;
  r.winner = static_cast<int8_t>(won ? hand.m_winner : -1);
  for (int seat = 0; seat < kSeats; ++seat) r.scores[seat] = hand.m_player[seat].current_score;
  r.payments.clear();
  if (won) {
    for (const S_WIN_SCORE_INFO& info : hand.m_scoreInfo) r.payments.push_back(recorded_payment(info));
  }
  std::copy(std::begin(hand.m_money), std::end(hand.m_money), r.money_after.begin());
}

}  // namespace history

/*
 * Turns one recorded hand into the strings of a list entry. The outcome is settled first and
 * steers the rest: it picks the result word, decides whether an unchanged balance is still shown,
 * and chooses between the winner line and the no-winner line.
 */
#include "frontend/HandListTexts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "frontend/UiText.h"
#include "rules/CGameManager.h"
#include "services/RvUtil.h"

namespace {

std::string deal_time(int64_t seconds) {
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 print as 2026.01.
  const std::tm t = RvUtil::LocalTimeT(seconds);
  char text[80];
  std::snprintf(text, sizeof text, "%04d.%02d.%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min);
  return text;
}

std::string seat_name(int seat) { return seat == 0 ? GetUiText(78) : UiTextWithInts(77, {seat}); }

// Seat 0's money after the hand against its money at the deal, with its sign.
std::string money_change(const history::HandRecord& hand) {
  const uint64_t before = hand.money_at_deal[0], after = hand.money_after[0];
  // The amounts are unsigned, so the smaller is taken from the larger: 5000 before and 3000 after
  // give 2000, and the sign is chosen separately.
  const uint64_t moved = after >= before ? after - before : before - after;
  // Capped before the cast, which could otherwise turn a huge difference negative.
  const int64_t shown = static_cast<int64_t>(std::min<uint64_t>(moved, INT64_MAX));
  std::string sign;
  if (moved != 0) sign = GetResultPhrase(after > before ? kResultSignPlus : kResultSignMinus);
  return sign + RvUtil::SetDigitNumText(shown, 1, 2, true, 1);
}

HandOutcome outcome_of(const history::HandRecord& hand) {
  // A winner outside the seats counts as Nagari, so hand_list_texts can index scores with the
  // winner unchecked.
  if (hand.winner < 0 || hand.winner >= history::kSeats || hand.end == static_cast<uint8_t>(HandEnd::Nagari)) return HandOutcome::Nagari;
  return hand.winner == 0 ? HandOutcome::Won : HandOutcome::Lost;
}

}  // namespace

HandListTexts hand_list_texts(const history::HandRecord& hand) {
  HandListTexts t;
  t.outcome = outcome_of(hand);
  t.when = deal_time(hand.calendar_time);
  switch (t.outcome) {
    case HandOutcome::Won: t.result = GetUiText(kUiTextHandWon); break;
    case HandOutcome::Lost: t.result = GetUiText(kUiTextHandLost); break;
    case HandOutcome::Nagari: t.result = GetUiText(kUiTextHandNagari); break;
  }
  const bool moved = hand.money_after[0] != hand.money_at_deal[0];
  if (t.outcome != HandOutcome::Nagari || moved) t.amount = money_change(hand);
  if (t.outcome == HandOutcome::Nagari) {
    t.winner = GetUiText(kUiTextHandNoWinner);
  } else {
    const int winner = hand.winner;
    t.winner = UiTextWithString(kUiTextHandWinner, seat_name(winner)) + "  " +
               UiTextWithInts(76, {hand.scores[static_cast<size_t>(winner)]});
  }
  t.number = UiTextWithInts(kUiTextHandNumber, {static_cast<long long>(hand.hand_number)});
  t.resumed = hand.resumed != 0;
  return t;
}

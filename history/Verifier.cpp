#include "history/Verifier.h"

#include <algorithm>

#include "history/CheckCode.h"
#include "history/HandEnding.h"
#include "rules/AiLevel.h"
#include "rules/AiSearch.h"
#include "rules/CGameManager.h"
#include "rules/HandEngine.h"
#include "rules/InfoSetView.h"

namespace history {

namespace {

// The replay keeps every score block as the table has it: the level-2
// look-ahead reads whole seat records.
class QuietSink final : public HandEventSink {
 public:
  void on_event(const HandEvent&) override {}
};

Verdict failed(const char* check, std::string reason) {
  return {Verdict::Result::Failed, check, std::move(reason)};
}

std::string str(int64_t value) { return std::to_string(value); }

const char* kind_name(int32_t kind) {
  switch (static_cast<DecisionKind>(kind)) {
    case DecisionKind::Card: return "card";
    case DecisionKind::Floor: return "floor";
    case DecisionKind::Cup: return "cup";
    case DecisionKind::GoStop: return "go_stop";
    case DecisionKind::President: return "president";
    case DecisionKind::FloorPresident: return "floor_president";
    default: return "other";
  }
}

// Whether `value` was an answer the rules allow to the pending decision.
bool legal(const CGameManager& hand, const S_PENDING_DECISION& pending, int32_t value) {
  switch (pending.kind) {
    case DecisionKind::Card: return value >= 0 && value < hand.playerOwnCountCard(pending.seat);
    case DecisionKind::Floor:
    case DecisionKind::Cup:
    case DecisionKind::GoStop:
    case DecisionKind::President: return value == 0 || value == 1;
    case DecisionKind::FloorPresident: return true;
    default: return false;
  }
}

// The hand as it stood at the deal: the recorded seats, money, level and
// flags, and the shuffle of the recorded seed.
void set_up(const HandRecord& r, CGameManager& hand) {
  hand.m_firstSeat = r.first_seat;
  HandEngine::startNewHand(hand, HandInputs{r.shuffle_seed, r.ai_level_code, r.big_game_multiplier});
  std::copy(r.money_at_deal.begin(), r.money_at_deal.end(), std::begin(hand.m_money));
  hand.m_level = r.level;
  hand.m_seedMoney = r.seed_money;
  hand.m_nagari = r.nagari_in;
  hand.m_cupChoice = r.cup_choice;
}

Verdict check_end(const HandRecord& r, const CGameManager& hand) {
  if (static_cast<uint8_t>(hand.m_engine.end) != r.end)
    return failed("end", "ended as " + str(static_cast<int32_t>(hand.m_engine.end)) + ", recorded " + str(r.end));
  const bool won = hand.m_engine.end != HandEnd::Nagari;
  const int32_t winner = won ? hand.m_winner : -1;
  if (winner != r.winner) return failed("end", "winner " + str(winner) + ", recorded " + str(r.winner));
  for (int seat = 0; seat < kSeats; ++seat) {
    if (hand.m_player[seat].current_score != r.scores[seat])
      return failed("end", "seat " + str(seat) + " scored " + str(hand.m_player[seat].current_score) +
                               ", recorded " + str(r.scores[seat]));
  }
  if (r.payments.size() != (won ? 2u : 0u)) return failed("end", "payments recorded: " + str(r.payments.size()));
  for (size_t i = 0; i < r.payments.size(); ++i) {
    const S_WIN_SCORE_INFO& info = hand.m_scoreInfo[i];
    if (!(recorded_payment(info) == r.payments[i]))
      return failed("end", "payment " + str(i) + ": owed " + str(info.money_owed) + " paid " + str(info.money_paid) +
                               ", recorded owed " + str(r.payments[i].owed) + " paid " + str(r.payments[i].paid));
  }
  for (int seat = 0; seat < kSeats; ++seat) {
    if (hand.m_money[seat] != r.money_after[seat])
      return failed("end", "seat " + str(seat) + " ended with " + str(static_cast<int64_t>(hand.m_money[seat])) +
                               ", recorded " + str(static_cast<int64_t>(r.money_after[seat])));
  }
  return {};
}

// One recorded decision against the pending one; the recomputed answer of a
// computer seat above level 0 too.
Verdict check_decision(const HandRecord& r, const CGameManager& hand, size_t index) {
  const S_PENDING_DECISION& pending = HandEngine::decision(hand);
  const RecordedDecision& d = r.decisions[index];
  const std::string which = "decision " + str(static_cast<int64_t>(index)) + ": ";
  if (d.kind != static_cast<uint8_t>(pending.kind) || d.seat != pending.seat) {
    return failed("decision", which + "the hand asked seat " + str(pending.seat) + " for " +
                                  kind_name(static_cast<int32_t>(pending.kind)) + ", recorded seat " + str(d.seat) +
                                  " " + kind_name(d.kind));
  }
  if (!legal(hand, pending, d.value))
    return failed("decision", which + kind_name(d.kind) + " " + str(d.value) + " of seat " + str(d.seat) + " is not allowed");
  const int32_t level = ai_seat_level(r.ai_level_code, pending.seat);
  if (level == 0 || !ai_decides(pending.kind)) return {};
  InfoSetView view;
  InfoSetView::build(hand, pending.seat, static_cast<int32_t>(pending.kind), pending.which, view);
  const int32_t own = AiSearch::decide(view, level);
  if (own != d.value) {
    return failed("no_peeking", which + "seat " + str(d.seat) + " at level " + str(level) + " chose " +
                                    kind_name(d.kind) + " " + str(d.value) + "; from its own view it chooses " +
                                    str(own));
  }
  return {};
}

Verdict replay(const HandRecord& r, CGameManager& hand) {
  QuietSink quiet;
  HandEventSink& sink = quiet;
  const HandInputs inputs{r.calendar_time, r.ai_level_code, r.big_game_multiplier};
  size_t next = 0;
  // A hand has at most a few dozen steps; a record that never lets it end
  // is cut off.
  for (int steps = 0; steps < 100000; ++steps) {
    switch (HandEngine::advance(hand, inputs, sink)) {
      case HandStop::Step:
      case HandStop::Save: break;
      case HandStop::Decision: {
        if (HandEngine::decision(hand).kind == DecisionKind::Notice) {
          HandEngine::answer(hand, 0);
          break;
        }
        if (next >= r.decisions.size())
          return failed("decision", "the record ends after " + str(static_cast<int64_t>(next)) +
                                        " decisions; the hand goes on");
        Verdict verdict = check_decision(r, hand, next);
        if (verdict.result != Verdict::Result::Ok) return verdict;
        HandEngine::answer(hand, r.decisions[next++].value);
        break;
      }
      case HandStop::Settle:
      case HandStop::HandOver: {
        if (next != r.decisions.size())
          return failed("decision", "the hand ended after " + str(static_cast<int64_t>(next)) + " of " +
                                        str(static_cast<int64_t>(r.decisions.size())) + " decisions");
        return {};
      }
    }
  }
  return failed("decision", "the hand does not end");
}

// Every check but the end's: the hand is replayed to its end in `hand`.
Verdict replay_checked(const HandRecord& r, CGameManager& hand) {
  set_up(r, hand);
  for (int tag = 0; tag < kDeckCards; ++tag) {
    if (hand.m_table.card_deck[tag] != r.deck[tag])
      return failed("deck", "tag " + str(tag) + " holds picture " + str(r.deck[tag]) + "; the shuffle of seed " +
                                str(r.shuffle_seed) + " gives " + str(hand.m_table.card_deck[tag]));
  }
  if (check_code(r) != r.check_code)
    return failed("check_code", "the code shown was " + hex(r.check_code, 8) + "; version, deck and salt give " +
                                    hex(check_code(r), 8));
  const bool recomputes = std::any_of(r.decisions.begin(), r.decisions.end(), [&](const RecordedDecision& d) {
    return ai_seat_level(r.ai_level_code, d.seat) > 0;
  });
  if (recomputes && r.levels_version != kComputerLevelsVersion)
    return {Verdict::Result::Unknown, "no_peeking",
            "played with version " + str(r.levels_version) + " of the computer levels; this verifier has version " +
                str(kComputerLevelsVersion)};
  return replay(r, hand);
}

}  // namespace

Verdict verify_hand(const HandRecord& r) {
  CGameManager hand;
  const Verdict replayed = replay_checked(r, hand);
  return replayed.result == Verdict::Result::Ok ? check_end(r, hand) : replayed;
}

Verdict rebuild_ending(HandRecord& r) {
  CGameManager hand;
  const Verdict replayed = replay_checked(r, hand);
  if (replayed.result == Verdict::Result::Ok) take_ending(hand, r);
  return replayed;
}

}  // namespace history

/*
 * Drives the hand engine from a record. set_up() builds the hand as dealt, next() applies one
 * recorded answer, and run() advances the engine until it needs another or the hand ends. run()
 * reports Decision only while a recorded decision is left, so next_fits() can index the list
 * without a check of its own.
 */
#include "history/HandReplay.h"

#include <algorithm>

namespace history {

namespace {

// A hand has at most a few dozen steps; a record that never lets it end is
// cut off.
constexpr int kMaxSteps = 100000;

// The hand as it stood at the deal: the recorded seats, money, level and
// flags, and the shuffle of the recorded seed.
void set_up(const HandRecord& r, CGameManager& hand) {
  hand.m_firstSeat = r.first_seat;
  // The first input is the shuffle seed here, while run() gives the calendar time in the same
  // place. Money, level and flags are put in after this call.
  HandEngine::startNewHand(hand, HandInputs{r.shuffle_seed, r.ai_level_code, r.big_game_multiplier});
  std::copy(r.money_at_deal.begin(), r.money_at_deal.end(), std::begin(hand.m_money));
  hand.m_level = r.level;
  hand.m_seedMoney = r.seed_money;
  hand.m_nagari = r.nagari_in;
  hand.m_cupChoice = r.cup_choice;
}

}  // namespace

HandReplay::HandReplay(const HandRecord& record) : record_(record) { set_up(record_, hand_); }

bool HandReplay::allowed(const CGameManager& hand, const S_PENDING_DECISION& pending, int32_t value) {
  switch (pending.kind) {
    // With seven cards in the seat's hand, 0 to 6 pass.
    case DecisionKind::Card: return value >= 0 && value < hand.playerOwnCountCard(pending.seat);
    case DecisionKind::Floor:
    case DecisionKind::Cup:
    case DecisionKind::GoStop:
    case DecisionKind::President: return value == 0 || value == 1;
    case DecisionKind::FloorPresident: return true;
    default: return false;
  }
}

bool HandReplay::next_fits() const {
  if (stop_ != Stop::Decision) return false;
  const RecordedDecision& d = record_.decisions[answered_];
  return d.kind == static_cast<uint8_t>(pending().kind) && d.seat == pending().seat &&
         allowed(hand_, pending(), d.value);
}

HandReplay::Stop HandReplay::next(HandEventSink& sink) {
  if (stop_ == Stop::Decision) {
    if (!next_fits()) {
      stop_ = Stop::Refused;
      return stop_;
    }
    HandEngine::answer(hand_, record_.decisions[answered_++].value);
  } else if (stop_ != Stop::Dealt) {
    return stop_;
  }
  stop_ = run(sink);
  return stop_;
}

HandReplay::Stop HandReplay::run(HandEventSink& sink) {
  const HandInputs inputs{record_.calendar_time, record_.ai_level_code, record_.big_game_multiplier};
  for (int steps = 0; steps < kMaxSteps; ++steps) {
    switch (HandEngine::advance(hand_, inputs, sink)) {
      case HandStop::Step:
      case HandStop::Save: break;
      case HandStop::Decision:
        if (pending().kind == DecisionKind::Notice) {
          // Notices are not taken from the record: they get a 0 and leave answered_ as it is, so
          // it still names the next recorded decision.
          HandEngine::answer(hand_, 0);
          break;
        }
        return answered_ < record_.decisions.size() ? Stop::Decision : Stop::Short;
      case HandStop::Settle:
      case HandStop::HandOver: return Stop::Ended;
    }
  }
  return Stop::Endless;
}

}  // namespace history

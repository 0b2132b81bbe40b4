/*
 * Runs a whole hand through HandEngine without a table and collects three things side by side: the
 * HandRecord, copies of the hand, and the counts LiveSink makes from the engine's events. A state
 * is copied before each answer and a new move is opened with it, so moves[i] holds what happened
 * on the way to states[i]. A hand with 3 decisions gives 4 of each.
 */
#include "tests/flow/LiveHand.h"

#include <algorithm>

#include "history/CheckCode.h"
#include "history/HandEnding.h"
#include "rules/HandEngine.h"

namespace livehand {

namespace {

class LiveSink final : public HandEventSink {
 public:
  explicit LiveSink(const CGameManager& hand) : hand_(hand) {}
  void on_event(const HandEvent& e) override {
    LiveMove& m = moves.back();
    switch (e.kind) {
      case HandEventKind::Puk: m.puks += e.c == PLAY_RESULT_PUK; return;
      case HandEventKind::Kiss: ++m.kisses; return;
      case HandEventKind::Played: m.ddadaks += e.d == PLAY_RESULT_DDADAK; return;
      case HandEventKind::Bomb: ++m.bombs; return;
      case HandEventKind::Swept: ++m.sweeps; return;
      case HandEventKind::Won: ++m.wins; return;
      case HandEventKind::Nagari: ++m.nagaris; return;
      case HandEventKind::Went: ++m.goes; return;
      // A Gained with d 1 only counts the card; the next PiArranged names the seat it is charged
      // to. Two such gains and then PiArranged for seat 2 add 2 to stolen_from[2].
      case HandEventKind::Gained:
        if (e.d == 1) {
          ++pending_;
          m.taker = hand_.m_turnSeat;
        }
        return;
      case HandEventKind::PiArranged:
        if (pending_ > 0) m.stolen_from[e.seat] += pending_;
        pending_ = 0;
        return;
      default: return;
    }
  }
  // The first entry takes the events before any decision, so moves.back() is valid from the start.
  std::vector<LiveMove> moves{1};

 private:
  const CGameManager& hand_;
  int pending_ = 0;
};

}  // namespace

// One hand played live from a fresh hand, as the table plays it: dealt with
// the calendar seconds, each decision the computer level's answer (seat 0
// included), notices acknowledged. The record is what the game's recorder
// keeps.
LiveHand PlayLive(int64_t seconds, int32_t levels, int32_t first_seat) {
  LiveHand live;
  CGameManager hand;
  hand.m_firstSeat = first_seat;
  const HandInputs inputs{seconds, levels, 1};
  HandEngine::startNewHand(hand, inputs);
  // The money and stake of a profile at its first level.
  for (uint64_t& money : hand.m_money) money = 200000;
  hand.m_seedMoney = 100;
  history::HandRecord& r = live.record;
  r.hand_number = 1;
  r.calendar_time = seconds;
  // With one shuffle the seed is the calendar seconds; each further shuffle adds one.
  r.shuffle_seed = seconds + hand.m_table.shuffle_count - 1;
  r.ai_level_code = static_cast<uint8_t>(levels);
  r.first_seat = static_cast<uint8_t>(first_seat);
  std::copy(std::begin(hand.m_money), std::end(hand.m_money), r.money_at_deal.begin());
  r.level = hand.m_level;
  r.seed_money = hand.m_seedMoney;
  for (int tag = 0; tag < history::kDeckCards; ++tag) r.deck[tag] = static_cast<uint8_t>(hand.m_table.card_deck[tag]);
  r.salt = history::derived_salt(seconds, r.hand_number);
  // The record has no decisions and no ending yet, so neither goes into this value.
  r.check_code = history::check_code(r);
  LiveSink live_sink(hand);
  HandEventSink& sink = live_sink;
  for (int steps = 0; steps < 100000; ++steps) {
    const HandStop stop = HandEngine::advance(hand, inputs, sink);
    if (stop == HandStop::Settle || stop == HandStop::HandOver) break;
    if (stop != HandStop::Decision) continue;
    const S_PENDING_DECISION pending = HandEngine::decision(hand);
    // A notice gets no state, move or record entry; its events count for the move already open.
    if (pending.kind == DecisionKind::Notice) {
      HandEngine::answer(hand, 0);
      continue;
    }
    live.states.push_back(hand);
    int32_t value = 0;
    switch (pending.kind) {
      case DecisionKind::Card: value = hand.getAICard(seconds); break;
      case DecisionKind::Floor: value = hand.getAISelCard(pending.which, seconds); break;
      case DecisionKind::Cup: value = hand.getAIDpi(seconds); break;
      case DecisionKind::GoStop: value = hand.getAIGo(seconds); break;
      case DecisionKind::President: value = static_cast<int32_t>(seconds % 2); break;
      default: value = 1; break;
    }
    r.decisions.push_back({static_cast<uint8_t>(pending.kind), static_cast<uint8_t>(pending.seat),
                           static_cast<int16_t>(value)});
    // Opened before answer(), so what the answer sets off is counted here and not in the move
    // before.
    live_sink.moves.emplace_back();
    HandEngine::answer(hand, value);
  }
  live.states.push_back(hand);
  history::take_ending(hand, r);
  live.moves = live_sink.moves;
  return live;
}


}  // namespace livehand

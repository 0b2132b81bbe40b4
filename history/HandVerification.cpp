/*
 * Replays a recorded hand and compares it with its record, ending in one verdict: the first check
 * that does not pass, or Ok. The deal comes first (deck, check code, level versions), then the
 * decisions in turn, then the end when asked for. A computer seat's decision is also computed
 * again from that seat's view, either at once or as a search that can pause and go on over several
 * step() calls. Between calls the state is the replay's position plus searching_, searching_level_
 * and search_; a pending decision is answered only after its check has passed.
 */
#include "history/HandVerification.h"

#include <algorithm>
#include <memory>
#include <string>

#include "history/CheckCode.h"
#include "history/HandEnding.h"
#include "rules/AiLevel.h"
#include "rules/AiSearch.h"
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
  // A won hand has to hold two payments, as a table of three seats has two losers, and a nagari
  // none.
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

// The levels whose decisions are searched (long enough to be cut into
// slices); below them a decision is recomputed at once.
constexpr int32_t kSearchingLevel = 2;

// One recorded decision against the pending one: asked of that seat, of that
// kind, and allowed.
Verdict check_recorded(const HandRecord& r, const CGameManager& hand, size_t index) {
  const S_PENDING_DECISION& pending = HandEngine::decision(hand);
  const RecordedDecision& d = r.decisions[index];
  const std::string which = "decision " + str(static_cast<int64_t>(index)) + ": ";
  // Kind and seat come first, since allowed() judges the value by the pending decision alone: a
  // recorded go_stop 1 would otherwise pass as the answer to a cup choice.
  if (d.kind != static_cast<uint8_t>(pending.kind) || d.seat != pending.seat) {
    return failed("decision", which + "the hand asked seat " + str(pending.seat) + " for " +
                                  kind_name(static_cast<int32_t>(pending.kind)) + ", recorded seat " + str(d.seat) +
                                  " " + kind_name(d.kind));
  }
  if (!HandReplay::allowed(hand, pending, d.value))
    return failed("decision", which + kind_name(d.kind) + " " + str(d.value) + " of seat " + str(d.seat) + " is not allowed");
  return {};
}

// The level whose decision the recorded one must equal, 0 when it is not
// recomputed (a level-0 seat, or a decision the computer does not make).
int32_t recomputed_level(const HandRecord& r, const CGameManager& hand) {
  const S_PENDING_DECISION& pending = HandEngine::decision(hand);
  const int32_t level = ai_seat_level(r.ai_level_code, pending.seat);
  return ai_decides(pending.kind) ? level : 0;
}

// The recorded decision against the one the seat's level takes from its own
// view.
Verdict check_recomputed(const HandRecord& r, size_t index, int32_t level, int32_t own) {
  const RecordedDecision& d = r.decisions[index];
  if (own == d.value) return {};
  return failed("no_peeking", "decision " + str(static_cast<int64_t>(index)) + ": seat " + str(d.seat) +
                                  " at level " + str(level) + " chose " + kind_name(d.kind) + " " + str(d.value) +
                                  "; from its own view it chooses " + str(own));
}

// A slice of a search ends at a deadline.
class Deadline final : public AiSearch::SliceTimer {
 public:
  // The steady clock does not jump when the calendar time is set, so a slice keeps its length.
  explicit Deadline(std::chrono::microseconds budget) : at_(std::chrono::steady_clock::now() + budget) {}
  bool expired() override { return std::chrono::steady_clock::now() >= at_; }

 private:
  std::chrono::steady_clock::time_point at_;
};

// The deck, the check code and whether this verifier can recompute the
// hand's computer decisions.
Verdict check_deal(const HandRecord& r, const CGameManager& hand) {
  // The replay's deck was shuffled from the recorded seed, so this ties the seed to the recorded
  // deck; the check code below then ties that deck to the code shown.
  for (int tag = 0; tag < kDeckCards; ++tag) {
    if (hand.m_table.card_deck[tag] != r.deck[tag])
      return failed("deck", "tag " + str(tag) + " holds picture " + str(r.deck[tag]) + "; the shuffle of seed " +
                                str(r.shuffle_seed) + " gives " + str(hand.m_table.card_deck[tag]));
  }
  if (check_code(r) != r.check_code)
    return failed("check_code", "the code shown was " + hex(r.check_code, 8) + "; version, deck and salt give " +
                                    hex(check_code(r), 8));
  // Looks at the seats that took decisions at a level above 0. A hand of set 1 is still recomputed
  // when they are at level 1 or 2, whose versions are the same in both sets. Level 3 had version 1
  // then and has 2 now, so the verdict is Unknown rather than Failed, as a different answer would
  // prove nothing.
  const auto other_version = std::find_if(r.decisions.begin(), r.decisions.end(), [&](const RecordedDecision& d) {
    const int32_t level = ai_seat_level(r.ai_level_code, d.seat);
    return level > 0 && !same_level_version(r.levels_version, level);
  });
  if (other_version != r.decisions.end())
    return {Verdict::Result::Unknown, "no_peeking",
            "played with version " + str(r.levels_version) + " of the computer levels, whose level " +
                str(ai_seat_level(r.ai_level_code, other_version->seat)) + " this verifier (version " +
                str(kComputerLevelsVersion) + ") does not have"};
  return {};
}

}  // namespace

HandVerification::HandVerification(const HandRecord& record, bool with_end) : replay_(record), with_end_(with_end) {}

HandVerification::~HandVerification() = default;

// The deadline is tested at the end of the loop, so even a budget of zero does one piece or one
// slice of a search. A decision recomputed at once is not cut short, so a call can run past its
// budget. Returns true while work is left.
bool HandVerification::step(std::chrono::microseconds budget) {
  Deadline deadline(budget);
  do {
    if (searching_) {
      // The deadline came before the search had its answer: searching_ stays set and the next call
      // goes on with the same search.
      if (!search_->run(&deadline)) return true;
      finish_search();
    } else {
      piece();
    }
  } while (!done() && !deadline.expired());
  return !done();
}

// Does one piece without a time limit: when it starts a search, that search runs to its end here.
// A search that step() left open is completed instead of a new piece being taken.
bool HandVerification::step_once() {
  if (done()) return false;
  if (!searching_) piece();
  if (searching_) {
    search_->run(nullptr);
    finish_search();
  }
  return !done();
}

void HandVerification::piece() {
  if (done()) return;
  if (!started_)
    check_start();
  else
    check_next_decision();
}

void HandVerification::check_start() {
  started_ = true;
  // The replay's constructor has already shuffled, so the deck can be compared before the first
  // next(); a hand whose deal does not pass is not replayed.
  Verdict deal = check_deal(record(), replay_.hand());
  if (deal.result != Verdict::Result::Ok) return finish(std::move(deal));
  QuietSink quiet;
  replay_.next(quiet);
  if (replay_.stop() != HandReplay::Stop::Decision) check_next_decision();
}

// The decision the replay stopped at is checked; one recomputed at once is
// answered and the hand replayed on, one searched starts its search. At the
// end, how the hand ended.
void HandVerification::check_next_decision() {
  const size_t next = replay_.answered();
  const size_t recorded = record().decisions.size();
  switch (replay_.stop()) {
    case HandReplay::Stop::Decision: {
      Verdict verdict = check_recorded(record(), replay_.hand(), next);
      if (verdict.result != Verdict::Result::Ok) return finish(std::move(verdict));
      const int32_t level = recomputed_level(record(), replay_.hand());
      if (level == 0) return answer_and_replay_on();
      const S_PENDING_DECISION& pending = replay_.pending();
      InfoSetView view;
      // The view is built for the pending seat and the level decides from it, not from the whole
      // hand, so a choice that drew on cards hidden from the seat can show up as a difference.
      InfoSetView::build(replay_.hand(), pending.seat, static_cast<int32_t>(pending.kind), pending.which, view);
      if (level < kSearchingLevel) {
        verdict = check_recomputed(record(), next, level, AiSearch::decide(view, level));
        if (verdict.result != Verdict::Result::Ok) return finish(std::move(verdict));
        return answer_and_replay_on();
      }
      if (!search_) search_ = std::make_unique<AiSearch>();
      search_->start(view, AiSearch::setupOf(level));
      // Kept for finish_search(), which may run in a later step() call, when the local level is
      // gone.
      searching_level_ = level;
      searching_ = true;
      return;
    }
    case HandReplay::Stop::Short:
      return finish(failed("decision", "the record ends after " + str(static_cast<int64_t>(next)) +
                                           " decisions; the hand goes on"));
    case HandReplay::Stop::Ended:
      if (next != recorded)
        return finish(failed("decision", "the hand ended after " + str(static_cast<int64_t>(next)) + " of " +
                                             str(static_cast<int64_t>(recorded)) + " decisions"));
      // Without with_end_ the end is not compared, and the hand passes on its deal and decisions.
      return finish(with_end_ ? check_end(record(), replay_.hand()) : Verdict{});
    case HandReplay::Stop::Refused:
      return finish(failed("decision", "decision " + str(static_cast<int64_t>(next)) + " does not fit the hand"));
    case HandReplay::Stop::Endless:
    case HandReplay::Stop::Dealt: return finish(failed("decision", "the hand does not end"));
  }
}

void HandVerification::finish_search() {
  searching_ = false;
  // answered() still names the searched decision, as the replay does not move while a search is
  // open.
  Verdict verdict = check_recomputed(record(), replay_.answered(), searching_level_, search_->answer());
  if (verdict.result != Verdict::Result::Ok) return finish(std::move(verdict));
  answer_and_replay_on();
}

// The checked decision is answered and the hand replayed to the next one
// (checked at once when it is not a decision: the end).
void HandVerification::answer_and_replay_on() {
  QuietSink quiet;
  // A pending decision is left for the next piece, so that step() can look at its deadline in
  // between. At any other stop check_next_decision() finishes without coming back here, so the two
  // do not call each other in a chain.
  if (replay_.next(quiet) == HandReplay::Stop::Decision) return;
  check_next_decision();
}

}  // namespace history

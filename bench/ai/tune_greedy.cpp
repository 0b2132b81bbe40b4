// Tunes the greedy policy's weights (GreedyWeights) by self-play: coordinate
// ascent over the weights, each candidate judged on the same seeded hands
// (common random numbers) against two seats playing level 1's weights, the
// best then confirmed on fresh seeds.
//   tune_greedy [--deals N] [--confirm N] [--rounds R] [--threads T] [--seed S] [--win-weight W] [--from-tuned]
// Every deal is played three times, the candidate in each seat in turn, so a
// candidate meets the same cards from every seat. A hand's score for the
// candidate's seat is its money change in seed money plus W for a won hand
// (default 8, the look-ahead's own outcome measure; more favours win share
// over money). A step is kept when the
// mean paired gain over the current weights exceeds kAcceptSe of its
// standard errors. Each round tries every weight up and down (real weights by
// a factor, whole-number thresholds by one) on a fresh set of deals, then
// halves the factor's step. The last lines print the weights as a C++
// initializer and the confirmation: the candidate's win share of the hands
// with a winner and its money per hand, with 95 % intervals.
//   tune_greedy --versus-search N [--threads T] [--seed S] [--playouts P] [--explore X] [--greedy-visits G]
//               [--outcome-win W] [--others-tuned] [--own-level1] [--no-tree]
//               [--infer MISS] [--infer-tries N] [--masks] [--oracle] [--infer-stats]
// plays N deals x 3 seats with a look-ahead seat against two seats at level
// 1's weights, for level 2, level 2 with the tuned weights for its own seat
// in its playouts and level 3 (or level 3 with the playouts, exploration,
// greedy visits and a won hand's weight given, the other seats of its
// playouts at the tuned weights, its own seat at level 1's, or without its
// own-decision tree), all on
// the same deals, each with its paired gain over level 2. With --infer MISS,
// --infer-tries N, --masks or --oracle the third setup draws its samples
// from what the other seats' plays reveal (bench/ai/PlaysSampler.h);
// --infer-stats prints how well the samples explain the plays and how many
// of the other hands' cards they deal as they are.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/ai/PlaysSampler.h"
#include "rules/AiGreedy.h"
#include "rules/AiSearch.h"
#include "rules/GreedyWeights.h"
#include "rules/HandEngine.h"
#include "rules/LevelTable.h"

namespace {

double gWinWeight = 8.0;  // set once from the options before any hand is played
constexpr double kAcceptSe = 2.0;
constexpr uint64_t kStartMoney = 1'000'000'000'000ull;
constexpr int32_t kSeedLevel = 0;

// One seat's weights per seat of the hand: a greedy decision from the view
// of the seat to move, with that seat's weights.
class SeatWeightsPlayout : public PlayoutPolicy {
 public:
  explicit SeatWeightsPlayout(const GreedyWeights* const* seats) : seats_(seats) {}
  int32_t decide(const CGameManager& hand, const S_PENDING_DECISION& decision) override {
    if (!ai_decides(decision.kind)) return 0;
    InfoSetView::build(hand, hand.m_turnSeat, static_cast<int32_t>(decision.kind), decision.which, view_);
    return AiGreedy::decide(view_, *seats_[hand.m_turnSeat]);
  }

 private:
  const GreedyWeights* const* seats_;
  InfoSetView view_{};
};

struct HandResult {
  double score;  // money in seed money, plus gWinWeight when won
  double money;
  bool won;
  bool anyWinner;
};

// The inputs of deal `deal`: the same cards for every trial that plays it.
HandInputs inputsOf(int64_t deal) { return HandInputs{1'700'000'000 + deal * 7919, 0, 1}; }

// Deal `deal` dealt from fresh seats of the trials' stake, in a hand of the
// calling thread's own (the record is large: one default hand is copied).
CGameManager& dealtHand(int64_t deal) {
  static CGameManager blank;
  thread_local CGameManager hand;
  hand = blank;
  for (uint64_t& m : hand.m_money) m = kStartMoney;
  hand.m_level = kSeedLevel;
  hand.m_seedMoney = level_table::seed_money(kSeedLevel);
  hand.m_firstSeat = static_cast<int32_t>(deal % kGameSeats);
  HandEngine::startNewHand(hand, inputsOf(deal));
  return hand;
}

// What seat `seat` made of the hand played out.
HandResult resultOf(const CGameManager& hand, int32_t seat) {
  const double seed = static_cast<double>(level_table::seed_money(kSeedLevel));
  const double money = (static_cast<double>(hand.m_money[seat]) - static_cast<double>(kStartMoney)) / seed;
  const bool won = hand.m_winner == seat;
  return {money + (won ? gWinWeight : 0.0), money, won, hand.m_winner >= 0};
}

// Deal `deal` with `candidate` in seat `seat` and level 1's weights in the others.
HandResult playDeal(int64_t deal, int32_t seat, const GreedyWeights& candidate) {
  CGameManager& hand = dealtHand(deal);
  const HandInputs inputs = inputsOf(deal);
  const GreedyWeights* seats[kGameSeats] = {&kLevel1GreedyWeights, &kLevel1GreedyWeights, &kLevel1GreedyWeights};
  seats[seat] = &candidate;
  SeatWeightsPlayout policy(seats);
  playOut(hand, policy, inputs);
  return resultOf(hand, seat);
}

// What the look-ahead seat of --versus-search may learn from the other
// seats' plays (the third setup only; see PlaysSampler).
bool gInfer = false;
PlaysSamplerOptions gInferOptions;
bool gInferStats = false;

// --infer-stats: per number of plays seen, over the look-ahead's decisions.
struct InferStats {
  std::mutex lock;
  int64_t decisions[kGameSeats * CGamePlayer::kOwnCards + 1] = {};
  PlaysSampler::Stats sums[kGameSeats * CGamePlayer::kOwnCards + 1] = {};
  double handCards[kGameSeats * CGamePlayer::kOwnCards + 1] = {};
  void add(size_t plays, const PlaysSampler::Stats& s, int32_t cards) {
    std::lock_guard<std::mutex> hold(lock);
    const size_t i = plays < std::size(decisions) ? plays : std::size(decisions) - 1;
    ++decisions[i];
    sums[i].explained_plain += s.explained_plain;
    sums[i].explained_masked += s.explained_masked;
    sums[i].true_cards_plain += s.true_cards_plain;
    sums[i].true_cards_masked += s.true_cards_masked;
    handCards[i] += cards;
  }
  void print() {
    std::printf("plays seen | decisions | other hands' cards | samples explaining every play: plain, masked | "
                "cards dealt as they are: plain, masked\n");
    for (size_t i = 0; i < std::size(decisions); ++i) {
      const double n = static_cast<double>(decisions[i]);
      if (n == 0) continue;
      std::printf("%zu | %lld | %.2f | %.1f %%, %.1f %% | %.2f, %.2f\n", i, static_cast<long long>(decisions[i]),
                  handCards[i] / n, 100.0 * sums[i].explained_plain / n, 100.0 * sums[i].explained_masked / n,
                  sums[i].true_cards_plain / n, sums[i].true_cards_masked / n);
    }
  }
};
InferStats gStats;

// The seat `searcher` decides with a look-ahead of `setup`, the others with
// level 1's weights.
class SearchSeatPolicy {
 public:
  void seat(int32_t searcher, const AiSearch::Setup& setup, bool infer) {
    searcher_ = searcher;
    setup_ = &setup;
    infer_ = infer;
    plays_.clear();
  }
  int32_t decide(const CGameManager& hand, const S_PENDING_DECISION& decision) {
    if (!ai_decides(decision.kind)) return 0;
    InfoSetView::build(hand, hand.m_turnSeat, static_cast<int32_t>(decision.kind), decision.which, view_);
    if (hand.m_turnSeat != searcher_) {
      const int32_t answer = AiGreedy::decide(view_);
      if (infer_ && decision.kind == DecisionKind::Card) note(hand, answer);
      return answer;
    }
    search_.start(view_, *setup_);
    sampler_.reset(hand, plays_, gInferOptions);
    search_.setWeigher(infer_ ? &sampler_ : nullptr);
    if (infer_ && gInferStats && decision.kind == DecisionKind::Card) {
      gStats.add(plays_.size(), sampler_.stats(view_, 100), otherHandCards(hand));
    }
    search_.run(nullptr);
    return search_.answer();
  }

 private:
  void note(const CGameManager& hand, int32_t answer) {
    const int32_t seat = hand.m_turnSeat;
    const int32_t tag = hand.m_player[seat].own[answer].tag;
    if (!isCardTag(tag) || hand.m_table.card_deck[tag] >= kFirstBonusPicture) return;
    plays_.push_back({hand, seat, hand.m_table.card_deck[tag]});
  }
  int32_t otherHandCards(const CGameManager& hand) const {
    int32_t n = 0;
    for (int32_t s = 0; s < kGameSeats; ++s) {
      if (s == searcher_) continue;
      for (const S_OWN_CARD& card : hand.m_player[s].own) n += isCardTag(card.tag) ? 1 : 0;
    }
    return n;
  }

  int32_t searcher_ = 0;
  const AiSearch::Setup* setup_ = &AiSearch::kLevel2;
  bool infer_ = false;
  InfoSetView view_{};
  AiSearch search_;
  std::vector<SeenPlay> plays_;
  PlaysSampler sampler_;
};

// Deal `deal` with a look-ahead of `setup` in seat `seat`, driven as the
// table drives it (an event sink keeps every seat record as the table has
// it: the look-ahead reads and hashes them).
HandResult playSearchDeal(int64_t deal, int32_t seat, const AiSearch::Setup& setup, bool infer = false) {
  CGameManager& hand = dealtHand(deal);
  const HandInputs inputs = inputsOf(deal);
  struct Quiet final : HandEventSink {
    void on_event(const HandEvent&) override {}
  } quiet;
  HandEventSink& sink = quiet;
  thread_local SearchSeatPolicy policy;  // holds a search's hands: large for a stack
  policy.seat(seat, setup, infer);
  for (int32_t guard = 0; guard < 100000; ++guard) {
    const HandStop stop = HandEngine::advance(hand, inputs, sink);
    if (stop == HandStop::HandOver) break;
    if (stop != HandStop::Decision) continue;
    const S_PENDING_DECISION& decision = HandEngine::decision(hand);
    const bool acknowledged = decision.kind == DecisionKind::Notice || decision.kind == DecisionKind::FloorPresident;
    HandEngine::answer(hand, acknowledged ? 0 : policy.decide(hand, decision));
  }
  return resultOf(hand, seat);
}

struct Totals {
  double gain = 0.0;     // sum of paired score differences (candidate - base)
  double gainSq = 0.0;
  double score = 0.0;
  double money = 0.0;
  double moneySq = 0.0;
  int64_t wins = 0;
  int64_t winners = 0;
  int64_t hands = 0;

  void add(const HandResult& r, double diff) {
    gain += diff;
    gainSq += diff * diff;
    score += r.score;
    money += r.money;
    moneySq += r.money * r.money;
    wins += r.won ? 1 : 0;
    winners += r.anyWinner ? 1 : 0;
    ++hands;
  }
  Totals& operator+=(const Totals& o) {
    gain += o.gain;
    gainSq += o.gainSq;
    score += o.score;
    money += o.money;
    moneySq += o.moneySq;
    wins += o.wins;
    winners += o.winners;
    hands += o.hands;
    return *this;
  }
};

// Plays deals [first, first + deals) in every seat rotation for `candidate`
// (and, when `base` is given, for `base` on the same deals) on `threads` threads.
Totals evaluate(const GreedyWeights& candidate, const GreedyWeights* base, int64_t first, int64_t deals,
                int32_t threads) {
  std::vector<Totals> parts(static_cast<size_t>(threads));
  std::atomic<int64_t> next{0};
  std::vector<std::thread> workers;
  for (int32_t t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      Totals& mine = parts[static_cast<size_t>(t)];
      for (int64_t d = next++; d < deals; d = next++) {
        for (int32_t seat = 0; seat < kGameSeats; ++seat) {
          const HandResult r = playDeal(first + d, seat, candidate);
          const double diff = base != nullptr ? r.score - playDeal(first + d, seat, *base).score : 0.0;
          mine.add(r, diff);
        }
      }
    });
  }
  for (std::thread& w : workers) w.join();
  Totals all;
  for (const Totals& p : parts) all += p;
  return all;
}

// Three significant digits, so that the printed weights are the ones judged.
double threeDigits(double x) {
  if (x == 0.0) return 0.0;
  const double scale = std::pow(10.0, 2.0 - std::floor(std::log10(std::fabs(x))));
  return std::round(x * scale) / scale;
}

double meanOf(double sum, int64_t n) { return n > 0 ? sum / static_cast<double>(n) : 0.0; }

double standardError(double sum, double squares, int64_t n) {
  if (n < 2) return 0.0;
  const double mean = sum / static_cast<double>(n);
  const double variance = (squares - static_cast<double>(n) * mean * mean) / static_cast<double>(n - 1);
  return std::sqrt(std::max(variance, 0.0) / static_cast<double>(n));
}

struct RealWeight {
  const char* name;
  double GreedyWeights::*field;
};
struct WholeWeight {
  const char* name;
  int32_t GreedyWeights::*field;
};

#define REAL(f) RealWeight{#f, &GreedyWeights::f}
#define WHOLE(f) WholeWeight{#f, &GreedyWeights::f}
const RealWeight kReal[] = {
    REAL(pi_near_ten),     REAL(pi_pibak_guard),     REAL(pi_reaching_ten), REAL(steal_per_opponent),
    REAL(kwang_base),      REAL(kwang_third),        REAL(kwang_third_rain), REAL(kwang_more),
    REAL(kwang_second),    REAL(kwang_block),        REAL(ten_base),        REAL(line_base),
    REAL(five_near),       REAL(godori_step),        REAL(godori_complete), REAL(godori_block),
    REAL(ribbon_step),     REAL(ribbon_complete),    REAL(ribbon_block),    REAL(set_second_step),
    REAL(set_block_early), REAL(leave_risk),         REAL(leave_pair_factor), REAL(shake),
    REAL(puk_risk),        REAL(puk_risk_per_value), REAL(ddadak_bonus),
};
const WholeWeight kWhole[] = {
    WHOLE(go_danger_limit), WHOLE(stop_score),  WHOLE(go_min_cards), WHOLE(go_min_cards_safe),
    WHOLE(danger_kwang),    WHOLE(danger_set),  WHOLE(danger_pi),    WHOLE(danger_five),
};
#undef REAL
#undef WHOLE

void printWeights(const GreedyWeights& w) {
  std::printf("inline constexpr GreedyWeights kTunedGreedyWeights{\n");
  for (const RealWeight& r : kReal) std::printf("    .%s = %.4g,\n", r.name, w.*r.field);
  for (const WholeWeight& i : kWhole) std::printf("    .%s = %d,\n", i.name, w.*i.field);
  std::printf("};\n");
}

void printConfirmation(const char* what, const Totals& t) {
  const double share = meanOf(static_cast<double>(t.wins), t.winners);
  const double shareHalf = 1.96 * std::sqrt(share * (1.0 - share) / static_cast<double>(std::max<int64_t>(1, t.winners)));
  std::printf("%s: hands %lld, win share %.1f %% +- %.1f, money per hand %+.2f +- %.2f seed money, paired gain %+.3f +- %.3f\n",
              what, static_cast<long long>(t.hands), 100.0 * share, 100.0 * shareHalf, meanOf(t.money, t.hands),
              1.96 * standardError(t.money, t.moneySq, t.hands), meanOf(t.gain, t.hands),
              1.96 * standardError(t.gain, t.gainSq, t.hands));
}

// Level 2, level 2 with the tuned weights and level 3, each in every seat of
// `deals` deals against level 1's weights, with the paired gain over level 2.
void versusSearch(int64_t first, int64_t deals, int32_t threads, const AiSearch::Setup& trial) {
  constexpr AiSearch::Setup kTunedLevel2{AiSearch::kPlayouts, &kTunedGreedyWeights, &kLevel1GreedyWeights, false, 0.0, 0, 8.0};
  const AiSearch::Setup* setups[] = {&AiSearch::kLevel2, &kTunedLevel2, &trial};
  const char* names[] = {"level 2", "level 2, tuned weights", "level 3"};
  constexpr int kSetups = 3;
  std::vector<Totals> parts(static_cast<size_t>(threads) * kSetups);
  std::atomic<int64_t> next{0};
  std::vector<std::thread> workers;
  for (int32_t t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int64_t d = next++; d < deals; d = next++) {
        for (int32_t seat = 0; seat < kGameSeats; ++seat) {
          HandResult r[kSetups];
          for (int k = 0; k < kSetups; ++k) r[k] = playSearchDeal(first + d, seat, *setups[k], k == 2 && gInfer);
          for (int k = 0; k < kSetups; ++k) {
            parts[static_cast<size_t>(t) * kSetups + static_cast<size_t>(k)].add(r[k], r[k].score - r[0].score);
          }
        }
      }
    });
  }
  for (std::thread& w : workers) w.join();
  for (int k = 0; k < kSetups; ++k) {
    Totals all;
    for (int32_t t = 0; t < threads; ++t) all += parts[static_cast<size_t>(t) * kSetups + static_cast<size_t>(k)];
    printConfirmation(names[k], all);
  }
  if (gInferStats) gStats.print();
}

struct Options {
  int64_t deals = 4000;
  int64_t confirm = 20000;
  int32_t rounds = 3;
  int32_t threads = 6;
  int64_t seed = 1;
  bool fromTuned = false;
  int64_t versusSearch = 0;
  AiSearch::Setup level3 = AiSearch::kLevel3;  // --playouts, --explore, --greedy-visits change it
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--from-tuned") {
      o.fromTuned = true;
      continue;
    }
    if (a == "--others-tuned") {
      o.level3.others = &kTunedGreedyWeights;
      continue;
    }
    if (a == "--own-level1") {
      o.level3.weights = &kLevel1GreedyWeights;
      continue;
    }
    if (a == "--masks" || a == "--oracle" || a == "--infer-stats") {
      gInfer = true;
      if (a == "--masks") gInferOptions.masks = true;
      if (a == "--oracle") gInferOptions.oracle = true;
      if (a == "--infer-stats") gInferStats = true;
      continue;
    }
    if (a == "--no-tree") {
      o.level3.own_tree = false;
      continue;
    }
    if (i + 1 >= argc) return false;
    if (a == "--win-weight") {
      gWinWeight = std::atof(argv[++i]);
      continue;
    }
    if (a == "--outcome-win") {
      o.level3.win_weight = std::atof(argv[++i]);
      continue;
    }
    if (a == "--infer") {
      gInfer = true;
      gInferOptions.miss = std::atof(argv[++i]);
      continue;
    }
    if (a == "--explore") {
      o.level3.explore = std::atof(argv[++i]);
      continue;
    }
    const long long v = std::atoll(argv[++i]);
    if (v <= 0) return false;
    if (a == "--deals") o.deals = v;
    else if (a == "--confirm") o.confirm = v;
    else if (a == "--rounds") o.rounds = static_cast<int32_t>(v);
    else if (a == "--threads") o.threads = static_cast<int32_t>(v);
    else if (a == "--seed") o.seed = v;
    else if (a == "--versus-search") o.versusSearch = v;
    else if (a == "--playouts") o.level3.playouts = static_cast<int32_t>(v);
    else if (a == "--greedy-visits") o.level3.greedy_visits = static_cast<int32_t>(v);
    else if (a == "--infer-tries") gInferOptions.tries = static_cast<int32_t>(v);
    else return false;
  }
  return true;
}

// Tries `trial` against `best` on the round's deals; keeps it when it gains.
bool tryStep(GreedyWeights& best, const GreedyWeights& trial, const char* name, const char* change, int64_t first,
             const Options& o) {
  const Totals t = evaluate(trial, &best, first, o.deals, o.threads);
  const double gain = meanOf(t.gain, t.hands);
  const double se = standardError(t.gain, t.gainSq, t.hands);
  const bool keep = gain > kAcceptSe * se && se > 0.0;
  std::printf("  %-20s %-10s gain %+.3f se %.3f%s\n", name, change, gain, se, keep ? "  kept" : "");
  std::fflush(stdout);
  if (keep) best = trial;
  return keep;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: tune_greedy [--deals N] [--confirm N] [--rounds R] [--threads T] [--seed S] [--win-weight W] "
                 "[--from-tuned] | --versus-search N [--threads T] [--seed S] [--playouts P] [--explore X] "
                 "[--greedy-visits G] [--outcome-win W] [--others-tuned] [--own-level1] [--no-tree] [--infer MISS] "
                 "[--infer-tries N] [--masks] [--oracle] [--infer-stats]\n");
    return 2;
  }
  if (o.versusSearch > 0) {
    versusSearch(o.seed * 10'000'000 + 5'000'000, o.versusSearch, o.threads, o.level3);
    return 0;
  }
  GreedyWeights best = o.fromTuned ? kTunedGreedyWeights : kLevel1GreedyWeights;
  double factor = 0.4;
  for (int32_t round = 0; round < o.rounds; ++round) {
    // Each round's deals are fresh; the confirmation's come after all of them.
    const int64_t first = o.seed * 10'000'000 + static_cast<int64_t>(round) * o.deals;
    std::printf("round %d: %lld deals x 3 seats, step x%.2f\n", round + 1, static_cast<long long>(o.deals), 1.0 + factor);
    for (const RealWeight& r : kReal) {
      for (const double f : {1.0 + factor, 1.0 / (1.0 + factor)}) {
        GreedyWeights trial = best;
        trial.*r.field = threeDigits(best.*r.field * f);
        if (tryStep(best, trial, r.name, f > 1.0 ? "up" : "down", first, o)) break;
      }
    }
    for (const WholeWeight& w : kWhole) {
      for (const int32_t d : {1, -1}) {
        GreedyWeights trial = best;
        trial.*w.field = best.*w.field + d;
        if (trial.*w.field < 0) continue;
        if (tryStep(best, trial, w.name, d > 0 ? "+1" : "-1", first, o)) break;
      }
    }
    factor *= 0.5;
  }
  printWeights(best);
  const int64_t fresh = o.seed * 10'000'000 + static_cast<int64_t>(o.rounds) * o.deals + 1'000'000;
  printConfirmation("tuned against level 1 (fresh deals)", evaluate(best, &kLevel1GreedyWeights, fresh, o.confirm, o.threads));
  return 0;
}

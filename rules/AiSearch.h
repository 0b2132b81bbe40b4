#pragma once
// Level 2 of the computer seats: look-ahead by determinized playouts.
//
// For each candidate answer the search deals the cards the seat has not seen
// at random in a way consistent with its view (InfoSetView::sample), applies
// the candidate to that copy of the hand, plays the rest of the hand out with
// level 1 for every seat (the hand engine), and scores the money
// the seat won or lost in units of the seed money, a won hand counting a few
// seed money more. Every candidate meets the same sampled hands, and the best
// mean wins (the lowest candidate on a tie).
//
// The search's random source is seeded from the hash of the view, so the
// same knowledge gives the same answer (a replayed hand decides alike) and
// the hidden cards cannot reach the answer through the seed. It never draws
// from the shared generator. The number of playouts is fixed, so the answer
// does not depend on how the work is sliced: the table runs it a few
// milliseconds per frame (run with a time slice), the simulator at once.
// Every record is fixed-size; a playout copies the sampled hand and allocates
// nothing.
//
// Level 3 is the same search on the same sampled hands with the tuned greedy
// weights (kTunedGreedyWeights) for the seat's own decisions in its playouts,
// level 1's for the other seats (the computer opponents play level 1's policy
// or search with it, and a human is modelled alike), a budget of its own, and
// the seat's own later decisions searched in each playout (AiOwnTree) rather
// than taken from the greedy policy.
#include <cstdint>

#include "rules/AiOwnTree.h"
#include "rules/GreedyWeights.h"
#include "rules/HandEngine.h"
#include "rules/InfoSetView.h"

class AiSearch {
 public:
  // Playouts of one decision, shared out over the candidates.
  static constexpr int32_t kPlayouts = 1500;
  // Level 3's playouts of one decision.
  static constexpr int32_t kTreePlayouts = 2400;
  static constexpr int32_t kMaxCandidates = CGamePlayer::kOwnCards;

  AiSearch() = default;

  // What a search plays with: its playouts per decision, the greedy weights
  // of the deciding seat in its playouts and those of the other seats (the
  // opponents are modelled as level 1 plays, whatever the seat itself
  // plays with), and whether the seat's own later
  // decisions are searched (AiOwnTree, with its exploration weight and the
  // visits a node gives the greedy answer before it tries others) or taken
  // from the greedy policy.
  struct Setup {
    int32_t playouts;
    const GreedyWeights* weights;
    const GreedyWeights* others;
    bool own_tree;
    double explore;
    int32_t greedy_visits;
    // Seed money a won hand counts beyond its money: it steers the look-ahead
    // away from long shots that pay big but seldom.
    double win_weight;
  };
  static constexpr Setup kLevel2{kPlayouts, &kLevel1GreedyWeights, &kLevel1GreedyWeights, false, 0.0, 0, 8.0};
  static constexpr Setup kLevel3{kTreePlayouts, &kTunedGreedyWeights, &kLevel1GreedyWeights, true, 12.0, 1, 8.0};
  // Level 3's setup for levels above 2, else level 2's.
  static const Setup& setupOf(int32_t level) { return level >= 3 ? kLevel3 : kLevel2; }

  // Starts the level-2 search for the decision the view describes.
  void start(const InfoSetView& view) { start(view, kLevel2); }
  // Starts a search with `setup` (which must outlive it).
  void start(const InfoSetView& view, const Setup& setup);
  // Says when a slice of the search has used its time; the caller owns the
  // clock.
  class SliceTimer {
   public:
    virtual ~SliceTimer() = default;
    virtual bool expired() = 0;
  };
  // Draws each sampled hand (from `seed`, consistent with `view`) and gives
  // its weight; without one a sample is view.sample(seed) at weight 1. The
  // computer levels set none; the bench's experiments on what a seat could
  // infer set one (bench/ai/PlaysSampler.h).
  class SampleWeigher {
   public:
    virtual ~SampleWeigher() = default;
    virtual double draw(const InfoSetView& view, uint64_t seed, CGameManager& out) = 0;
  };
  void setWeigher(SampleWeigher* weigher) { weigher_ = weigher; }
  // Runs playouts until the search is done or `timer` says the slice is over
  // (no timer: until done); true once the answer is ready.
  bool run(SliceTimer* timer);
  bool done() const { return next_ >= total_; }
  // The answer, as the game manager's decision operations give it.
  int32_t answer() const;
  int32_t playoutsRun() const { return next_; }
  int32_t candidateCount() const { return count_; }
  // The own-decision tree of a level-3 search (its statistics).
  const AiOwnTree& ownTree() const { return own_tree_; }
  // Mean money outcome of candidate i so far, in units of the seed money.
  double meanOutcome(int32_t i) const;

  // A whole decision at once: level 1 answers from the view, levels 2 and 3
  // search to the end.
  static int32_t decide(const InfoSetView& view, int32_t level);

  // The answers worth weighing for the view's decision, written to `out`
  // (room for kMaxCandidates); returns how many (at least one). A bonus card
  // in hand is the only one; bomb dummy cards count once.
  static int32_t candidatesOf(const InfoSetView& view, int32_t* out);

 private:
  void playOne();
  double outcome(const CGameManager& hand) const;

  InfoSetView view_{};
  uint64_t seed_ = 0;
  int32_t candidates_[kMaxCandidates] = {};
  double sums_[kMaxCandidates] = {};
  int32_t count_ = 0;
  int32_t total_ = 0;
  int32_t next_ = 0;
  int32_t sampled_ = -1;  // index of the sample held in sample_
  double weight_ = 1.0;   // the weight of the sample held
  SampleWeigher* weigher_ = nullptr;
  const Setup* setup_ = &kLevel2;
  CGameManager sample_;
  CGameManager work_;
  AiOwnTree own_tree_;
};

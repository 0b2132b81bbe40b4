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
#include <cstdint>

#include "rules/HandEngine.h"
#include "rules/InfoSetView.h"

class AiSearch {
 public:
  // Playouts of one decision, shared out over the candidates.
  static constexpr int32_t kPlayouts = 1500;
  static constexpr int32_t kMaxCandidates = CGamePlayer::kOwnCards;

  AiSearch() = default;

  // Starts the search for the decision the view describes.
  void start(const InfoSetView& view);
  // Says when a slice of the search has used its time; the caller owns the
  // clock.
  class SliceTimer {
   public:
    virtual ~SliceTimer() = default;
    virtual bool expired() = 0;
  };
  // Runs playouts until the search is done or `timer` says the slice is over
  // (no timer: until done); true once the answer is ready.
  bool run(SliceTimer* timer);
  bool done() const { return next_ >= total_; }
  // The answer, as the game manager's decision operations give it.
  int32_t answer() const;
  int32_t playoutsRun() const { return next_; }
  int32_t candidateCount() const { return count_; }
  // Mean money outcome of candidate i so far, in units of the seed money.
  double meanOutcome(int32_t i) const;

  // A whole decision at once: level 1 answers from the view, level 2
  // searches to the end.
  static int32_t decide(const InfoSetView& view, int32_t level);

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
  CGameManager sample_;
  CGameManager work_;
};

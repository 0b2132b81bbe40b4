#pragma once
// Level 1 of the computer seats: every legal choice is scored by what it
// captures and what it leaves, read from the seat's view alone, and the best
// score wins (the lowest hand entry on a tie). No look-ahead, no random draw.
//
// A card is worth more the closer it brings the seat to points: the third
// kwang, a godori bird or a set ribbon while the set can still be made, the
// tenth pi; it is also worth taking when an opponent needs it for a nearly
// complete set or a third kwang. A play is scored by the cards it captures,
// the pi it takes from both opponents (bomb, eating a puk, sweeping the
// floor, a likely ddadak or kiss), the shake it makes, minus the risk of a
// puk and what it leaves an opponent to take. Go is said only while the seat
// still holds cards, no opponent is close to a win and its own score is still
// low; a score that already pays well is taken. Every worth and threshold is
// a named weight (GreedyWeights); level 1 uses the defaults.
#include <cstdint>

#include "rules/GreedyWeights.h"
#include "rules/HandEngine.h"
#include "rules/InfoSetView.h"

class AiGreedy {
 public:
  AiGreedy() = delete;

  using W = GreedyWeights;
  static int32_t chooseCard(const InfoSetView& view, const W& weights = kLevel1GreedyWeights);   // hand entry index
  static int32_t chooseFloor(const InfoSetView& view, const W& weights = kLevel1GreedyWeights);  // slot position 0 or 1 (view.which names the slot)
  static int32_t chooseCup(const InfoSetView& view);  // 1: double pi, 0: ten
  static int32_t chooseGo(const InfoSetView& view, const W& weights = kLevel1GreedyWeights);  // 1 stop, 0 go
  // The answer for the view's decision kind.
  static int32_t decide(const InfoSetView& view, const W& weights = kLevel1GreedyWeights);

  // The score of playing hand entry `index` (for tests and the look-ahead's
  // ordering); a large value for a bonus card, a very low one for an entry
  // that holds no card.
  static double scoreCard(const InfoSetView& view, int32_t index, const W& weights = kLevel1GreedyWeights);
  // What capturing a card of picture `pic` is worth to the deciding seat.
  static double captureValue(const InfoSetView& view, int32_t pic, const W& weights = kLevel1GreedyWeights);
  // How close another seat is to a win: its score plus what it nearly holds.
  static int32_t danger(const InfoSetView& view, int32_t seat, const W& weights = kLevel1GreedyWeights);
};

// The greedy policy for every seat of a copy of the hand (level 1's weights
// unless others are given, or one seat's weights and the other seats'):
// each decision asked from the view of the seat to move; a president in hand
// is played on. A subclass may look at each view first (seen()).
class GreedyPlayout : public PlayoutPolicy {
 public:
  GreedyPlayout() = default;
  explicit GreedyPlayout(const GreedyWeights& weights) : weights_(&weights), others_(&weights) {}
  GreedyPlayout(int32_t seat, const GreedyWeights& own, const GreedyWeights& others)
      : seat_(seat), weights_(&own), others_(&others) {}

  int32_t decide(const CGameManager& hand, const S_PENDING_DECISION& decision) override {
    if (!ai_decides(decision.kind)) return 0;
    return ask(hand, static_cast<int32_t>(decision.kind), decision.which);
  }

 protected:
  virtual void seen(const CGameManager& /*hand*/, const InfoSetView& /*view*/) {}

 private:
  int32_t ask(const CGameManager& hand, int32_t kind, int32_t which) {
    InfoSetView::build(hand, hand.m_turnSeat, kind, which, view_);
    seen(hand, view_);
    return AiGreedy::decide(view_, hand.m_turnSeat == seat_ ? *weights_ : *others_);
  }
  int32_t seat_ = -1;
  const GreedyWeights* weights_ = &kLevel1GreedyWeights;
  const GreedyWeights* others_ = &kLevel1GreedyWeights;
  InfoSetView view_{};
};

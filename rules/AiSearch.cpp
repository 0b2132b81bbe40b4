/*
 * Chooses an answer by trying the candidates on the same series of sampled hands and adding up how
 * the playouts end. start fixes the candidates and the playout count, run repeats playOne until
 * that count or the timer stops it, and answer reads the sums. The counter next_ tells which
 * sample and candidate come next, so a search can pause between playouts.
 */
#include "rules/AiSearch.h"

#include "rules/AiGreedy.h"
#include "rules/AiRandom.h"

namespace {

// A playout never starts a hand, and its settlements run at a big-game
// multiplier of 1: it scales every payment alike.
constexpr HandInputs kPlayoutInputs{0, 0, 1};

}  // namespace

void AiSearch::start(const InfoSetView& view, const Setup& setup) {
  view_ = view;
  seed_ = view.hash();
  next_ = 0;
  sampled_ = -1;
  for (double& s : sums_) s = 0.0;
  count_ = candidatesOf(view, candidates_);
  setup_ = &setup;
  // Rounded down so that the candidates get equally many playouts: 1500 over 7 candidates is 214
  // each, 1498 in all. A lone candidate needs none, and done() is true at once.
  total_ = count_ > 1 ? (setup.playouts / count_) * count_ : 0;
  if (setup.own_tree && total_ > 0) {
    own_tree_.reset(view.seat, count_, total_, {*setup.weights, *setup.others, setup.explore, setup.greedy_visits});
  }
}

int32_t AiSearch::candidatesOf(const InfoSetView& view, int32_t* out) {
  int32_t count = 0;
  switch (view.kind) {
    case AI_DECIDE_CARD: {
      const CGamePlayer& seat = view.seats[view.seat];
      bool dummySeen = false;
      for (int32_t i = 0; i < CGamePlayer::kOwnCards && i < seat.own_count; ++i) {
        const S_OWN_CARD& card = seat.own[i];
        if (card.kind == OWN_KIND_BONUS) {
          // A bonus card is always played first: nothing to weigh.
          out[0] = i;
          return 1;
        }
        // Bomb dummy cards are all alike: one of them stands for all.
        if (isBombDummyTag(card.tag)) {
          if (dummySeen) continue;
          dummySeen = true;
        }
        out[count++] = i;
      }
      // With no entry to list, entry 0 is given, since callers read the first candidate unchecked.
      if (count == 0) out[count++] = 0;
      return count;
    }
    case AI_DECIDE_FLOOR:
    case AI_DECIDE_CUP:
    case AI_DECIDE_GO:
      out[0] = 0;
      out[1] = 1;
      return 2;
    default:
      out[0] = 0;
      return 1;
  }
}

bool AiSearch::run(SliceTimer* timer) {
  while (!done()) {
    playOne();
    // Checked after the playout, so a call on an unfinished search advances it even if the timer
    // has already expired.
    if (timer != nullptr && timer->expired()) break;
  }
  return done();
}

void AiSearch::playOne() {
  // With 7 candidates, next_ 17 is sample 2, candidate 3; sample 2 serves playouts 14 to 20.
  const int32_t sampleIndex = next_ / count_;
  const int32_t candidate = next_ % count_;
  if (sampled_ != sampleIndex) {
    const uint64_t seed = AiRandom::mix(seed_ + static_cast<uint64_t>(sampleIndex));
    if (weigher_ != nullptr) {
      weight_ = weigher_->draw(view_, seed, sample_);
    } else {
      view_.sample(seed, sample_);
      weight_ = 1.0;
    }
    sampled_ = sampleIndex;
  }
  work_ = sample_;
  HandEngine::answer(work_, candidates_[candidate]);
  if (setup_->own_tree) {
    // Roots are numbered by candidate index, not by the answer's value.
    own_tree_.begin(candidate);
    playOut(work_, own_tree_, kPlayoutInputs);
    const double result = outcome(work_);
    own_tree_.backup(result);
    sums_[candidate] += weight_ * result;
  } else {
    GreedyPlayout policy(view_.seat, *setup_->weights, *setup_->others);
    playOut(work_, policy, kPlayoutInputs);
    sums_[candidate] += weight_ * outcome(work_);
  }
  ++next_;
}

double AiSearch::outcome(const CGameManager& hand) const {
  const int32_t seat = view_.seat;
  // With seed money 1000 and a win weight of 8, winning the hand and 3000 scores 3 + 8 = 11;
  // losing 2000 scores -2.
  const double seed = view_.seed_money > 0 ? static_cast<double>(view_.seed_money) : 1.0;
  const double after = static_cast<double>(hand.m_money[seat]);
  const double before = static_cast<double>(view_.money[seat]);
  const double won = hand.m_winner == seat ? setup_->win_weight : 0.0;
  return (after - before) / seed + won;
}

double AiSearch::meanOutcome(int32_t i) const {
  if (i < 0 || i >= count_ || next_ == 0) return 0.0;
  // After 17 playouts over 7 candidates, candidates 0 to 2 have 3 runs and the others 2.
  const int32_t runs = next_ / count_ + (i < next_ % count_ ? 1 : 0);
  return runs > 0 ? sums_[i] / runs : 0.0;
}

int32_t AiSearch::answer() const {
  if (count_ <= 1) return candidates_[0];
  int32_t best = 0;
  for (int32_t i = 1; i < count_; ++i) {
    // Sums can stand in for means because run counts are equal once the search is done.
    if (sums_[i] > sums_[best]) best = i;
  }
  return candidates_[best];
}

int32_t AiSearch::decide(const InfoSetView& view, int32_t level) {
  if (level <= 1) return AiGreedy::decide(view);
  AiSearch search;
  search.start(view, setupOf(level));
  search.run(nullptr);
  return search.answer();
}

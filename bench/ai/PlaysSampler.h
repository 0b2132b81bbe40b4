#pragma once
// An experiment on what a look-ahead seat could learn from the other seats'
// card plays (tune_greedy --versus-search --infer ...). The other seats play
// level 1's policy, which is a function of each seat's own view; so a sampled
// hand can be tested against the plays seen so far: had the seat held the
// sample's cards at a play, would level 1 have played the card it played?
// The sampler draws samples for the search (AiSearch::SampleWeigher) and
// keeps the one that explains the most plays, weighted by `miss` for each
// play it does not explain; with masks it first deals each other hand only
// pictures that no seen play rules out. The oracle deals the other hands as
// they are: a bound on what any inference could bring.
//
// It is a bench tool: a seen play is kept with the whole hand as it stood
// (the harness plays the hands), and which entries of a past hand are still
// held is read from the hand now. Both stand for what the table shows (the
// state at each play is public but for the hands, and the cards played since
// are public), so the inference uses nothing a seat could not know; the
// oracle and the statistics use the hands themselves, as they say.
#include <cstdint>
#include <vector>

#include "rules/AiSearch.h"
#include "rules/CGameManager.h"
#include "rules/InfoSetView.h"

// A card another seat played, with the hand as it stood then.
struct SeenPlay {
  CGameManager before;
  int32_t seat;
  int32_t pic;
};

struct PlaysSamplerOptions {
  double miss = 0.1;   // weight of each play a sample does not explain
  int32_t tries = 1;   // samples drawn for each one the search plays
  bool masks = false;  // other hands dealt only pictures their plays allow
  bool oracle = false; // the other hands as they are
};

class PlaysSampler final : public AiSearch::SampleWeigher {
 public:
  // For the decision taken in `now` after `plays`; both must outlive the
  // search.
  void reset(const CGameManager& now, const std::vector<SeenPlay>& plays, const PlaysSamplerOptions& options);
  double draw(const InfoSetView& view, uint64_t seed, CGameManager& out) override;

  // Over `samples` plain and masked samples of the view: the share that
  // explains every seen play, and how many cards of the other hands are
  // dealt as they are (the hands' own cards, on average).
  struct Stats {
    double explained_plain;
    double explained_masked;
    double true_cards_plain;
    double true_cards_masked;
  };
  Stats stats(const InfoSetView& view, int32_t samples);

 private:
  int32_t misses(const CGameManager& sample, int32_t limit);
  bool explains(const CGameManager& sample, const SeenPlay& play);
  bool prefers(const SeenPlay& play, int32_t pic);
  void computeMasks(const InfoSetView& view);
  void dealByMasks(const InfoSetView& view, uint64_t seed, CGameManager& out) const;
  void dealAsTheyAre(const InfoSetView& view, CGameManager& out) const;
  bool heldNow(int32_t seat, int32_t tag) const;
  int32_t trueCards(const CGameManager& sample, int32_t searcher) const;

  const CGameManager* now_ = nullptr;
  const std::vector<SeenPlay>* plays_ = nullptr;
  PlaysSamplerOptions options_{};
  bool masked_ = false;
  bool allowed_[kGameSeats][kCardPictures] = {};
  CGameManager then_;
  CGameManager try_;
  InfoSetView view_{};
};

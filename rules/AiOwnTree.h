#pragma once
// Level 3's search over the seat's own later decisions within the hand: an
// open-loop tree whose nodes are the seat's own decisions, reached by the
// answers the seat gave before in the same playout (the other seats' answers
// and the draws are not in the tree: they are the sampled hand's and the
// other seats' greedy policy's). It is the playout policy of the look-ahead's
// playouts: at the seat's own decisions inside the tree it picks by UCB1 over
// the answers seen there (an answer never tried first, the greedy policy's
// own pick first, for as many visits as asked, before the others), and
// leaves the tree at the first answer that has no node yet, which gets one;
// every own decision after that is the greedy policy's with the seat's
// weights, every other seat's with the other seats' weights. After the
// playout the outcome is added to every answer the playout took in the tree.
//
// The seat's own hand changes only by its own plays, so an answer (a hand
// entry) names the same card in every sampled hand that reaches the node.
// The node pool is reserved once for the whole budget of a decision: a
// playout allocates nothing. Nothing carries from one decision to the next.
#include <cstdint>
#include <vector>

#include "rules/GreedyWeights.h"
#include "rules/HandEngine.h"
#include "rules/InfoSetView.h"

class AiOwnTree : public PlayoutPolicy {
 public:
  static constexpr int32_t kKinds = 4;        // the computer's decision kinds (AiDecisionKind)
  static constexpr int32_t kAnswers = CGamePlayer::kOwnCards;
  static constexpr int32_t kMaxPath = 32;     // own decisions of one playout, more than a hand can ask

  AiOwnTree() = default;

  // How the tree picks: the greedy weights of the seat's decisions it does
  // not search and those of the other seats' decisions, UCB1's exploration
  // weight (in the look-ahead's outcome units), and how many visits a node
  // gives the greedy policy's answer before it tries the others.
  struct Picking {
    const GreedyWeights& weights;
    const GreedyWeights& others;
    double explore;
    int32_t greedy_visits;
  };

  // A new tree for `seat` with one root node per candidate of the decision
  // and room for `nodes` more.
  void reset(int32_t seat, int32_t roots, int32_t nodes, const Picking& picking);
  // The next playout descends from root node `root`.
  void begin(int32_t root);
  // Adds the playout's outcome to every answer it took in the tree.
  void backup(double outcome);

  int32_t decide(const CGameManager& hand, const S_PENDING_DECISION& decision) override;

  int32_t nodesUsed() const { return used_; }
  // The seat's own decisions taken in the tree by every playout since reset.
  int64_t treeSteps() const { return tree_steps_; }

 private:
  struct Edge {
    int32_t child;
    int32_t visits;
    double sum;
  };
  struct Node {
    Edge edges[kKinds][kAnswers];
  };
  struct Step {
    int32_t node;
    int32_t kind;
    int32_t answer;
  };

  int32_t select(const Node& node, int32_t kind, const int32_t* candidates, int32_t count, int32_t greedy) const;
  int32_t newNode();

  std::vector<Node> nodes_;
  int32_t used_ = 0;
  int32_t seat_ = 0;
  const GreedyWeights* weights_ = &kTunedGreedyWeights;
  const GreedyWeights* others_ = &kLevel1GreedyWeights;
  double explore_ = 0.0;
  int32_t greedy_visits_ = 1;
  int32_t current_ = -1;  // the node the playout is at; -1 once it left the tree
  Step path_[kMaxPath] = {};
  int32_t depth_ = 0;
  int64_t tree_steps_ = 0;
  InfoSetView view_{};
};

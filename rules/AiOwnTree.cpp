/*
 * Steers playouts for one seat: a tree of that seat's own decisions learns from finished playouts
 * which answers paid, and greedy picks serve everywhere else. The order is reset once per search,
 * then begin, the decide calls and backup for each playout. Nodes sit in one flat pool and refer
 * to each other by index; current_ is the playout's place and path_ the answers backup must
 * credit.
 */
#include "rules/AiOwnTree.h"

#include <cmath>

#include "rules/AiGreedy.h"
#include "rules/AiSearch.h"

void AiOwnTree::reset(int32_t seat, int32_t roots, int32_t nodes, const Picking& picking) {
  seat_ = seat;
  weights_ = &picking.weights;
  others_ = &picking.others;
  explore_ = picking.explore;
  greedy_visits_ = picking.greedy_visits;
  const size_t capacity = static_cast<size_t>(roots + nodes);
  // The pool only grows, so old nodes keep stale counts until newNode clears them as it hands them
  // out.
  if (nodes_.size() < capacity) nodes_.resize(capacity);
  used_ = 0;
  for (int32_t i = 0; i < roots; ++i) newNode();
  current_ = -1;
  depth_ = 0;
  tree_steps_ = 0;
}

int32_t AiOwnTree::newNode() {
  if (used_ >= static_cast<int32_t>(nodes_.size())) return -1;
  Node& node = nodes_[static_cast<size_t>(used_)];
  for (auto& kind : node.edges) {
    for (Edge& edge : kind) edge = {-1, 0, 0.0};
  }
  return used_++;
}

void AiOwnTree::begin(int32_t root) {
  current_ = root >= 0 && root < used_ ? root : -1;
  depth_ = 0;
}

void AiOwnTree::backup(double outcome) {
  for (int32_t i = 0; i < depth_; ++i) {
    Edge& edge = nodes_[static_cast<size_t>(path_[i].node)].edges[path_[i].kind][path_[i].answer];
    ++edge.visits;
    edge.sum += outcome;
  }
  tree_steps_ += depth_;
  depth_ = 0;
  current_ = -1;
}

int32_t AiOwnTree::decide(const CGameManager& hand, const S_PENDING_DECISION& decision) {
  if (!ai_decides(decision.kind)) return 0;
  const int32_t kind = static_cast<int32_t>(decision.kind);
  InfoSetView::build(hand, hand.m_turnSeat, kind, decision.which, view_);
  // Another seat's decision leaves current_ alone, so the walk resumes at the same node.
  if (hand.m_turnSeat != seat_) return AiGreedy::decide(view_, *others_);
  const int32_t greedy = AiGreedy::decide(view_, *weights_);
  if (current_ < 0 || depth_ >= kMaxPath) return greedy;
  int32_t candidates[kAnswers];
  const int32_t count = AiSearch::candidatesOf(view_, candidates);
  // A forced answer takes no step in the tree and counts no visit.
  if (count <= 1) return candidates[0];
  const int32_t answer = select(nodes_[static_cast<size_t>(current_)], kind, candidates, count, greedy);
  path_[depth_++] = {current_, kind, answer};
  Edge& edge = nodes_[static_cast<size_t>(current_)].edges[kind][answer];
  if (edge.child >= 0) {
    current_ = edge.child;
  } else {
    // newNode never resizes the pool, so edge stays valid here. A full pool gives -1, which still
    // reads as no node.
    edge.child = newNode();
    current_ = -1;
  }
  return answer;
}

int32_t AiOwnTree::select(const Node& node, int32_t kind, const int32_t* candidates, int32_t count,
                          int32_t greedy) const {
  const Edge* edges = node.edges[kind];
  int32_t total = 0;
  int32_t untried = -1;
  bool greedyListed = false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t a = candidates[i];
    total += edges[a].visits;
    if (a == greedy) greedyListed = true;
    if (edges[a].visits == 0 && untried < 0) untried = a;
  }
  if (greedyListed && edges[greedy].visits < greedy_visits_) return greedy;
  if (untried >= 0) return untried;
  // Each candidate has a visit by now, so n is never 0. With explore_ 12 and 10 visits in all, an
  // answer visited 4 times gets a bonus of about 9.1, one visited 6 times about 7.4.
  const double logTotal = std::log(static_cast<double>(total));
  int32_t best = candidates[0];
  double bestScore = -1.0e300;
  for (int32_t i = 0; i < count; ++i) {
    const Edge& e = edges[candidates[i]];
    const double n = static_cast<double>(e.visits);
    const double score = e.sum / n + explore_ * std::sqrt(logTotal / n);
    if (score > bestScore) {
      bestScore = score;
      best = candidates[i];
    }
  }
  return best;
}

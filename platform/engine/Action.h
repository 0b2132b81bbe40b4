#pragma once
// Base of every timed action a node runs. An action is started on its target
// node and then advanced by the clock's delta; when it finishes inside a
// frame it reports the part of the delta it did not use, so that a sequence
// hands the overshoot on to its next action and timing stays exact.
#include <cstdint>
#include <limits>
#include <memory>

namespace plat {

class Node;

class Action {
 public:
  virtual ~Action() = default;

  // Total length in seconds; infinity for actions that never end.
  double duration() const { return duration_; }
  bool done() const { return done_; }
  Node* target() const { return target_; }

  // An optional tag for Node::stop_action_by_tag (-1: none).
  int tag() const { return tag_; }
  void set_tag(int tag) { tag_ = tag; }

  // Starts (or restarts) the action on `target`: reads its starting values.
  void start(Node* target);

  // Advances by dt seconds. Returns the unused part of dt when the action
  // finished during this call (0 or more), or a negative value while it is
  // still running.
  double step(double dt);

  // Stops for good: no later step does anything. Composite actions check it
  // between their parts, so a call-back that stops its own node's actions
  // ends the rest of the chain at once.
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_ || (parent_ != nullptr && parent_->cancelled()); }

  // Set by composite actions on the actions they contain.
  void set_parent(const Action* parent) { parent_ = parent; }

  // The update pass of the director during which the action was started on
  // its node (0: outside one). An action started during a pass takes its
  // first step in the next one.
  uint64_t born_pass() const { return born_pass_; }
  void set_born_pass(uint64_t pass) { born_pass_ = pass; }

  static constexpr double kForever = std::numeric_limits<double>::infinity();
  // Times within this many seconds of an end count as reaching it (frame
  // deltas of 1/60 s do not add up exactly in binary).
  static constexpr double kTimeEpsilon = 1e-5;

 protected:
  explicit Action(double duration) : duration_(duration < 0 ? 0 : duration) {}

  // Subclass hooks: on_start reads the target's values; advance moves the
  // action on by dt and returns what step returns.
  virtual void on_start() {}
  virtual double advance(double dt) = 0;

  // For composite actions whose length is known only after construction.
  void set_duration(double d) { duration_ = d; }
  void mark_done() { done_ = true; }

 private:
  double duration_ = 0;
  Node* target_ = nullptr;
  const Action* parent_ = nullptr;
  int tag_ = -1;
  uint64_t born_pass_ = 0;
  bool done_ = false;
  bool cancelled_ = false;
};

using ActionPtr = std::shared_ptr<Action>;

// An action with a fixed length that sets its target from a progress value
// 0..1: moves, scales, turns, fades. The time-to-progress mapping (linear
// here) is what the ease wrappers change.
class IntervalAction : public Action {
 public:
  // Sets the target to the state at progress p (0 start, 1 end).
  virtual void update(float p) = 0;
  double elapsed() const { return elapsed_; }

 protected:
  explicit IntervalAction(double duration) : Action(duration) {}
  double advance(double dt) override;
  void reset_elapsed() { elapsed_ = 0; }

 private:
  double elapsed_ = 0;
  friend class Action;
};

}  // namespace plat

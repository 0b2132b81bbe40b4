// Actions made of other actions: sequence, spawn, repeat, speed and eases.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Actions.h"
#include "platform/engine/FrameChanges.h"

namespace plat::act {

namespace {

// Lets a caller pass the nullptr that repeat, speed or an ease returns for a missing action. The
// composites can then use each part without checking it.
std::vector<ActionPtr> without_nulls(std::vector<ActionPtr> list) {
  std::erase_if(list, [](const ActionPtr& a) { return a == nullptr; });
  return list;
}

class Sequence final : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> parts) : Action(0), parts_(without_nulls(std::move(parts))) {
    double total = 0;
    for (auto& p : parts_) {
      // The link lets the part's cancelled() climb to this action, so cancelling the outermost one
      // reaches parts at any depth.
      p->set_parent(this);
      total += p->duration();
    }
    // The parts run one after another, so their lengths add up; one endless part makes the whole
    // sequence endless.
    set_duration(total);
  }

 protected:
  void on_start() override {
    index_ = 0;
    part_started_ = false;
  }
  // Each part starts when it is reached (so relative moves read the place the
  // previous part left), and gets what the previous one did not use.
  double advance(double dt) override {
    // One call may finish several parts. With dt = 0.05 and 0.02 left in the current part, the
    // next one starts at once and gets 0.03. An empty sequence returns dt untouched.
    while (index_ < parts_.size()) {
      Action& part = *parts_[index_];
      if (!part_started_) {
        part.start(target());
        part_started_ = true;
      }
      const double left = part.step(dt);
      // The part just stepped may have run a call-back that cancelled this sequence. This is
      // checked before moving on, so the next part is not even started.
      if (cancelled() || left < 0) return -1;
      ++index_;
      part_started_ = false;
      dt = left;
    }
    return dt;
  }

 private:
  std::vector<ActionPtr> parts_;
  std::size_t index_ = 0;
  bool part_started_ = false;
};

class Spawn final : public Action {
 public:
  explicit Spawn(std::vector<ActionPtr> parts) : Action(0), parts_(without_nulls(std::move(parts))) {
    double longest = 0;
    for (auto& p : parts_) {
      p->set_parent(this);
      longest = std::max(longest, p->duration());
    }
    set_duration(longest);
  }

 protected:
  // All parts read their starting values here, before any of them moves the node. Starting also
  // clears their done flags, which lets a repeated spawn run them again.
  void on_start() override {
    for (auto& p : parts_) p->start(target());
  }
  double advance(double dt) override {
    bool all_done = true;
    double least_left = dt;
    for (auto& p : parts_) {
      // A shorter part that ended in an earlier frame is left out, so its unused time does not
      // count again.
      if (p->done()) continue;
      const double left = p->step(dt);
      if (cancelled()) return -1;
      if (left < 0) {
        all_done = false;
      } else {
        // The part that ends last leaves the least time, and that is what the spawn has left. If
        // two parts end in this call with 0.07 and 0.02 unused, the result is 0.02.
        least_left = std::min(least_left, left);
      }
    }
    return all_done ? least_left : -1;
  }

 private:
  std::vector<ActionPtr> parts_;
};

class Repeat final : public Action {
 public:
  // The base class is initialised before the members, so inner is still valid when its duration is
  // read and is moved only afterwards. Speed and Ease below rely on the same order.
  Repeat(ActionPtr inner, int times)
      : Action(inner->duration() * std::max(times, 0)), inner_(std::move(inner)), times_(std::max(times, 0)) {
    inner_->set_parent(this);
  }

 protected:
  void on_start() override {
    count_ = 0;
    if (times_ > 0) inner_->start(target());
  }
  double advance(double dt) override {
    // With no plays wanted, inner_ was never started and has no target, so it must not be stepped.
    if (times_ == 0) return dt;
    for (;;) {
      const double left = inner_->step(dt);
      if (cancelled() || left < 0) return -1;
      // The count is tested before the restart, so the last play leaves the node in its final
      // state. For a 0.5 s action played 3 times, dt = 0.7 ends the first play and gives 0.2 to
      // the second.
      if (++count_ >= times_) return left;
      inner_->start(target());
      dt = left;
    }
  }

 private:
  ActionPtr inner_;
  int times_;
  int count_ = 0;
};

class RepeatForever final : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : Action(kForever), inner_(std::move(inner)) { inner_->set_parent(this); }

 protected:
  void on_start() override { inner_->start(target()); }
  // It never reports an end, so a sequence does not get past it.
  double advance(double dt) override {
    // What an endless loop changes may be drawn at the director's lower
    // loop rate.
    const FrameChanges::LoopScope loop;
    for (;;) {
      const double left = inner_->step(dt);
      if (cancelled() || left < 0) return -1;
      // The restart comes before the length test: otherwise an action of no length would stay done
      // and do nothing in later frames. Without that test, dt would not shrink and the loop would
      // not end.
      inner_->start(target());
      // An action of no length runs once per frame, not endlessly.
      if (inner_->duration() <= kTimeEpsilon) return -1;
      dt = left;
    }
  }

 private:
  ActionPtr inner_;
};

class Speed final : public Action {
 public:
  Speed(ActionPtr inner, float factor)
      : Action(factor > 0 ? inner->duration() / factor : kForever), inner_(std::move(inner)), factor_(factor) {
    inner_->set_parent(this);
  }

 protected:
  void on_start() override { inner_->start(target()); }
  double advance(double dt) override {
    if (factor_ <= 0) return -1;
    // Time is scaled on the way in and back on the way out. At factor 2, dt = 0.1 feeds 0.2 to the
    // inner action; if it leaves 0.06, the caller gets 0.03 of its own clock.
    const double left = inner_->step(dt * factor_);
    if (left < 0) return -1;
    return left / factor_;
  }

 private:
  ActionPtr inner_;
  double factor_;
};

enum class EaseKind { In, Out, InOut };

class Ease final : public Action {
 public:
  Ease(ActionPtr inner, EaseKind kind, float rate)
      : Action(inner->duration()), inner_(std::move(inner)), kind_(kind), rate_(rate) {
    inner_->set_parent(this);
  }

 protected:
  void on_start() override {
    inner_->start(target());
    elapsed_ = 0;
    eased_ = 0;
  }
  // The inner action is fed the eased clock: its time moves by the change of
  // f(t) * duration, so eases work over composite actions too.
  double advance(double dt) override {
    const double d = duration();
    // A length of 0 cannot be divided by and an endless one has no progress to ease, so both run
    // on the plain clock.
    if (d <= 0 || std::isinf(d)) return inner_->step(dt);
    elapsed_ += dt;
    if (elapsed_ >= d - kTimeEpsilon) {
      // Feeds all the eased time still owed, plus a little so that rounding cannot leave the inner
      // action just short of its end. The overshoot is then measured on the real clock, not taken
      // from the inner action.
      inner_->step(d - eased_ + kTimeEpsilon);
      if (cancelled()) return -1;
      eased_ = d;
      return std::max(0.0, elapsed_ - d);
    }
    const double eased = value(static_cast<float>(elapsed_ / d)) * d;
    // The inner action can only go forward, so it gets just the increase. For 1 s at rate 2 easing
    // in, t = 0.5 has fed 0.25 in total, and t = 0.6 adds 0.11 to reach 0.36.
    if (eased > eased_) {
      inner_->step(eased - eased_);
      eased_ = eased;
    }
    return -1;
  }

 private:
  float value(float t) const {
    switch (kind_) {
      case EaseKind::In: return ease_in_value(t, rate_);
      case EaseKind::Out: return ease_out_value(t, rate_);
      case EaseKind::InOut: return ease_in_out_value(t, rate_);
    }
    return t;
  }

  ActionPtr inner_;
  EaseKind kind_;
  float rate_;
  double elapsed_ = 0, eased_ = 0;
};

}  // namespace

ActionPtr sequence(std::initializer_list<ActionPtr> actions) { return sequence(std::vector<ActionPtr>(actions)); }
ActionPtr sequence(std::vector<ActionPtr> actions) { return std::make_shared<Sequence>(std::move(actions)); }
ActionPtr spawn(std::initializer_list<ActionPtr> actions) { return spawn(std::vector<ActionPtr>(actions)); }
ActionPtr spawn(std::vector<ActionPtr> actions) { return std::make_shared<Spawn>(std::move(actions)); }

ActionPtr repeat(ActionPtr action, int times) {
  if (!action) return nullptr;
  return std::make_shared<Repeat>(std::move(action), times);
}
ActionPtr repeat_forever(ActionPtr action) {
  if (!action) return nullptr;
  return std::make_shared<RepeatForever>(std::move(action));
}
ActionPtr speed(ActionPtr action, float factor) {
  if (!action) return nullptr;
  return std::make_shared<Speed>(std::move(action), factor);
}
ActionPtr ease_in(ActionPtr action, float rate) {
  if (!action) return nullptr;
  return std::make_shared<Ease>(std::move(action), EaseKind::In, rate);
}
ActionPtr ease_out(ActionPtr action, float rate) {
  if (!action) return nullptr;
  return std::make_shared<Ease>(std::move(action), EaseKind::Out, rate);
}
ActionPtr ease_in_out(ActionPtr action, float rate) {
  if (!action) return nullptr;
  return std::make_shared<Ease>(std::move(action), EaseKind::InOut, rate);
}

float ease_in_value(float t, float rate) { return std::pow(t, rate); }
// Rate 0 would divide by zero, so it counts as already at the end.
float ease_out_value(float t, float rate) { return rate == 0 ? 1.f : std::pow(t, 1.f / rate); }
// The second half mirrors the first and both give 0.5 at the middle, so there is no jump. At rate
// 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float ease_in_out_value(float t, float rate) {
  if (t < 0.5f) return 0.5f * std::pow(2.f * t, rate);
  return 1.f - 0.5f * std::pow(2.f - 2.f * t, rate);
}

}  // namespace plat::act

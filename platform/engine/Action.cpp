/*
 * Drives an action's life: start clears its progress before the subclass reads the target, and
 * step guards the subclass's advance, so a finished or cancelled action changes nothing until, in
 * the finished case, it is started again.
 */
#include "platform/engine/Action.h"

#include <algorithm>

namespace plat {

void Action::start(Node* target) {
  target_ = target;
  done_ = false;
  if (auto* interval = dynamic_cast<IntervalAction*>(this)) interval->reset_elapsed();
  on_start();
}

double Action::step(double dt) {
  if (done_ || cancelled()) return -1;
  if (dt < 0) dt = 0;
  const double left = advance(dt);
  if (left >= 0) done_ = true;
  return left;
}

double IntervalAction::advance(double dt) {
  elapsed_ += dt;
  const double d = duration();
  if (elapsed_ >= d - kTimeEpsilon) {
    update(1.f);
    const double left = elapsed_ - d;
    // Ending up to kTimeEpsilon early makes this difference negative, which would read as still
    // running, so it becomes 0.
    return left > 0 ? left : 0;
  }
  update(static_cast<float>(elapsed_ / d));
  return -1;
}

}  // namespace plat

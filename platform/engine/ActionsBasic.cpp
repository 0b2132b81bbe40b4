// Leaf actions: waits, call-backs, instant changes and the timed changes of
// one property (place, scale, angle, opacity, turn, frames).
#include <cmath>

#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace plat::act {

namespace {

float lerp(float a, float b, float p) { return a + (b - a) * p; }

// An action of no length that does its work once when reached.
class Instant final : public Action {
 public:
  explicit Instant(std::function<void(Node*)> fn) : Action(0), fn_(std::move(fn)) {}

 protected:
  // The whole dt comes back unused, which step takes as finished. In a sequence the next part
  // therefore starts within the same frame, and a row of instant actions costs no time.
  double advance(double dt) override {
    if (fn_ && target()) fn_(target());
    return dt;
  }

 private:
  std::function<void(Node*)> fn_;
};

// It changes nothing on the node. The elapsed time kept by IntervalAction does the waiting and
// reports the overshoot.
class Wait final : public IntervalAction {
 public:
  explicit Wait(double d) : IntervalAction(d) {}
  void update(float) override {}
};

class Move final : public IntervalAction {
 public:
  Move(double d, Point to, bool relative) : IntervalAction(d), to_(to), relative_(relative) {}
  void update(float p) override { target()->set_position(lerp(from_.x, end_.x, p), lerp(from_.y, end_.y, p)); }

 protected:
  // Both ends are fixed at the start, and each update sets an absolute place between them, so a
  // position set by other code during the move is overwritten. Restarting reads the place again: a
  // move by (5, 0) from x = 10 ends at 15, and a second run ends at 20.
  void on_start() override {
    from_ = target()->position();
    end_ = relative_ ? Point{from_.x + to_.x, from_.y + to_.y} : to_;
  }

 private:
  Point to_, from_, end_;
  bool relative_;
};

class Scale final : public IntervalAction {
 public:
  Scale(double d, float sx, float sy) : IntervalAction(d), sx_(sx), sy_(sy) {}
  void update(float p) override { target()->set_scale(lerp(fx_, sx_, p), lerp(fy_, sy_, p)); }

 protected:
  // The starting scale is read at each start and the goal is absolute, so running it again from
  // the reached scale changes nothing more.
  void on_start() override {
    fx_ = target()->scale_x();
    fy_ = target()->scale_y();
  }

 private:
  float sx_, sy_, fx_ = 1, fy_ = 1;
};

// A turn to an angle takes the shorter way round (a card at 300 degrees
// turned to 0 turns 60 degrees forward, not 300 back) and ends on the angle
// asked for; a turn by an angle turns exactly that far.
class Rotate final : public IntervalAction {
 public:
  Rotate(double d, float degrees, bool relative) : IntervalAction(d), degrees_(degrees), relative_(relative) {}
  // The end is set from end_ and not from the sum, since the shorter way may stop a whole turn
  // off: 300 + 60 gives 360 where 0 was asked for.
  void update(float p) override { target()->set_rotation(p >= 1.f ? end_ : from_ + span_ * p); }

 protected:
  void on_start() override {
    from_ = target()->rotation();
    // std::remainder brings the difference into -180 to 180. From 300 to 0 it is -300, which
    // becomes 60; from 10 to 350 it is 340, which becomes -20. A relative turn skips this, so it
    // can cover several whole turns.
    span_ = relative_ ? degrees_ : std::remainder(degrees_ - from_, 360.f);
    end_ = relative_ ? from_ + degrees_ : degrees_;
  }

 private:
  float degrees_, from_ = 0, span_ = 0, end_ = 0;
  bool relative_;
};

class Fade final : public IntervalAction {
 public:
  Fade(double d, uint8_t to) : IntervalAction(d), to_(to) {}
  void update(float p) override {
    // Both ends are kept as floats, so fading down gives a plain negative difference, and the
    // result is rounded, not cut off: 255 to 0 at p = 0.5 is 127.5, stored as 128.
    target()->set_opacity(static_cast<uint8_t>(std::lround(lerp(from_, to_, p))));
  }

 protected:
  void on_start() override { from_ = target()->opacity(); }

 private:
  float to_, from_ = 255;
};

// Both angles are given by the caller, so nothing is read from the node at the start. The turn
// begins from from_ whatever angle the node had, and a restart repeats the same turn.
class Turn final : public IntervalAction {
 public:
  Turn(double d, float from, float to) : IntervalAction(d), from_(from), to_(to) {}
  void update(float p) override { target()->set_turn(lerp(from_, to_, p)); }

 private:
  float from_, to_;
};

class Animate final : public IntervalAction {
 public:
  // The length is taken here once, before the pointer is moved into anim_, so frames added to the
  // animation later do not lengthen the action. A null animation has length 0.
  explicit Animate(AnimationPtr a) : IntervalAction(a ? a->duration() : 0), anim_(std::move(a)) {}
  void update(float p) override {
    if (!sprite_ || !anim_ || anim_->frames.empty()) return;
    // Progress is spread over all loops as one long row of frames. With 4 frames and 2 loops the
    // total is 8: p = 0.6 gives 4.8, index 4, which is frame 0 of the second loop.
    const long total = static_cast<long>(anim_->frames.size()) * std::max(anim_->loops, 1);
    long index = static_cast<long>(std::floor(p * static_cast<float>(total)));
    // At p = 1 the index equals the total, one past the end. Holding it at the last one keeps the
    // final frame shown instead of wrapping to the first.
    if (index >= total) index = total - 1;
    if (index < 0) index = 0;
    // Several updates usually fall within one frame's time, and the sprite is touched only when
    // the index changes.
    if (index == shown_) return;
    shown_ = index;
    const AnimationFrame& f = anim_->frames[static_cast<std::size_t>(index) % anim_->frames.size()];
    sprite_->set_texture(f.texture, f.rect);
  }

 protected:
  void on_start() override {
    sprite_ = dynamic_cast<Sprite*>(target());
    // No index equals -1, so the first update after a restart sets the picture even if the last
    // run ended on the same index.
    shown_ = -1;
  }

 private:
  AnimationPtr anim_;
  Sprite* sprite_ = nullptr;
  long shown_ = -1;
};

}  // namespace

ActionPtr delay(float seconds) { return std::make_shared<Wait>(seconds); }
ActionPtr call(std::function<void()> fn) {
  // The wrapper is never empty itself, so Instant's own check cannot notice an empty fn; it has to
  // be tested inside.
  return std::make_shared<Instant>([fn = std::move(fn)](Node*) {
    if (fn) fn();
  });
}
ActionPtr call_n(std::function<void(Node*)> fn) { return std::make_shared<Instant>(std::move(fn)); }

ActionPtr move_to(float seconds, Point target) { return std::make_shared<Move>(seconds, target, false); }
ActionPtr move_by(float seconds, Point delta) { return std::make_shared<Move>(seconds, delta, true); }
ActionPtr scale_to(float seconds, float scale) { return std::make_shared<Scale>(seconds, scale, scale); }
ActionPtr scale_to(float seconds, float sx, float sy) { return std::make_shared<Scale>(seconds, sx, sy); }
ActionPtr rotate_to(float seconds, float degrees) { return std::make_shared<Rotate>(seconds, degrees, false); }
ActionPtr rotate_by(float seconds, float degrees) { return std::make_shared<Rotate>(seconds, degrees, true); }
ActionPtr fade_in(float seconds) { return std::make_shared<Fade>(seconds, 255); }
ActionPtr fade_out(float seconds) { return std::make_shared<Fade>(seconds, 0); }
ActionPtr fade_to(float seconds, uint8_t opacity) { return std::make_shared<Fade>(seconds, opacity); }

ActionPtr show() { return std::make_shared<Instant>([](Node* n) { n->set_visible(true); }); }
ActionPtr hide() { return std::make_shared<Instant>([](Node* n) { n->set_visible(false); }); }
ActionPtr remove_self() { return std::make_shared<Instant>([](Node* n) { n->remove_from_parent(true); }); }

ActionPtr turn_y(float seconds, float from_degrees, float to_degrees) {
  return std::make_shared<Turn>(seconds, from_degrees, to_degrees);
}
ActionPtr animate(AnimationPtr animation) { return std::make_shared<Animate>(std::move(animation)); }

AnimationPtr animation_from_sheet(TexturePtr texture, int count, float cell_w, float cell_h, int columns, int loops,
                                  float seconds_per_frame, float origin_x, float origin_y) {
  auto anim = std::make_shared<Animation>();
  anim->loops = loops;
  anim->seconds_per_frame = seconds_per_frame;
  // Keeps the division and remainder below from dividing by zero; the cells are then read as a
  // single column.
  if (columns <= 0) columns = 1;
  for (int i = 0; i < count; ++i) {
    // With 3 columns, frame 4 is row 1, column 1, the middle cell of the second row. A count of 0
    // or less leaves the animation without frames.
    const int row = i / columns, col = i % columns;
    anim->frames.push_back({texture, Rect{origin_x + col * cell_w, origin_y + row * cell_h, cell_w, cell_h}});
  }
  return anim;
}

}  // namespace plat::act

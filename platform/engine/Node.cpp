/*
 * Keeps the scene tree and carries drawing, time and stage membership through it. Drawing recurses
 * through visit, which multiplies matrices and opacities on the way down, while tick advances the
 * actions and schedules of a single node. Entering or leaving the stage spreads through
 * set_on_stage; leaving drops the listeners, but actions and schedules survive unless cleanup is
 * asked for. The pass number is shared by all nodes, so begin_update_pass and end_update_pass must
 * enclose the ticks of one frame for newly started work to wait.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

namespace {
// One counter serves all nodes, so a child that is removed and added again sorts after its
// siblings of equal z-order.
uint64_t next_arrival() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

uint64_t Node::current_pass_ = 0;
uint64_t Node::pass_counter_ = 0;

// Numbers start at 1, which leaves 0 free to mean that no pass is running.
void Node::begin_update_pass() { current_pass_ = ++pass_counter_; }
void Node::end_update_pass() { current_pass_ = 0; }

Node::Node() = default;

// Children and listeners may be held elsewhere and outlive the node, so their back pointers are
// cleared.
Node::~Node() {
  for (auto& c : children_) c->parent_ = nullptr;
  for (auto& l : touch_listeners_) l->owner_ = nullptr;
  for (auto& l : key_listeners_) l->owner_ = nullptr;
}

NodePtr Node::create() { return std::make_shared<Node>(); }

// --- tree ---------------------------------------------------------------------

void Node::add_child(NodePtr child) {
  if (child) add_child(child, child->z_order_, child->tag_);
}

void Node::add_child(NodePtr child, int z_order) {
  if (child) add_child(child, z_order, child->tag_);
}

void Node::add_child(NodePtr child, int z_order, int tag) {
  // A child that already has a parent is ignored, not moved; remove it from the old parent first.
  if (!child || child->parent_ != nullptr || child.get() == this) return;
  child->parent_ = this;
  child->z_order_ = z_order;
  child->tag_ = tag;
  child->arrival_ = next_arrival();
  Node* raw = child.get();
  children_.push_back(std::move(child));
  children_dirty_ = true;
  mark_changed();
  // Comes last so that on_enter finds the parent, z-order and tag already set. The raw pointer is
  // needed because the move emptied child.
  if (on_stage_) raw->set_on_stage(true);
}

void Node::remove_child(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  auto it = std::find_if(children_.begin(), children_.end(), [child](const NodePtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  NodePtr keep = *it;  // alive until the end of this call
  children_.erase(it);
  mark_changed();
  // parent_ is cleared only after these steps, so on_exit can still reach the parent.
  if (keep->on_stage_) keep->set_on_stage(false);
  if (cleanup) keep->cleanup_tree();
  keep->parent_ = nullptr;
}

void Node::remove_child_by_tag(int tag, bool cleanup) { remove_child(child_by_tag(tag), cleanup); }

void Node::remove_all_children(bool cleanup) {
  std::vector<NodePtr> gone;
  // Swapping the list out first means that call-backs which add or remove children do not disturb
  // the loop below.
  gone.swap(children_);
  if (!gone.empty()) mark_changed();
  for (auto& c : gone) {
    if (c->on_stage_) c->set_on_stage(false);
    if (cleanup) c->cleanup_tree();
    c->parent_ = nullptr;
  }
}

void Node::remove_from_parent(bool cleanup) {
  if (parent_) parent_->remove_child(this, cleanup);
}

std::span<const NodePtr> Node::children() {
  sort_children();
  return children_;
}

Node* Node::child_by_tag(int tag) const {
  for (const auto& c : children_) {
    if (c->tag_ == tag) return c.get();
  }
  return nullptr;
}

Node* Node::child_by_name(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

void Node::set_local_z_order(int z) {
  if (z == z_order_) return;
  z_order_ = z;
  mark_changed();
  if (parent_) parent_->children_dirty_ = true;
}

// Insertion sort by (z-order, order of adding): no allocation, and cheap on
// the nearly sorted lists that a few z changes leave.
void Node::sort_children() {
  if (!children_dirty_) return;
  children_dirty_ = false;
  auto before = [](const NodePtr& a, const NodePtr& b) {
    return a->z_order_ != b->z_order_ ? a->z_order_ < b->z_order_ : a->arrival_ < b->arrival_;
  };
  // Example: z-orders 0, 2, 1 leave the 2 in place; then the 1 is lifted out, the 2 shifts right
  // and the 1 lands between them.
  for (std::size_t i = 1; i < children_.size(); ++i) {
    std::size_t j = i;
    if (!before(children_[j], children_[j - 1])) continue;
    NodePtr moving = std::move(children_[i]);
    while (j > 0 && before(moving, children_[j - 1])) {
      children_[j] = std::move(children_[j - 1]);
      --j;
    }
    children_[j] = std::move(moving);
  }
}

void Node::set_on_stage(bool on) {
  if (on == on_stage_) return;
  if (on) {
    on_stage_ = true;
    on_enter();
    // Indexing with a fresh size copes with an on_enter that adds children. Such a child is
    // already on stage through add_child, and the second call returns at once.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->set_on_stage(true);
  } else {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->set_on_stage(false);
    // on_stage_ is still true here and the listeners are still attached; both end only after the
    // hook returns.
    on_exit();
    remove_all_listeners();
    on_stage_ = false;
  }
}

void Node::on_enter() {}
void Node::on_exit() {}

void Node::cleanup_tree() {
  cleanup();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup_tree();
}

void Node::cleanup() {
  stop_all_actions();
  unschedule_all();
  remove_all_listeners();
}

// --- geometry ---------------------------------------------------------------------

Mat3 Node::local_transform() const {
  const Size s = content_size();
  const float ox = -anchor_.x * s.width, oy = -anchor_.y * s.height;
  // Only a turned node needs the perspective row and the full matrix product; the flat case below
  // multiplies the same factors out by hand.
  if (turn_ != 0.f) {
    return Mat3::translation(position_.x, position_.y) * Mat3::rotation_cw(rotation_) *
           Mat3::turn_y(turn_, kTurnCameraDistance) * Mat3::scaling(scale_x_, scale_y_) * Mat3::translation(ox, oy);
  }
  float sn = 0, cs = 1;
  if (rotation_ != 0.f) {
    const Mat3 r = Mat3::rotation_cw(rotation_);
    cs = r.m[0];
    sn = r.m[1];
  }
  const float a = cs * scale_x_, b = sn * scale_y_, c = -sn * scale_x_, d = cs * scale_y_;
  return Mat3{{a, b, position_.x + a * ox + b * oy, c, d, position_.y + c * ox + d * oy, 0, 0, 1}};
}

Mat3 Node::world_transform() const {
  Mat3 m = local_transform();
  // Each ancestor goes on the left, since the matrices act on column vectors and the node's own
  // transform must apply first.
  for (const Node* p = parent_; p != nullptr; p = p->parent_) m = p->local_transform() * m;
  return m;
}

Point Node::to_world(Point local) const { return world_transform().apply(local); }
// A node scaled to 0 has no inverse; inverse then returns the identity and the point comes back
// unchanged.
Point Node::to_local(Point world) const { return world_transform().inverse().apply(world); }

Rect Node::bounding_box() const {
  const Size s = content_size();
  const Mat3 m = local_transform();
  const Point c[4] = {m.apply({0, 0}), m.apply({s.width, 0}), m.apply({s.width, s.height}), m.apply({0, s.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Point& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// --- drawing ----------------------------------------------------------------------

void Node::draw(DrawContext&, const Mat3&, uint8_t) {}

void Node::visit(DrawContext& ctx, const Mat3& parent_world, uint8_t parent_alpha) {
  if (!visible_) return;
  const Mat3 world = parent_world * local_transform();
  // Rounds to nearest, and a parent alpha of 255 keeps the opacity exact: (128 * 255 + 127) / 255
  // = 128.
  const uint8_t alpha = static_cast<uint8_t>((opacity_ * parent_alpha + 127) / 255);
  sort_children();
  visit_children(ctx, world, alpha, true);
  // Only the node's own drawing is skipped at alpha 0; the children are visited regardless,
  // because without cascading they do not inherit it.
  if (alpha > 0) draw(ctx, world, alpha);
  visit_children(ctx, world, alpha, false);
}

void Node::visit_children(DrawContext& ctx, const Mat3& world, uint8_t alpha, bool before) {
  // Without cascading the children restart at 255, so opacities from further up are cut off here
  // too.
  const uint8_t passed = cascade_opacity_ ? alpha : 255;
  for (const NodePtr& c : children_) {
    if ((c->z_order_ < 0) != before) continue;
    c->visit(ctx, world, passed);
  }
}

// --- actions and schedules --------------------------------------------------------

Action* Node::run_action(ActionPtr action) {
  if (!action) return nullptr;
  Action* raw = action.get();
  // Stamped with the running pass so that tick can tell it was started in this one.
  action->set_born_pass(current_pass_);
  action->start(this);
  actions_.push_back(std::move(action));
  return raw;
}

void Node::stop_action(Action* action) {
  for (auto& a : actions_) {
    if (a.get() == action) a->cancel();
  }
  // During a tick, erasing would shift the indices that the loop in tick relies on, so the action
  // stays cancelled in the list until tick tidies up.
  if (!ticking_) std::erase_if(actions_, [](const ActionPtr& a) { return a->cancelled(); });
}

void Node::stop_action_by_tag(int tag) {
  for (auto& a : actions_) {
    if (a->tag() == tag) {
      stop_action(a.get());
      // stop_action may have erased from actions_, so the loop must not continue.
      return;
    }
  }
}

void Node::stop_all_actions() {
  for (auto& a : actions_) a->cancel();
  if (!ticking_) actions_.clear();
}

std::size_t Node::running_action_count() const {
  return static_cast<std::size_t>(
      std::count_if(actions_.begin(), actions_.end(), [](const ActionPtr& a) { return !a->done() && !a->cancelled(); }));
}

void Node::schedule(const std::string& key, std::function<void(float)> fn) {
  // Inside a tick the replaced entry stays in the list as dead, so two entries can share a key for
  // a while; is_scheduled therefore checks live as well.
  unschedule(key);
  auto s = std::make_shared<Schedule>();
  s->key = key;
  s->fn = std::move(fn);
  s->born_pass = current_pass_;
  schedules_.push_back(std::move(s));
}

void Node::unschedule(const std::string& key) {
  for (auto& s : schedules_) {
    if (s->key == key) s->live = false;
  }
  if (!ticking_) std::erase_if(schedules_, [](const auto& s) { return !s->live; });
}

void Node::unschedule_all() {
  for (auto& s : schedules_) s->live = false;
  if (!ticking_) schedules_.clear();
}

bool Node::is_scheduled(const std::string& key) const {
  return std::any_of(schedules_.begin(), schedules_.end(), [&](const auto& s) { return s->live && s->key == key; });
}

// Steps the actions and then the per-frame functions that existed when the
// tick began and were not started during this update pass. Whatever a
// call-back stops is only marked (the lists are tidied at the end), so
// nothing is skipped or stepped twice; whatever it starts begins next frame.
void Node::tick(float dt) {
  ticking_ = true;
  const std::size_t action_count = actions_.size();
  for (std::size_t i = 0; i < action_count && i < actions_.size(); ++i) {
    // Checked before every step, because the previous call-back may have paused the node or taken
    // it off stage.
    if (!on_stage_ || paused_) break;
    // A copy of the pointer rather than a reference into the vector, since a step may add actions
    // and reallocate it.
    ActionPtr a = actions_[i];
    // Work started outside a pass carries stamp 0; without the test for 0, a tick outside a pass
    // would skip it.
    if (current_pass_ != 0 && a->born_pass() == current_pass_) continue;
    if (!a->done() && !a->cancelled()) a->step(dt);
  }
  const std::size_t schedule_count = schedules_.size();
  for (std::size_t i = 0; i < schedule_count && i < schedules_.size(); ++i) {
    if (!on_stage_ || paused_) break;
    std::shared_ptr<Schedule> s = schedules_[i];
    if (current_pass_ != 0 && s->born_pass == current_pass_) continue;
    if (s->live && s->fn) s->fn(dt);
  }
  // Must be reset before later stop calls can erase directly again; the two lines below remove
  // what was only marked meanwhile.
  ticking_ = false;
  std::erase_if(actions_, [](const ActionPtr& a) { return a->done() || a->cancelled(); });
  std::erase_if(schedules_, [](const auto& s) { return !s->live; });
}

// --- listeners ----------------------------------------------------------------------

void Node::add_touch_listener(TouchListenerPtr listener) {
  // A listener serves one node at a time; one that still has an owner is ignored.
  if (!listener || listener->owner_ != nullptr) return;
  listener->owner_ = this;
  touch_listeners_.push_back(std::move(listener));
}

void Node::add_key_listener(KeyListenerPtr listener) {
  if (!listener || listener->owner_ != nullptr) return;
  listener->owner_ = this;
  key_listeners_.push_back(std::move(listener));
}

void Node::remove_touch_listener(TouchListener* listener) {
  std::erase_if(touch_listeners_, [&](const TouchListenerPtr& l) {
    if (l.get() != listener) return false;
    // With the owner cleared, a listener held elsewhere can be added to a node again.
    l->owner_ = nullptr;
    return true;
  });
}

void Node::remove_key_listener(KeyListener* listener) {
  std::erase_if(key_listeners_, [&](const KeyListenerPtr& l) {
    if (l.get() != listener) return false;
    l->owner_ = nullptr;
    return true;
  });
}

void Node::remove_all_listeners() {
  for (auto& l : touch_listeners_) l->owner_ = nullptr;
  for (auto& l : key_listeners_) l->owner_ = nullptr;
  touch_listeners_.clear();
  key_listeners_.clear();
}

}  // namespace plat

#pragma once
// The scene-graph node. A node is owned by its parent (children are held by
// shared pointers; keep raw pointers to nodes only while they are in the
// tree). Children are drawn in order of local z-order, then in the order they
// were added; children with a negative z-order are drawn before their parent.
//
// Transform of a node, from its own coordinates to its parent's: subtract the
// anchor point (in units of the content size), scale, turn about the vertical
// axis (perspective), rotate clockwise, then move to the position.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/FrameChanges.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Listener.h"

namespace plat {

class Node;
using NodePtr = std::shared_ptr<Node>;

// What a draw pass carries down the tree.
struct DrawContext {
  RenderBackend* backend = nullptr;
  // The clip rectangle in force (w <= 0: none); scroll views narrow it.
  Rect clip;
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Makes a plain node (a group).
  static NodePtr create();

  // --- tree -----------------------------------------------------------------
  // Adds `child` (which must have no parent) with the given z-order and tag.
  void add_child(NodePtr child);
  void add_child(NodePtr child, int z_order);
  void add_child(NodePtr child, int z_order, int tag);
  // Removes a child; with cleanup its actions, schedules and listeners (and
  // those of its descendants) go too. Safe inside the child's own call-backs.
  void remove_child(Node* child, bool cleanup = true);
  void remove_child_by_tag(int tag, bool cleanup = true);
  void remove_all_children(bool cleanup = true);
  void remove_from_parent(bool cleanup = true);

  Node* parent() const { return parent_; }
  // Children in drawing order.
  std::span<const NodePtr> children();
  std::size_t child_count() const { return children_.size(); }
  // First direct child with this tag / name, or nullptr.
  Node* child_by_tag(int tag) const;
  Node* child_by_name(const std::string& name) const;

  int tag() const { return tag_; }
  void set_tag(int tag) { tag_ = tag; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  int local_z_order() const { return z_order_; }
  // Reorders among the siblings; equal z-orders keep the order of adding.
  void set_local_z_order(int z);

  // True while the node is part of the running scene.
  bool on_stage() const { return on_stage_; }

  // --- geometry ---------------------------------------------------------------
  Point position() const { return position_; }
  float x() const { return position_.x; }
  float y() const { return position_.y; }
  void set_position(Point p) { set_value(position_, p); }
  void set_position(float x, float y) { set_value(position_, Point{x, y}); }
  // Anchor in fractions of the content size: (0, 0) bottom-left, (0.5, 0.5) centre.
  Point anchor() const { return anchor_; }
  void set_anchor(Point a) { set_value(anchor_, a); }
  void set_anchor(float ax, float ay) { set_value(anchor_, Point{ax, ay}); }
  virtual Size content_size() const { return size_; }
  void set_content_size(Size s) { set_value(size_, s); }
  float scale_x() const { return scale_x_; }
  float scale_y() const { return scale_y_; }
  float scale() const { return scale_x_; }
  void set_scale(float s) { set_scale(s, s); }
  void set_scale(float sx, float sy) {
    set_value(scale_x_, sx);
    set_value(scale_y_, sy);
  }
  void set_scale_x(float s) { set_value(scale_x_, s); }
  void set_scale_y(float s) { set_value(scale_y_, s); }
  // Degrees, clockwise.
  float rotation() const { return rotation_; }
  void set_rotation(float degrees) { set_value(rotation_, degrees); }
  // Degrees about the vertical axis through the anchor (3D turn); 0 is flat.
  float turn() const { return turn_; }
  void set_turn(float degrees) { set_value(turn_, degrees); }

  // Own coordinates -> parent's / -> design surface, and back.
  Mat3 local_transform() const;
  Mat3 world_transform() const;
  Point to_world(Point local) const;
  Point to_local(Point world) const;
  // The content rectangle in the parent's coordinates (bounding box of its corners).
  Rect bounding_box() const;

  // --- look -------------------------------------------------------------------
  bool visible() const { return visible_; }
  void set_visible(bool v) { set_value(visible_, v); }
  uint8_t opacity() const { return opacity_; }
  void set_opacity(uint8_t o) { set_value(opacity_, o); }
  // When on, children are drawn with this node's opacity multiplied in
  // (down the tree as long as each level cascades). Off by default.
  bool cascade_opacity() const { return cascade_opacity_; }
  void set_cascade_opacity(bool on) { set_value(cascade_opacity_, on); }
  // Tint multiplied into this node's own drawing (alpha is ignored; opacity rules).
  Color color() const { return color_; }
  void set_color(Color c) { set_value(color_, c); }

  // --- actions ------------------------------------------------------------------
  // Starts `action` on this node; it advances while the node is on stage and
  // not paused. Returns it (for stop_action).
  Action* run_action(ActionPtr action);
  void stop_action(Action* action);
  void stop_action_by_tag(int tag);
  void stop_all_actions();
  std::size_t running_action_count() const;

  // --- per-frame functions ---------------------------------------------------------
  // Calls fn(dt) every frame while on stage and not paused; a second schedule
  // with the same key replaces the first.
  void schedule(const std::string& key, std::function<void(float)> fn);
  void unschedule(const std::string& key);
  void unschedule_all();
  bool is_scheduled(const std::string& key) const;

  // --- input -----------------------------------------------------------------------
  void add_touch_listener(TouchListenerPtr listener);
  void add_key_listener(KeyListenerPtr listener);
  void remove_touch_listener(TouchListener* listener);
  void remove_key_listener(KeyListener* listener);
  void remove_all_listeners();
  std::span<const TouchListenerPtr> touch_listeners() const { return touch_listeners_; }
  std::span<const KeyListenerPtr> key_listeners() const { return key_listeners_; }

  // --- pause ---------------------------------------------------------------------
  // Stops this node's actions, schedules and listeners (not its children's).
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool paused() const { return paused_; }

  // Stops actions and schedules and drops listeners, of this node only.
  void cleanup();

  // --- hooks for subclasses ----------------------------------------------------
  // Called when the node joins / leaves the running scene (children after
  // their parent on enter, before it on exit). Overrides call the base.
  virtual void on_enter();
  virtual void on_exit();

  // Draws this node's own content with its world transform and its final
  // opacity (0..255). The default draws nothing.
  virtual void draw(DrawContext& ctx, const Mat3& world, uint8_t alpha);
  // Draws the node and its subtree (invisible nodes draw nothing).
  virtual void visit(DrawContext& ctx, const Mat3& parent_world, uint8_t parent_alpha);

  // Advances actions and schedules by dt (the director calls this).
  void tick(float dt);
  // The director's update pass: between begin and end, actions and per-frame
  // functions started on any node wait for the next pass, so that what a
  // call-back starts begins on the next frame whichever node it is on and
  // wherever that node comes in the update order.
  static void begin_update_pass();
  static void end_update_pass();
  bool has_work() const { return !actions_.empty() || !schedules_.empty(); }

  // Camera distance of the 3D turn, in design units.
  static constexpr float kTurnCameraDistance = 400.f;

  // Tells the director that what this node draws changed (its setters do
  // this; a subclass whose draw depends on state of its own calls it when
  // that state changes). Ignored while the node is off stage.
  void mark_changed() const {
    if (on_stage_) FrameChanges::note();
  }

 protected:
  // Visits the children with z-order below 0 (before == true) or the rest.
  void visit_children(DrawContext& ctx, const Mat3& world, uint8_t alpha, bool before);
  void sort_children();

 private:
  friend class Director;
  template <typename T>
  void set_value(T& field, const T& value) {
    if (same_value(field, value)) return;
    field = value;
    mark_changed();
  }
  static bool same_value(Point a, Point b) { return a.x == b.x && a.y == b.y; }
  static bool same_value(Size a, Size b) { return a.width == b.width && a.height == b.height; }
  static bool same_value(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
  template <typename T>
  static bool same_value(T a, T b) {
    return a == b;
  }
  void set_on_stage(bool on);
  void cleanup_tree();

  struct Schedule {
    std::string key;
    std::function<void(float)> fn;
    bool live = true;
    uint64_t born_pass = 0;  // as Action::born_pass
  };
  static uint64_t current_pass_;  // 0 outside an update pass
  static uint64_t pass_counter_;

  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  bool children_dirty_ = false;
  bool ticking_ = false;
  uint64_t arrival_ = 0;

  int tag_ = -1;
  std::string name_;
  int z_order_ = 0;
  bool on_stage_ = false;

  Point position_;
  Point anchor_;
  Size size_;
  float scale_x_ = 1, scale_y_ = 1;
  float rotation_ = 0;
  float turn_ = 0;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  bool cascade_opacity_ = false;
  Color color_;
  bool paused_ = false;

  std::vector<ActionPtr> actions_;
  std::vector<std::shared_ptr<Schedule>> schedules_;
  std::vector<TouchListenerPtr> touch_listeners_;
  std::vector<KeyListenerPtr> key_listeners_;
};

}  // namespace plat

#pragma once
// Input listeners. A listener is bound to one node (Node::add_touch_listener,
// Node::add_key_listener) and lives as long as that node is on the stage:
// leaving the stage removes it, and a paused node's listeners get nothing.
// Listeners are asked in the order of the scene graph, the topmost drawn
// node first.
#include <functional>
#include <memory>

#include "platform/gfx/Backend.h"

namespace plat {

class Node;

// The single touch, in design units (origin bottom-left, y upward).
struct Touch {
  Point location;  // where it is now
  Point previous;  // where it was at the last event
  Point start;     // where it began
};

class TouchListener {
 public:
  // When set, a listener that claims a touch (on_began returns true) keeps it
  // from every listener below.
  bool swallow = false;
  // Returns true to claim the touch: only claimers get the later events.
  std::function<bool(const Touch&)> on_began;
  std::function<void(const Touch&)> on_moved;
  std::function<void(const Touch&)> on_ended;
  // The touch was taken away (the application went to the background).
  std::function<void(const Touch&)> on_cancelled;
  // The mouse wheel turned with the pointer at `at`: the content should move
  // up by `dy` design units. Returns true when it was used. Wheel turns go
  // to the listeners topmost first, stop at the first that uses them, and
  // stop at a swallowing listener (a popup over a list holds the list still).
  std::function<bool(Point at, float dy)> on_wheel;

  Node* owner() const { return owner_; }

 private:
  friend class Node;
  Node* owner_ = nullptr;  // cleared when the listener is removed
};
using TouchListenerPtr = std::shared_ptr<TouchListener>;

enum class KeyCode { Back };

struct KeyEvent {
  KeyCode key = KeyCode::Back;
  // Set by a listener that acted on the key: no listener after it sees it.
  bool handled = false;
};

class KeyListener {
 public:
  std::function<void(KeyEvent&)> on_key_released;

  Node* owner() const { return owner_; }

 private:
  friend class Node;
  Node* owner_ = nullptr;
};
using KeyListenerPtr = std::shared_ptr<KeyListener>;

}  // namespace plat

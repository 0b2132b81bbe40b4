#pragma once
// A full-screen node: the base of every screen's main layer and popup. Its
// content size is the 540 x 960 design surface, anchored at the bottom-left.
#include "platform/engine/Node.h"

namespace plat {

class Layer : public Node {
 public:
  Layer() { set_content_size({kDesignWidth, kDesignHeight}); }
  static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }

  static constexpr float kDesignWidth = 540.f;
  static constexpr float kDesignHeight = 960.f;
};

}  // namespace plat

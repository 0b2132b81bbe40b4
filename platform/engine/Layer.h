#pragma once
// A full-screen node: the base of every screen's main layer and popup. Its
// content size is the design surface, anchored at the bottom-left.
#include "platform/engine/DesignSize.h"
#include "platform/engine/Node.h"

namespace plat {

class Layer : public Node {
 public:
  Layer() { set_content_size({kDesignWidth, kDesignHeight}); }
  static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
};

}  // namespace plat

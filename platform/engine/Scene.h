#pragma once
// The root of what is on screen; the director runs exactly one at a time.
#include "platform/engine/Layer.h"

namespace plat {

class Scene;
using ScenePtr = std::shared_ptr<Scene>;

class Scene : public Node {
 public:
  Scene() { set_content_size({kDesignWidth, kDesignHeight}); }
  static ScenePtr create() { return std::make_shared<Scene>(); }
};

}  // namespace plat

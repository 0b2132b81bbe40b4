#pragma once
// A frame animation: pictures shown one after another on a sprite.
#include <memory>
#include <vector>

#include "platform/engine/Geometry.h"

namespace plat {

struct AnimationFrame {
  TexturePtr texture;  // nullptr: the frame shows nothing
  Rect rect;           // image pixels from the picture's top-left corner
};

struct Animation {
  std::vector<AnimationFrame> frames;
  float seconds_per_frame = 0.1f;
  int loops = 1;  // how many times the frame list plays

  // Length of the whole animation in seconds.
  double duration() const { return static_cast<double>(seconds_per_frame) * frames.size() * (loops > 0 ? loops : 0); }
};
using AnimationPtr = std::shared_ptr<Animation>;

}  // namespace plat

#pragma once
// The exact-fit policy: the 540 x 960 design surface (origin bottom-left, y
// upward) stretched to a target of w x h pixels (origin top-left, y
// downward), each axis on its own, with no letterbox.
#include "platform/gfx/Backend.h"

namespace plat::backend {

inline constexpr float kDesignWidth = 540.0f;
inline constexpr float kDesignHeight = 960.0f;

struct ExactFit {
  int width = 540, height = 960;  // target pixels

  Point to_pixels(Point design) const {
    return {design.x * float(width) / kDesignWidth, (kDesignHeight - design.y) * float(height) / kDesignHeight};
  }
  Point to_design(float px, float py) const {
    const float w = width > 0 ? float(width) : 1.0f, h = height > 0 ? float(height) : 1.0f;
    return {px * kDesignWidth / w, kDesignHeight - py * kDesignHeight / h};
  }
};

}  // namespace plat::backend

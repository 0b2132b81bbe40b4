#pragma once
// The exact-fit policy: the design surface (origin bottom-left, y
// upward) stretched to a target of w x h pixels (origin top-left, y
// downward), each axis on its own, with no letterbox.
#include "platform/engine/DesignSize.h"
#include "platform/gfx/Backend.h"

namespace plat::backend {

struct ExactFit {
  int width = int(kDesignWidth), height = int(kDesignHeight);  // target pixels

  Point to_pixels(Point design) const {
    return {design.x * float(width) / kDesignWidth, (kDesignHeight - design.y) * float(height) / kDesignHeight};
  }
  Point to_design(float px, float py) const {
    const float w = width > 0 ? float(width) : 1.0f, h = height > 0 ? float(height) : 1.0f;
    return {px * kDesignWidth / w, kDesignHeight - py * kDesignHeight / h};
  }
};

}  // namespace plat::backend

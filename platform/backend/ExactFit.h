#pragma once
// The exact-fit policy: the design surface (origin bottom-left, y
// upward) stretched to a target of w x h pixels (origin top-left, y
// downward), each axis on its own, with no letterbox; and the area of a
// target it is fitted to when its proportions are kept.
#include <cstdint>

#include "platform/engine/DesignSize.h"
#include "platform/gfx/Backend.h"

namespace plat::backend {

// Where the design surface goes in a target of w x h pixels: the whole
// target (the exact fit), or the largest rectangle of the design's
// proportions centred in it, the rest left as bars (rounded down as the
// browser page fits its canvas).
struct FitArea {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};
inline FitArea fit_area(int w, int h, bool keep_proportions) {
  if (!keep_proportions || w <= 0 || h <= 0) return {0, 0, w, h};
  int fw = w;
  int fh = int(int64_t(w) * int64_t(kDesignHeight) / int64_t(kDesignWidth));
  if (fh > h) {
    fh = h;
    fw = int(int64_t(h) * int64_t(kDesignWidth) / int64_t(kDesignHeight));
  }
  return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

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

/*
 * Builds a harness that owns the backends created for the requested kind, and samples single
 * pixels from backends that render offscreen.
 */
#include "platform/testing/Harness.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/OffscreenBackend.h"

namespace plat::testing {

std::unique_ptr<Harness> make_harness(BackendKind kind, const std::string& asset_root) {
  BackendOptions options;
  options.kind = kind;
  Backends b = create_backends(options);
  return std::make_unique<Harness>(std::move(b.render), std::move(b.audio), asset_root);
}

bool Harness::pixel(float x, float y, Color& out) const {
  const auto* surface = dynamic_cast<const backend::OffscreenBackend*>(render_.get());
  if (!surface) return false;
  Director::instance().draw_current();
  const int w = surface->width(), h = surface->height();
  const int px = std::clamp(static_cast<int>(std::floor(x * w / kDesignWidth)), 0, w - 1);
  // Rows count from the top while y counts upward: with h = 100, half the design height gives row
  // 50, and y = 0 gives 100, clamped to 99.
  const int py = std::clamp(static_cast<int>(std::floor((kDesignHeight - y) * h / kDesignHeight)), 0, h - 1);
  out = surface->pixel(px, py);
  return true;
}

}  // namespace plat::testing

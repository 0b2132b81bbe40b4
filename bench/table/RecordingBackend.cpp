/*
 * Turns the draws of a frame into a flat list and later issues that list again as plain SDL calls.
 * The draw methods append to the list in call order, with corners still in design units; replay
 * works out the scale from the renderer's output size and picks the cheapest SDL call that fits
 * each shape. The list holds bare texture pointers, so the textures must outlive it, and they must
 * belong to the renderer it is replayed on.
 */
#include "bench/table/RecordingBackend.h"

#include <cmath>
#include <numbers>

#include "platform/backend/SdlTexture.h"
#include "platform/engine/DesignSize.h"

namespace bench {

void RecordingBackend::draw_texture(const plat::Texture& tex, float sx, float sy, float sw, float sh,
                                    const plat::Point corners[4], plat::Color tint) {
  const auto* sdl = dynamic_cast<const plat::backend::SdlTexture*>(&tex);
  // Textures that are not SDL ones, and fully transparent draws, leave no entry.
  if (!sdl || tint.a == 0) return;
  DrawOp op{sdl->sdl(), sdl->opaque(),
            SDL_Rect{int(std::lround(sx)), int(std::lround(sy)), int(std::lround(sw)), int(std::lround(sh))},
            {corners[0], corners[1], corners[2], corners[3]},
            tint};
  ops_.push_back(op);
}

void RecordingBackend::draw_polygon(std::span<const plat::Point> points, plat::Color color) {
  if (points.size() != 4 || color.a == 0) return;
  DrawOp op{nullptr, false, {}, {points[0], points[1], points[2], points[3]}, color};
  ops_.push_back(op);
}

namespace {

// Design units to the renderer's pixels (exact fit: each axis stretched).
struct Fit {
  float kx = 1, ky = 1;
  // Design y grows upwards and SDL's downwards, so y = 0 lands on the bottom edge of the output.
  SDL_FPoint operator()(plat::Point p) const { return SDL_FPoint{p.x * kx, (plat::kDesignHeight - p.y) * ky}; }
};

void draw_op(SDL_Renderer* r, const DrawOp& op, const Fit& fit) {
  SDL_FPoint p[4];
  for (int i = 0; i < 4; ++i) p[i] = fit(op.corners[i]);
  if (!op.texture) {
    SDL_SetRenderDrawColor(r, op.tint.r, op.tint.g, op.tint.b, op.tint.a);
    const SDL_FRect rect{std::fmin(p[0].x, p[2].x), std::fmin(p[0].y, p[2].y), std::fabs(p[2].x - p[0].x),
                         std::fabs(p[2].y - p[0].y)};
    SDL_RenderFillRectF(r, &rect);
    return;
  }
  SDL_SetTextureColorMod(op.texture, op.tint.r, op.tint.g, op.tint.b);
  SDL_SetTextureAlphaMod(op.texture, op.tint.a);
  // The mode is set for each draw because it stays on the texture, which other draws may share.
  SDL_SetTextureBlendMode(op.texture, op.opaque && op.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Bottom-left, bottom-right, top-right, top-left of the source.
  const float ex = p[1].x - p[0].x, ey = p[1].y - p[0].y;  // along the bottom edge
  const float fx = p[3].x - p[0].x, fy = p[3].y - p[0].y;  // up the left edge
  // With p0 (10,50), p1 (30,50) and p3 (10,20), p2 must be within 0.01 pixel of (30,20); the
  // upright copy then goes to x 10, y 20, 20 wide, 30 high.
  const bool parallelogram = std::fabs(p[2].x - (p[1].x + fx)) < 0.01f && std::fabs(p[2].y - (p[1].y + fy)) < 0.01f;
  if (parallelogram && std::fabs(ey) < 0.001f && std::fabs(fx) < 0.001f && ex > 0) {
    const SDL_FRect dst{p[3].x, p[3].y, ex, -fy};
    SDL_RenderCopyF(r, op.texture, &op.src, &dst);
    return;
  }
  if (parallelogram) {
    const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
    const float cx = (p[0].x + p[2].x) * 0.5f, cy = (p[0].y + p[2].y) * 0.5f;
    // With y pointing down, a positive angle is clockwise, as SDL expects.
    const double angle = std::atan2(ey, ex) * 180.0 / std::numbers::pi;
    const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    SDL_RenderCopyExF(r, op.texture, &op.src, &dst, angle, nullptr, SDL_FLIP_NONE);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(op.texture, nullptr, nullptr, &tw, &th);
  const float u0 = float(op.src.x) / float(tw), u1 = float(op.src.x + op.src.w) / float(tw);
  const float v0 = float(op.src.y) / float(th), v1 = float(op.src.y + op.src.h) / float(th);
  const SDL_Color c{op.tint.r, op.tint.g, op.tint.b, op.tint.a};
  // Colour goes in the vertices because SDL_RenderGeometry ignores the texture's colour and alpha
  // modulation.
  const SDL_Vertex v[4] = {{p[0], c, {u0, v1}}, {p[1], c, {u1, v1}}, {p[2], c, {u1, v0}}, {p[3], c, {u0, v0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, op.texture, v, 4, indices, 6);
}

}  // namespace

void replay(SDL_Renderer* renderer, const FrameOps& ops, bool present) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const Fit fit{float(w) / plat::kDesignWidth, float(h) / plat::kDesignHeight};
  // No clear: the table's background covers the whole target.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (const DrawOp& op : ops) draw_op(renderer, op, fit);
  // SDL batches draws, so without a flush the work could fall outside the caller's timing.
  if (present)
    SDL_RenderPresent(renderer);
  else
    SDL_RenderFlush(renderer);
}

}  // namespace bench

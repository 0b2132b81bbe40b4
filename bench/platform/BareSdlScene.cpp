// The bench scene drawn with bare SDL calls: what the platform layer's
// drawing costs at the least.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <vector>

#include "bench/platform/SceneRunner.h"
#include "platform/engine/DesignSize.h"

namespace bench {
namespace {

// A null texture passes through untouched, so this can wrap a load or a creation directly.
SDL_Texture* linear(SDL_Texture* t) {
  if (t) {
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  return t;
}

class BareSdlScene final : public SceneRunner {
 public:
  BareSdlScene(SDL_Renderer* r, const SceneSpec& spec, const std::string& dir, bool strips, bool present)
      : r_(r), spec_(spec), strips_(strips), present_(present) {
    // The background is a picture without alpha over the whole target: a
    // careful SDL program copies it instead of blending it, and does not
    // clear what it covers anyway.
    bg_ = linear(IMG_LoadTexture(r, (dir + "/background.jpg").c_str()));
    // Has to follow linear(), which has just switched blending on for this texture too.
    SDL_SetTextureBlendMode(bg_, SDL_BLENDMODE_NONE);
    cards_ = linear(IMG_LoadTexture(r, (dir + "/cards.png").c_str()));
    effects_ = linear(IMG_LoadTexture(r, (dir + "/effects.png").c_str()));
    TTF_Init();
    font_ = TTF_OpenFont(kFont.c_str(), kLabelSize);
    for (const std::string& text : label_texts()) {
      // A wrap length of 0 breaks the text only at its own newlines.
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
      labels_.push_back(linear(SDL_CreateTextureFromSurface(r, s)));
      // The surface is freed next, so its size is kept here; label_sizes_ runs parallel to
      // labels_, and frame() indexes both with LabelState::index.
      label_sizes_.push_back({s->w, s->h});
      SDL_FreeSurface(s);
    }
  }
  // Must run while the renderer still exists, since the textures belong to it; the renderer itself
  // is borrowed and not destroyed here. The font is closed before TTF_Quit() shuts its library
  // down.
  ~BareSdlScene() override {
    for (SDL_Texture* t : labels_) SDL_DestroyTexture(t);
    SDL_DestroyTexture(bg_);
    SDL_DestroyTexture(cards_);
    SDL_DestroyTexture(effects_);
    TTF_CloseFont(font_);
    TTF_Quit();
  }

  void frame(double t) override {
    scene_at(spec_, t, state_);
    int w = 0, h = 0;
    // Read anew each frame, so a resized target is followed. The two factors are pixels per design
    // unit and are independent: a target of another shape stretches the scene instead of adding
    // bars.
    SDL_GetRendererOutputSize(r_, &w, &h);
    kx_ = float(w) / plat::kDesignWidth;
    ky_ = float(h) / plat::kDesignHeight;
    const SDL_FRect screen{0, 0, float(w), float(h)};
    SDL_RenderCopyF(r_, bg_, nullptr, &screen);
    for (const CardState& c : state_.cards) draw_card(c);
    for (const LabelState& l : state_.labels) {
      const SDL_Point size = label_sizes_[l.index];
      // copy() wants the top edge, and design y grows upwards, so half the height is added to the
      // centre.
      copy(labels_[l.index], nullptr, l.x - size.x * 0.5f, l.y + size.y * 0.5f, float(size.x), float(size.y));
    }
    for (const EffectState& e : state_.effects) {
      const SDL_Rect src{(e.frame % 4) * int(kEffectCell), (e.frame / 4) * int(kEffectCell), int(kEffectCell),
                         int(kEffectCell)};
      copy(effects_, &src, e.x - kEffectCell * 0.5f, e.y + kEffectCell * 0.5f, kEffectCell, kEffectCell);
    }
    if (state_.fade_alpha > 0) {
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r_, 0, 0, 0, Uint8(state_.fade_alpha));
      SDL_RenderFillRectF(r_, &screen);
    }
    // SDL may queue draw calls. Without a present, the flush makes it hand them on within this
    // frame, so their cost is not left for a later one.
    if (present_) {
      SDL_RenderPresent(r_);
    } else {
      SDL_RenderFlush(r_);
    }
  }

 private:
  // Design rectangle with its top-left corner at (x, y_top).
  void copy(SDL_Texture* t, const SDL_Rect* src, float x, float y_top, float w, float h) {
    // Turns design y, which grows upwards, into SDL's, which grows downwards. A card centred at y
    // 120 and 100 high has y_top 170, so it starts (kDesignHeight - 170) * ky_ pixels from the
    // top.
    const SDL_FRect dst{x * kx_, (plat::kDesignHeight - y_top) * ky_, w * kx_, h * ky_};
    SDL_RenderCopyF(r_, t, src, &dst);
  }

  void draw_card(const CardState& c) {
    const SDL_Rect src{(c.cell % kSheetColumns) * int(kCardW), (c.cell / kSheetColumns) * int(kCardH), int(kCardW),
                       int(kCardH)};
    const float w = kCardW * c.scale, h = kCardH * c.scale;
    if (!c.turning) {
      copy(cards_, &src, c.x - w * 0.5f, c.y + h * 0.5f, w, h);
      return;
    }
    const double a = c.turn_deg * M_PI / 180.0, cs = std::cos(a), sn = std::sin(a);
    // Within about 0.06 degrees of edge-on the card has practically no width, and the inverse
    // projection in draw_turn_columns() would divide by almost nothing.
    if (std::fabs(cs) < 1e-3) return;
    if (strips_) {
      draw_turn_strips(src, c, w, h, cs, sn);
    } else {
      draw_turn_columns(src, c, w, h, cs, sn);
    }
  }

  // Screen x (design) of the card's point u (0..1 across), and its scale.
  static void project(double u, float w, double cs, double sn, double& dx, double& s) {
    const double x = (u - 0.5) * w;
    s = kTurnCamera / (kTurnCamera + x * sn);
    dx = x * cs * s;
  }

  // Draws the turned card one target pixel column at a time, each a stretched copy of a single
  // source column, so only plain copies are needed.
  void draw_turn_columns(const SDL_Rect& src, const CardState& c, float w, float h, double cs, double sn) {
    double left, right, s;
    project(0, w, cs, sn, left, s);
    project(1, w, cs, sn, right, s);
    // Past 90 degrees the card's left edge lands on the right, hence the min and max.
    const double x0 = (c.x + std::min(left, right)) * kx_, x1 = (c.x + std::max(left, right)) * kx_;
    for (double px = std::floor(x0); px < x1; px += 1) {
      // Inverse of the projection: the card's x under this pixel column.
      const double dx = (px + 0.5) / kx_ - c.x;
      // Solves dx = a * cs * kTurnCamera / (kTurnCamera + a * sn) for a, the distance from the
      // centre along the unturned card.
      const double a = dx * kTurnCamera / (kTurnCamera * cs - dx * sn);
      const double u = a / w + 0.5;
      // Columns are sampled at their middle. If the card starts at pixel 100.7, the loop starts at
      // 100, whose middle 100.5 is still outside, so it is dropped.
      if (u < 0 || u > 1) continue;
      const double scale = kTurnCamera / (kTurnCamera + a * sn);
      // u of exactly 1 would give src.w, one column into the neighbouring cell; the min holds it
      // at the last column of this one.
      const SDL_Rect from{src.x + std::min(int(u * src.w), src.w - 1), src.y, 1, src.h};
      const SDL_FRect to{float(px), float((plat::kDesignHeight - c.y - h * 0.5 * scale) * ky_), 1.0f, float(h * scale * ky_)};
      SDL_RenderCopyF(r_, cards_, &from, &to);
    }
  }

  // SDL_RenderGeometry interpolates texture coordinates linearly within a triangle, so one quad
  // would bend the picture along its diagonal. Sixteen narrow strips, each edge projected exactly,
  // keep that error small.
  void draw_turn_strips(const SDL_Rect& src, const CardState& c, float w, float h, double cs, double sn) {
    constexpr int kStrips = 16;
    SDL_Vertex v[2 * (kStrips + 1)];
    int idx[6 * kStrips];
    int tw = 0, th = 0;
    // Vertex texture coordinates are fractions of the whole sheet, not pixels, so its size is
    // needed.
    SDL_QueryTexture(cards_, nullptr, nullptr, &tw, &th);
    for (int i = 0; i <= kStrips; ++i) {
      const double u = double(i) / kStrips;
      double dx, s;
      project(u, w, cs, sn, dx, s);
      const float x = float((c.x + dx) * kx_);
      const float tu = float((src.x + u * src.w) / tw);
      // Even vertices lie on the top edge and odd ones on the bottom; the index list below relies
      // on this.
      v[2 * i] = SDL_Vertex{{x, float((plat::kDesignHeight - c.y - h * 0.5 * s) * ky_)}, {255, 255, 255, 255}, {tu, float(src.y) / th}};
      v[2 * i + 1] = SDL_Vertex{
          {x, float((plat::kDesignHeight - c.y + h * 0.5 * s) * ky_)}, {255, 255, 255, 255}, {tu, float(src.y + src.h) / th}};
    }
    for (int i = 0; i < kStrips; ++i) {
      const int a = 2 * i;
      // Two triangles per strip. Strip 1 gives 2, 4, 5 and 2, 5, 3, sharing vertices 2 and 3 with
      // strip 0.
      const int quad[6] = {a, a + 2, a + 3, a, a + 3, a + 1};
      std::copy(quad, quad + 6, idx + 6 * i);
    }
    SDL_RenderGeometry(r_, cards_, v, 2 * (kStrips + 1), idx, 6 * kStrips);
  }

  SDL_Renderer* r_;
  SceneSpec spec_;
  bool strips_, present_;
  SDL_Texture *bg_ = nullptr, *cards_ = nullptr, *effects_ = nullptr;
  TTF_Font* font_ = nullptr;
  std::vector<SDL_Texture*> labels_;
  std::vector<SDL_Point> label_sizes_;
  SceneFrame state_;
  float kx_ = 1, ky_ = 1;
};

}  // namespace

// The scene draws on the backend's own renderer, which must outlive it. A software renderer gets
// the column copies, any other the geometry strips.
std::unique_ptr<SceneRunner> make_bare_sdl(plat::backend::SdlRenderBackend& backend, const SceneSpec& spec,
                                           const std::string& asset_dir, bool present) {
  return std::make_unique<BareSdlScene>(backend.renderer(), spec, asset_dir, !backend.software(), present);
}

}  // namespace bench

#include "platform/backend/SdlRenderBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/backend/ImageSize.h"
#include "platform/backend/QuadGeometry.h"

namespace plat::backend {
namespace {

// A turning card drawn by an accelerated renderer: strips narrow enough that
// the flat mapping inside each one cannot be seen.
constexpr int kPerspectiveStrips = 16;

SDL_Color sdl_color(Color c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

SDL_Rect whole_pixels(const SDL_FRect& r) {
  const int x = int(std::lround(r.x)), y = int(std::lround(r.y));
  return SDL_Rect{x, y, std::max(1, int(std::lround(r.x + r.w)) - x), std::max(1, int(std::lround(r.y + r.h)) - y)};
}

}  // namespace

SdlRenderBackend::SdlRenderBackend() : life_(std::make_shared<RendererLife>()) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlRenderBackend::~SdlRenderBackend() { release_renderer(); }

void SdlRenderBackend::adopt_renderer(SDL_Renderer* renderer) {
  renderer_ = renderer;
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  prepare_target();
}

void SdlRenderBackend::release_renderer() {
  if (!renderer_) return;
  life_->alive = false;  // the renderer takes its textures with it
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

TexturePtr SdlRenderBackend::load_image(const std::string& path) {
  // The header is checked first: the decoders print complaints about files
  // that are not pictures at all, and nothing here may write to the log.
  PixelSize size;
  if (!renderer_ || !read_image_size(path, size)) return nullptr;
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) return nullptr;
  TexturePtr texture = make_texture(renderer_, surface, life_);
  SDL_FreeSurface(surface);
  return texture;
}

namespace {

// A decoded picture: its surface and whether every pixel of it is opaque.
class SdlDecodedImage final : public DecodedImage {
 public:
  explicit SdlDecodedImage(SDL_Surface* surface) : surface(surface), opaque(surface_is_opaque(surface)) {}
  ~SdlDecodedImage() override { SDL_FreeSurface(surface); }
  SdlDecodedImage(const SdlDecodedImage&) = delete;
  SdlDecodedImage& operator=(const SdlDecodedImage&) = delete;

  SDL_Surface* const surface;
  const bool opaque;
};

}  // namespace

DecodedImagePtr SdlRenderBackend::decode_image(const std::string& path) {
  // As load_image: the header first, so that no decoder complains.
  PixelSize size;
  if (!read_image_size(path, size)) return nullptr;
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) return nullptr;
  return std::make_unique<SdlDecodedImage>(surface);
}

TexturePtr SdlRenderBackend::upload_image(const DecodedImage& image) {
  const auto* decoded = dynamic_cast<const SdlDecodedImage*>(&image);
  if (!renderer_ || !decoded) return nullptr;
  return make_texture(renderer_, decoded->surface, decoded->opaque, life_);
}

TexturePtr SdlRenderBackend::render_text(const std::string& font_path, int size_px, const std::string& text,
                                         Color color, TextAlign align) {
  if (!renderer_ || text.empty()) return nullptr;
  TTF_Font* font = fonts_.get(font_path, size_px);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
  // Wrap length 0: lines break at "\n" only.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), sdl_color(color), 0);
  if (!surface) return nullptr;
  TexturePtr texture = make_texture(renderer_, surface, life_);
  SDL_FreeSurface(surface);
  return texture;
}

bool SdlRenderBackend::prepare_target() {
  if (!renderer_) return false;
  target_w_ = target_h_ = 0;
  SDL_GetRendererOutputSize(renderer_, &target_w_, &target_h_);
  area_ = fit_area(target_w_, target_h_, keep_proportions_);
  fit_ = ExactFit{area_.w, area_.h};
  const bool whole = area_.w == target_w_ && area_.h == target_h_;
  const SDL_Rect viewport{area_.x, area_.y, area_.w, area_.h};
  SDL_RenderSetViewport(renderer_, whole ? nullptr : &viewport);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_empty_ = area_.w <= 0 || area_.h <= 0;
  clipping_ = false;
  return true;
}

void SdlRenderBackend::begin_frame() {
  if (!prepare_target()) return;
  if (area_.w != target_w_ || area_.h != target_h_) {
    // The bars: a clear covers the whole target whatever the viewport.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  partial_ = false;
  clear_pending_ = true;
}

RenderBackend::Kept SdlRenderBackend::kept_frame() const {
  if (!renderer_ || !has_frame_ || frame_lost_) return Kept::Nothing;
  int w = 0, h = 0;  // the target's size, bars included
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w != frame_w_ || h != frame_h_) return Kept::Nothing;
  return keeps_frame_ ? Kept::InBuffer : Kept::OnScreen;
}

// Each area is widened to whole pixels and one more on each side (drawing
// rounds to pixels), clipped to the target and handed back in design units;
// its clear and every draw until the next area stay inside it.
void SdlRenderBackend::begin_partial_frame() {
  if (!prepare_target()) return;
  partial_ = true;
  partial_px_ = SDL_Rect{};
  clear_pending_ = false;
  clip_empty_ = true;  // nothing is drawn until an area is given
}

Rect SdlRenderBackend::partial_area(Rect area) {
  if (!renderer_ || !partial_ || fit_.width <= 0 || fit_.height <= 0) return {};
  settle_clear(nullptr);  // the last area, if nothing was drawn in it
  const Point top_left = fit_.to_pixels({area.x, area.y + area.height});
  const Point bottom_right = fit_.to_pixels({area.x + area.width, area.y});
  const int left = std::clamp(int(std::floor(top_left.x)) - 1, 0, fit_.width);
  const int top = std::clamp(int(std::floor(top_left.y)) - 1, 0, fit_.height);
  const int right = std::clamp(int(std::ceil(bottom_right.x)) + 1, 0, fit_.width);
  const int bottom = std::clamp(int(std::ceil(bottom_right.y)) + 1, 0, fit_.height);
  if (right <= left || bottom <= top) {
    clip_empty_ = true;
    return {};
  }
  partial_px_ = SDL_Rect{left, top, right - left, bottom - top};
  SDL_RenderSetClipRect(renderer_, &partial_px_);
  clip_empty_ = false;
  clipping_ = false;
  clear_pending_ = true;
  const Point a = fit_.to_design(float(left), float(bottom)), b = fit_.to_design(float(right), float(top));
  return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

void SdlRenderBackend::settle_clear(const SDL_FRect* cover) {
  if (!clear_pending_ || !renderer_) return;
  clear_pending_ = false;
  const SDL_Rect whole{0, 0, fit_.width, fit_.height};
  const SDL_Rect& cleared = partial_ ? partial_px_ : whole;
  if (cover && !clipping_ && cover->x <= float(cleared.x) && cover->y <= float(cleared.y) &&
      cover->x + cover->w >= float(cleared.x + cleared.w) && cover->y + cover->h >= float(cleared.y + cleared.h)) {
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (!partial_) {
    SDL_RenderClear(renderer_);
    return;
  }
  // A clear ignores the clip rectangle; an opaque fill stays inside it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &partial_px_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlRenderBackend::can_draw(const Texture& tex, const SdlTexture*& out) const {
  if (!renderer_ || clip_empty_) return false;
  out = dynamic_cast<const SdlTexture*>(&tex);
  return out && out->belongs_to(life_);
}

void SdlRenderBackend::draw_texture(const Texture& tex, float sx, float sy, float sw, float sh,
                                    const Point corners[4], Color tint) {
  const SdlTexture* texture = nullptr;
  if (tint.a == 0 || sw <= 0 || sh <= 0 || !can_draw(tex, texture)) return;
  Point p[4];
  for (int i = 0; i < 4; ++i) p[i] = fit_.to_pixels(corners[i]);
  const SDL_FRect src{sx, sy, sw, sh};
  const SDL_Rect src_px = whole_pixels(src);
  SDL_Texture* sdl = texture->sdl();
  SDL_SetTextureColorMod(sdl, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(sdl, tint.a);
  texture->prepare_blend(tint.a);
  const QuadShape shape = classify_quad(p);
  if (shape == QuadShape::Upright) {
    const SDL_FRect dst{p[3].x, p[3].y, p[2].x - p[3].x, p[0].y - p[3].y};
    // Only a source rectangle on the picture counts: what SDL makes of one
    // that runs over the picture's edge is its own business.
    const bool covers = texture->opaque() && tint.a == 255 && src_px.x >= 0 && src_px.y >= 0 &&
                        src_px.x + src_px.w <= texture->width() && src_px.y + src_px.h <= texture->height();
    settle_clear(covers ? &dst : nullptr);
    SDL_RenderCopyF(renderer_, sdl, &src_px, &dst);
    return;
  }
  settle_clear(nullptr);
  switch (shape) {
    case QuadShape::Empty:
    case QuadShape::Upright:
      return;
    case QuadShape::Rotated: {
      const RotatedRect r = rotated_rect_of(p);
      const SDL_FRect dst{r.cx - r.w * 0.5f, r.cy - r.h * 0.5f, r.w, r.h};
      SDL_RenderCopyExF(renderer_, sdl, &src_px, &dst, r.angle_deg, nullptr,
                        r.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      return;
    }
    case QuadShape::VerticalEdges:
      if (software_) {
        draw_columns(*texture, src, p);
      } else {
        draw_strips(*texture, src, p, tint);
      }
      return;
    case QuadShape::General:
      draw_strips(*texture, src, p, tint);
      return;
  }
}

// Exact perspective for a quad whose left and right edges are vertical (a
// card turning about the vertical axis): every pixel column of the target is
// one copy of the source columns that the projective map puts there.
void SdlRenderBackend::draw_columns(const SdlTexture& tex, const SDL_FRect& src, const Point p[4]) {
  Homography map;
  if (!map.set(p)) return;
  const float left = (p[0].x + p[3].x) * 0.5f, right = (p[1].x + p[2].x) * 0.5f;
  const float x_min = std::max(std::min(left, right), 0.0f);
  const float x_max = std::min(std::max(left, right), float(fit_.width));
  const bool upside_down = p[0].y + p[1].y < p[2].y + p[3].y;
  const SDL_Rect src_px = whole_pixels(src);
  for (float column = std::floor(x_min); column < x_max; column += 1.0f) {
    const float x0 = std::max(column, x_min), x1 = std::min(column + 1.0f, x_max);
    if (x1 <= x0) continue;
    const float t = ((x0 + x1) * 0.5f - left) / (right - left);
    const float y_top = p[3].y + t * (p[2].y - p[3].y), y_bottom = p[0].y + t * (p[1].y - p[0].y);
    const float y_mid = (y_top + y_bottom) * 0.5f;
    float u0 = map.unmap(x0, y_mid).x, u1 = map.unmap(x1, y_mid).x;
    if (u0 > u1) std::swap(u0, u1);
    u0 = std::clamp(u0, 0.0f, 1.0f);
    u1 = std::clamp(u1, 0.0f, 1.0f);
    int first = int(std::floor(src.x + u0 * src.w)), last = int(std::ceil(src.x + u1 * src.w));
    first = std::clamp(first, src_px.x, src_px.x + src_px.w - 1);
    last = std::clamp(last, first + 1, src_px.x + src_px.w);
    const SDL_Rect from{first, src_px.y, last - first, src_px.h};
    const SDL_FRect to{x0, std::min(y_top, y_bottom), x1 - x0, std::fabs(y_bottom - y_top)};
    if (upside_down) {
      SDL_RenderCopyExF(renderer_, tex.sdl(), &from, &to, 0.0, nullptr, SDL_FLIP_VERTICAL);
    } else {
      SDL_RenderCopyF(renderer_, tex.sdl(), &from, &to);
    }
  }
}

// Any other quad: vertical strips whose corners lie exactly on the projective
// map, drawn in one geometry call. Geometry takes its tint from the vertex
// colours, so the texture's own modulation is set neutral first.
void SdlRenderBackend::draw_strips(const SdlTexture& tex, const SDL_FRect& src, const Point p[4], Color tint) {
  Homography map;
  if (!map.set(p)) return;
  SDL_SetTextureColorMod(tex.sdl(), 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.sdl(), 255);
  const SDL_Color colour = sdl_color(tint);
  const float tw = float(tex.width()), th = float(tex.height());
  const float v_top = src.y / th, v_bottom = (src.y + src.h) / th;
  vertices_.clear();
  indices_.clear();
  for (int i = 0; i <= kPerspectiveStrips; ++i) {
    const float u = float(i) / kPerspectiveStrips;
    const Point top = map.map(u, 0.0f), bottom = map.map(u, 1.0f);
    const float tu = (src.x + u * src.w) / tw;
    vertices_.push_back(SDL_Vertex{SDL_FPoint{top.x, top.y}, colour, SDL_FPoint{tu, v_top}});
    vertices_.push_back(SDL_Vertex{SDL_FPoint{bottom.x, bottom.y}, colour, SDL_FPoint{tu, v_bottom}});
  }
  for (int i = 0; i < kPerspectiveStrips; ++i) {
    const int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    indices_.insert(indices_.end(), {a, c, d, a, d, b});
  }
  SDL_RenderGeometry(renderer_, tex.sdl(), vertices_.data(), int(vertices_.size()), indices_.data(),
                     int(indices_.size()));
}

void SdlRenderBackend::draw_polygon(std::span<const Point> points, Color color) {
  if (!renderer_ || clip_empty_ || points.size() < 3 || color.a == 0) return;
  if (points.size() == 4 && fill_if_rectangle(points, color)) return;
  settle_clear(nullptr);
  const SDL_Color colour = sdl_color(color);
  vertices_.clear();
  indices_.clear();
  for (const Point& point : points) {
    const Point px = fit_.to_pixels(point);
    vertices_.push_back(SDL_Vertex{SDL_FPoint{px.x, px.y}, colour, SDL_FPoint{0, 0}});
  }
  for (int i = 1; i + 1 < int(points.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                     int(indices_.size()));
}

// An upright rectangle (fades, dimmed backgrounds) is a plain fill, far
// cheaper than rasterising two triangles in software.
bool SdlRenderBackend::fill_if_rectangle(std::span<const Point> p, Color color) {
  const Point a = fit_.to_pixels(p[0]), b = fit_.to_pixels(p[1]), c = fit_.to_pixels(p[2]), d = fit_.to_pixels(p[3]);
  const bool sides_first = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
  const bool tops_first = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
  if (!sides_first && !tops_first) return false;
  const float left = std::min(a.x, c.x), top = std::min(a.y, c.y);
  const SDL_FRect rect{left, top, std::max(a.x, c.x) - left, std::max(a.y, c.y) - top};
  settle_clear(color.a == 255 ? &rect : nullptr);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &rect);
  return true;
}

void SdlRenderBackend::set_clip(float x, float y, float w, float h) {
  if (!renderer_) return;
  clip_empty_ = fit_.width <= 0 || fit_.height <= 0;
  if (w <= 0 || h <= 0) {
    SDL_RenderSetClipRect(renderer_, partial_ ? &partial_px_ : nullptr);
    clipping_ = false;
    return;
  }
  settle_clear(nullptr);  // the clear is for the whole target, not the clip
  clipping_ = true;
  const Point top_left = fit_.to_pixels({x, y + h}), bottom_right = fit_.to_pixels({x + w, y});
  const int left = std::clamp(int(std::lround(top_left.x)), 0, fit_.width);
  const int top = std::clamp(int(std::lround(top_left.y)), 0, fit_.height);
  const int right = std::clamp(int(std::lround(bottom_right.x)), 0, fit_.width);
  const int bottom = std::clamp(int(std::lround(bottom_right.y)), 0, fit_.height);
  SDL_Rect rect{left, top, right - left, bottom - top};
  if (partial_ && !SDL_IntersectRect(&rect, &partial_px_, &rect)) rect = SDL_Rect{};
  if (rect.w <= 0 || rect.h <= 0) {
    // SDL reads an empty rectangle as "no clipping"; here it means "nothing".
    clip_empty_ = true;
    return;
  }
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderBackend::frame_finished() {
  has_frame_ = true;
  frame_lost_ = false;
  frame_w_ = target_w_;
  frame_h_ = target_h_;
  partial_ = false;
  if (first_frame_seen_) return;
  first_frame_seen_ = true;
  const char* wanted = SDL_getenv("AMBRELL_FIRST_FRAME_CLOCK");
  if (!wanted || !*wanted) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(stderr, "first frame finished at %.6f s (monotonic clock)\n",
               std::chrono::duration<double>(now).count());
}

bool SdlRenderBackend::save_target_png(const std::string& path) {
  if (!renderer_) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!shot) return false;
  // The whole target, bars included: a read without a rectangle reads the
  // viewport only.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_RenderSetViewport(renderer_, nullptr);
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0 &&
                  IMG_SavePNG(shot, path.c_str()) == 0;
  if (viewport.w != w || viewport.h != h) SDL_RenderSetViewport(renderer_, &viewport);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace plat::backend

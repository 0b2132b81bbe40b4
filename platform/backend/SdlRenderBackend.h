#pragma once
// Drawing shared by the window and the offscreen backends: everything the
// engine draws goes onto one SDL renderer whose output is the 540 x 960
// design surface stretched to the target's pixels (exact fit).
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/backend/ExactFit.h"
#include "platform/backend/FontCache.h"
#include "platform/backend/SdlTexture.h"
#include "platform/gfx/Backend.h"

namespace plat::backend {

class SdlRenderBackend : public RenderBackend {
 public:
  ~SdlRenderBackend() override;

  TexturePtr load_image(const std::string& path) override;
  // The file decoded to a surface and its pixels looked at for alpha, both
  // off the frame thread; the upload only copies the pixels into a texture.
  DecodedImagePtr decode_image(const std::string& path) override;
  TexturePtr upload_image(const DecodedImage& image) override;
  TexturePtr render_text(const std::string& font_path, int size_px, const std::string& text, Color color,
                         TextAlign align) override;
  void begin_frame() override;
  // Nothing before the first finished frame, after a change of the target's
  // size or after mark_frame_lost(); else InBuffer when the subclass said the
  // buffer keeps the frame, OnScreen otherwise.
  Kept kept_frame() const override;
  void begin_partial_frame() override;
  Rect partial_area(Rect area) override;
  void draw_texture(const Texture& tex, float sx, float sy, float sw, float sh, const Point corners[4],
                    Color tint) override;
  void draw_polygon(std::span<const Point> points, Color color) override;
  void set_clip(float x, float y, float w, float h) override;

  // True when the renderer draws in software (each column of a turning card
  // is then one cheap copy; an accelerated renderer takes strips instead).
  bool software() const { return software_; }
  // The renderer everything is drawn with (benchmarks compare bare SDL calls
  // on it; nothing else should draw there).
  SDL_Renderer* renderer() const { return renderer_; }

 protected:
  SdlRenderBackend();
  // Takes the renderer over; the renderer is destroyed by release_renderer()
  // or the destructor.
  void adopt_renderer(SDL_Renderer* renderer);
  void release_renderer();
  // Writes what the renderer's target holds now to a PNG file.
  bool save_target_png(const std::string& path);
  // Called by end_frame before the frame is flushed or presented: does the
  // clear of begin_frame if no draw has covered the target yet.
  void finish_drawing() { settle_clear(nullptr); }
  // Called by end_frame once a frame is finished. With AMBRELL_FIRST_FRAME_CLOCK
  // set in the environment, the first call prints the monotonic clock to
  // stderr, so that a launcher can time start-up to the first frame.
  void frame_finished();
  // Whether the buffer drawn into still holds the last finished frame when
  // the next one begins (so that a frame may redraw only part of it).
  void set_keeps_frame(bool keeps) { keeps_frame_ = keeps; }
  // The target no longer shows the last finished frame (a window uncovered).
  void mark_frame_lost() { frame_lost_ = true; }
  // Whether a target of another shape than the design gets the design at its
  // own proportions, centred, with black bars (fit_area); else it is stretched.
  void set_keep_proportions(bool keep) { keep_proportions_ = keep; }

 private:
  bool can_draw(const Texture& tex, const SdlTexture*& out) const;
  // The target's size read, the design's area in it and the viewport set,
  // no clipping; false when there is no target to draw on.
  bool prepare_target();
  // begin_frame only marks the target to be cleared; the first draw clears
  // it, unless that draw is an opaque upright rectangle over the whole target
  // (a table background, a black fade) that leaves nothing of the old frame
  // to see. `cover` is that rectangle in pixels, or nullptr.
  void settle_clear(const SDL_FRect* cover);
  void draw_columns(const SdlTexture& tex, const SDL_FRect& src, const Point p[4]);
  bool fill_if_rectangle(std::span<const Point> points, Color color);
  void draw_strips(const SdlTexture& tex, const SDL_FRect& src, const Point p[4], Color tint);

  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<RendererLife> life_;
  FontCache fonts_;
  ExactFit fit_;           // the design to the area it is drawn in (the viewport)
  FitArea area_;           // that area in the target
  bool keep_proportions_ = false;
  bool software_ = true;
  bool clip_empty_ = false;  // the clip rectangle covers no pixel: draw nothing
  bool clipping_ = false;    // a clip rectangle is in force
  bool clear_pending_ = false;
  bool first_frame_seen_ = false;
  bool keeps_frame_ = false;
  bool frame_lost_ = false;
  bool has_frame_ = false;     // a frame was finished
  int frame_w_ = 0, frame_h_ = 0;  // the target's size then
  int target_w_ = 0, target_h_ = 0;  // the target's size in this frame
  bool partial_ = false;       // this frame redraws only parts; the current one is `partial_px_`
  SDL_Rect partial_px_{};
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace plat::backend

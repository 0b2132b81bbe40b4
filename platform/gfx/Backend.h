#pragma once
// The contract between the engine core (nodes, actions, input, director) and
// the backends that draw, play sound and deliver window events: the SDL2
// window, the offscreen software surface and the null backend. No SDL type
// appears here.
//
// Coordinates: every position handed to a backend is in design units of the
// 540 x 960 surface, origin bottom-left, y upward. Texture rectangles are in
// image pixels from the picture's top-left corner.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace plat {

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct Point {
  float x = 0, y = 0;
};

// Axis-aligned rectangle: (x, y) is the corner with the smallest coordinates.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // True when p lies inside or on an edge.
  bool contains(Point p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// A picture or a rendered text held by the backend.
class Texture {
 public:
  Texture() : serial_(next_serial()) {}
  virtual ~Texture() = default;
  virtual int width() const = 0;   // pixels
  virtual int height() const = 0;  // pixels
  // A number no other texture of this process ever gets, not even one made
  // at the same address after this one is gone: what a frame drew can be
  // compared with what the next one draws.
  uint64_t serial() const { return serial_; }

 private:
  static uint64_t next_serial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
  }
  uint64_t serial_;
};
using TexturePtr = std::shared_ptr<Texture>;

enum class TextAlign { Left, Center };

// What a backend reports from the window system, polled once per frame.
struct WindowEvent {
  enum class Kind { None, TouchBegan, TouchMoved, TouchEnded, BackKey, Background, Foreground, Quit, Wheel };
  Kind kind = Kind::None;
  Point design;  // touch position (wheel: pointer position) in design units
  // Wheel: design units the content under the pointer moves up (turning the
  // wheel toward the player shows what lies further down).
  float wheel = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Plays a sound file once or looped; returns a play id, -1 when nothing plays
  // (missing or undecodable file, no audio device).
  virtual int play(const std::string& path, bool loop) = 0;
  virtual void stop(int play_id) = 0;
  virtual void pause_all() = 0;
  virtual void resume_all() = 0;
  virtual void stop_all() = 0;
  virtual void shutdown() = 0;
};

// A picture decoded into memory, not yet a texture (what a backend keeps of
// it is its own).
class DecodedImage {
 public:
  virtual ~DecodedImage() = default;
};
using DecodedImagePtr = std::unique_ptr<DecodedImage>;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // The two halves of load_image, for decoding ahead of use on another
  // thread: decode_image may run on any thread (it touches nothing of the
  // backend but the file) and gives nullptr when the file is missing or
  // cannot be decoded, or when this backend has no such step;
  // upload_image, on the frame thread, makes the texture.
  virtual DecodedImagePtr decode_image(const std::string&) { return nullptr; }
  virtual TexturePtr upload_image(const DecodedImage&) { return nullptr; }

  // Decodes a picture file (PNG or JPEG) by full path; nullptr when it is
  // missing or cannot be decoded. The engine's texture cache calls this once
  // per picture.
  virtual TexturePtr load_image(const std::string& path) = 0;

  // Renders UTF-8 text with the font file at a pixel size; lines are broken at
  // "\n" only and aligned as asked. nullptr when the font cannot be opened or
  // the text is empty.
  virtual TexturePtr render_text(const std::string& font_path, int size_px, const std::string& text,
                                 Color color, TextAlign align) = 0;

  // One frame: begin (clear to black), any number of draws in painter's
  // order, end (present, or keep for a screenshot).
  virtual void begin_frame() = 0;

  // What the target still holds of the last finished frame, asked before a
  // frame begins: nothing (never drawn, or a window uncovered or resized:
  // the next frame must be drawn whole even if nothing in it changed); the
  // frame on screen only (a frame may be skipped, but one that is drawn is
  // drawn whole); or the frame on screen and in the buffer drawn into, so
  // that a frame may redraw only a changed part of it.
  enum class Kept { Nothing, OnScreen, InBuffer };
  virtual Kept kept_frame() const { return Kept::OnScreen; }
  // Begins a frame that redraws only parts of the last one, each given by
  // partial_area(); asked only of a backend whose kept_frame() is InBuffer.
  virtual void begin_partial_frame() { begin_frame(); }
  // The part drawn from now on in a partial frame: `area` (design units)
  // widened to whole pixels of the target and returned. It is cleared, and
  // every draw until the next call is clipped to it.
  virtual Rect partial_area(Rect area) { return area; }

  // Draws the rectangle (sx, sy, sw, sh) of `tex` onto the quadrilateral whose
  // corners are, in order, the images of the source rectangle's bottom-left,
  // bottom-right, top-right and top-left corners. A parallelogram is an affine
  // draw (scale, rotation); any other quadrilateral is drawn with perspective
  // (the 3D turn about the vertical axis). `tint` multiplies colour and alpha.
  virtual void draw_texture(const Texture& tex, float sx, float sy, float sw, float sh,
                            const Point corners[4], Color tint) = 0;

  // A filled convex polygon in design units.
  virtual void draw_polygon(std::span<const Point> points, Color color) = 0;

  // Clips every later draw to the design-unit rectangle (scroll views);
  // w or h <= 0 turns clipping off.
  virtual void set_clip(float x, float y, float w, float h) = 0;

  virtual void end_frame() = 0;

  // Writes the last finished frame to a PNG file; false when this backend has
  // no pixels (null backend) or the write fails.
  virtual bool save_png(const std::string& path) = 0;

  // Takes the next pending window event; false when there is none.
  virtual bool poll_event(WindowEvent& out) = 0;
};

enum class BackendKind { Window, Offscreen, Null };

struct BackendOptions {
  BackendKind kind = BackendKind::Null;
  float window_scale = 0;  // window height / 960; 0 picks a size that fits the screen
  // A window of another shape shows the design at its own proportions with
  // bars (touches there do nothing); false stretches it to the window.
  bool keep_proportions = false;
  std::string title = "Ambrell";
};

struct Backends {
  std::unique_ptr<RenderBackend> render;
  std::unique_ptr<AudioBackend> audio;
  BackendKind kind = BackendKind::Null;  // the kind that was made, after any fallback
  bool shown = false;                    // a window a person can see (not on a headless video driver)
};

// Creates the render and audio backends of the given kind. A window that
// cannot be opened falls back to the offscreen backend; an audio device that
// cannot be opened falls back to silence.
Backends create_backends(const BackendOptions& options);

}  // namespace plat

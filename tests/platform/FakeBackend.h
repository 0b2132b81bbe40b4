/*
 * Stands in for the engine's drawing and sound back ends with plain in-memory bookkeeping, so a
 * run can be checked by reading public fields. Starting a frame empties the lists of draws,
 * polygons, clips and partial areas, which therefore describe the latest frame alone, while the
 * counters, decoded paths and played sounds build up over the object's life. Input goes the other
 * way: events queued in `events` and the value put in `kept` are handed back when asked for.
 * Pictures come either from one direct load or from a decode followed by an upload.
 */
#pragma once
// A render backend that draws nothing and records every call, and an audio
// backend that records what it was asked to play.
#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gfx/Backend.h"

namespace plat::fake {

class FakeTexture : public Texture {
 public:
  FakeTexture(int w, int h, std::string name) : w_(w), h_(h), name_(std::move(name)) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  const std::string& name() const { return name_; }

 private:
  int w_, h_;
  std::string name_;
};

// The texture pointer does not own anything, so follow it only while something else keeps that
// texture alive.
struct DrawCall {
  const Texture* texture = nullptr;
  float sx = 0, sy = 0, sw = 0, sh = 0;
  Point corners[4];
  Color tint;
};

struct PolygonCall {
  std::vector<Point> points;
  Color color;
};

class FakeRender : public RenderBackend {
 public:
  // Every picture is 100 x 50 unless its path contains "broken" (undecodable).
  TexturePtr load_image(const std::string& path) override {
    // Counted before the path is checked, so a failed load adds to the total too.
    ++image_loads;
    if (path.find("broken") != std::string::npos) return nullptr;
    return std::make_shared<FakeTexture>(100, 50, path);
  }
  // Decodes as load_image does, on whatever thread asks (recording the
  // paths); the upload makes the 100 x 50 texture.
  struct FakeDecoded : DecodedImage {
    explicit FakeDecoded(std::string path) : path(std::move(path)) {}
    std::string path;
  };
  DecodedImagePtr decode_image(const std::string& path) override {
    std::lock_guard<std::mutex> lock(decode_mutex);
    // Recorded before the "broken" test, so the list also holds paths whose decode returned null.
    decoded_paths.push_back(path);
    if (path.find("broken") != std::string::npos) return nullptr;
    return std::make_unique<FakeDecoded>(path);
  }
  TexturePtr upload_image(const DecodedImage& image) override {
    ++uploads;
    // The cast is unchecked: the image must be one that this class's decode_image made.
    return std::make_shared<FakeTexture>(100, 50, static_cast<const FakeDecoded&>(image).path);
  }
  // Returns a copy made under the lock, so the caller can walk it while other threads go on
  // decoding.
  std::vector<std::string> decoded() {
    std::lock_guard<std::mutex> lock(decode_mutex);
    return decoded_paths;
  }

  // Text is 10 pixels per byte of its longest line, size_px per line; a font
  // whose path contains "broken" does not open.
  TexturePtr render_text(const std::string& font, int size_px, const std::string& text, Color, TextAlign) override {
    ++text_renders;
    if (text.empty() || font.find("broken") != std::string::npos) return nullptr;
    // For example "ab\ncde" at size 20 has two lines and a widest of 3, giving a 30 x 40 texture.
    int lines = 1, widest = 0, cur = 0;
    for (char c : text) {
      if (c == '\n') {
        ++lines;
        cur = 0;
      } else {
        widest = std::max(widest, ++cur);
      }
    }
    return std::make_shared<FakeTexture>(widest * 10, lines * size_px, text);
  }
  void begin_frame() override {
    ++frames_begun;
    partial = false;
    partial_areas.clear();
    draws.clear();
    polygons.clear();
    clips.clear();
  }
  Kept kept_frame() const override { return kept; }
  void begin_partial_frame() override {
    begin_frame();
    // Must follow begin_frame(), which resets the flag to false.
    partial = true;
  }
  Rect partial_area(Rect area) override {
    partial_areas.push_back(area);
    return area;
  }
  void draw_texture(const Texture& tex, float sx, float sy, float sw, float sh, const Point corners[4],
                    Color tint) override {
    // The corners are copied because the array belongs to the caller.
    DrawCall d{&tex, sx, sy, sw, sh, {corners[0], corners[1], corners[2], corners[3]}, tint};
    draws.push_back(d);
  }
  void draw_polygon(std::span<const Point> points, Color color) override {
    polygons.push_back({std::vector<Point>(points.begin(), points.end()), color});
  }
  void set_clip(float x, float y, float w, float h) override { clips.push_back({x, y, w, h}); }
  void end_frame() override { ++frames_ended; }
  bool save_png(const std::string&) override { return false; }
  bool poll_event(WindowEvent& out) override {
    // With nothing queued, `out` is left as it was; otherwise events leave in the order they were
    // pushed.
    if (events.empty()) return false;
    out = events.front();
    events.pop_front();
    return true;
  }

  struct Clip {
    float x, y, w, h;
  };
  int image_loads = 0, text_renders = 0, frames_begun = 0, frames_ended = 0, uploads = 0;
  // Guards decoded_paths only; the counters are plain ints changed without a lock.
  std::mutex decode_mutex;
  std::vector<std::string> decoded_paths;
  Kept kept = Kept::OnScreen;        // what kept_frame() answers
  bool partial = false;             // the last frame redrew only parts
  std::vector<Rect> partial_areas;  // those parts
  std::vector<DrawCall> draws;
  std::vector<PolygonCall> polygons;
  std::vector<Clip> clips;
  std::deque<WindowEvent> events;
};

class FakeAudio : public AudioBackend {
 public:
  int play(const std::string& path, bool loop) override {
    played.push_back(path + (loop ? " loop" : ""));
    // The handle is the number of plays so far, so the first sound gets 1, and stopping a sound
    // never frees its number.
    return static_cast<int>(played.size());
  }
  void stop(int) override { ++stops; }
  void pause_all() override { ++pauses; }
  void resume_all() override { ++resumes; }
  void stop_all() override { ++stop_alls; }
  void shutdown() override { ++shutdowns; }

  std::vector<std::string> played;
  int stops = 0, pauses = 0, resumes = 0, stop_alls = 0, shutdowns = 0;
};

}  // namespace plat::fake

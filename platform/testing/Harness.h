#pragma once
// Drives the engine headlessly for tests: the director runs on a given
// backend with a manual clock, frames advance in steps of 1/60 s, and input
// is injected in design units.
#include <memory>
#include <string>

#include "platform/engine/Director.h"

namespace plat::testing {

class Harness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // Takes over the given backends (audio may be nullptr) and initialises the
  // director on them; the asset root is left as it is unless given.
  Harness(std::unique_ptr<RenderBackend> render, std::unique_ptr<AudioBackend> audio,
          const std::string& asset_root = "");
  // Shuts the director down.
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Director& director() { return Director::instance(); }
  RenderBackend& render() { return *render_; }
  AudioBackend* audio() { return audio_.get(); }

  // Runs `scene` as the running scene.
  void run(ScenePtr scene);
  // Advances `seconds` in whole frames of 1/60 s (rounded to the nearest frame).
  void step(double seconds);
  // Runs exactly n frames.
  void frames(int n);

  // A touch that begins and ends at (x, y).
  void touch(float x, float y);
  void press(float x, float y);
  void move(float x, float y);
  void release(float x, float y);
  // The mouse wheel turned over (x, y): the content there moves up by dy.
  void wheel(float x, float y, float dy);
  // The Back key, released.
  void back();
  void background();
  void foreground();

  // Writes what the clock has reached to a PNG (a frame the director held
  // back is drawn first); false on a backend without pixels.
  bool screenshot(const std::string& path);
  // The colour of what the clock has reached at the design point (x, y) (origin
  // bottom-left, y upward): the target pixel whose area holds the point,
  // clamped to the target. False on a backend without pixels. Defined when
  // the backends library is linked.
  bool pixel(float x, float y, Color& out) const;

 private:
  std::unique_ptr<RenderBackend> render_;
  std::unique_ptr<AudioBackend> audio_;
  Point last_;
};

// A harness on a backend of the given kind (create_backends); defined when
// the backends library is linked.
std::unique_ptr<Harness> make_harness(BackendKind kind, const std::string& asset_root = "");

}  // namespace plat::testing

/*
 * Turns a test's calls into calls on the one shared Director: the constructor initialises it, run
 * hands it a scene, and frames advances it by fixed steps. The input methods dispatch their events
 * at once, without running a frame. Because the director is shared, two harnesses must not overlap
 * in time.
 */
#include "platform/testing/Harness.h"

#include <cmath>

#include "platform/engine/FileUtils.h"

namespace plat::testing {

Harness::Harness(std::unique_ptr<RenderBackend> render, std::unique_ptr<AudioBackend> audio,
                 const std::string& asset_root)
    : render_(std::move(render)), audio_(std::move(audio)) {
  if (!asset_root.empty()) FileUtils::set_asset_root(asset_root);
  Director::instance().init(render_.get(), audio_.get());
}

// The body runs before the members are destroyed, so the backends whose raw pointers init received
// still exist during the shutdown.
Harness::~Harness() { Director::instance().shutdown(); }

void Harness::run(ScenePtr scene) { Director::instance().run_scene(std::move(scene)); }

// Rounding keeps 0.1 s at 6 frames despite floating-point error; less than half a frame, such as
// 0.005 s, runs none.
void Harness::step(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) Director::instance().frame(kFrame);
}

namespace {
void send(WindowEvent::Kind kind, Point p = {}) {
  WindowEvent ev;
  ev.kind = kind;
  ev.design = p;
  Director::instance().dispatch_event(ev);
}
}  // namespace

// No frame runs between the two events.
void Harness::touch(float x, float y) {
  press(x, y);
  release(x, y);
}

void Harness::press(float x, float y) {
  last_ = {x, y};
  send(WindowEvent::Kind::TouchBegan, last_);
}

void Harness::move(float x, float y) {
  last_ = {x, y};
  send(WindowEvent::Kind::TouchMoved, last_);
}

void Harness::release(float x, float y) {
  last_ = {x, y};
  send(WindowEvent::Kind::TouchEnded, last_);
}

void Harness::wheel(float x, float y, float dy) {
  WindowEvent ev;
  ev.kind = WindowEvent::Kind::Wheel;
  ev.design = {x, y};
  ev.wheel = dy;
  Director::instance().dispatch_event(ev);
}

void Harness::back() { send(WindowEvent::Kind::BackKey); }
void Harness::background() { send(WindowEvent::Kind::Background); }
void Harness::foreground() { send(WindowEvent::Kind::Foreground); }

bool Harness::screenshot(const std::string& path) { return render_ && Director::instance().screenshot(path); }

}  // namespace plat::testing

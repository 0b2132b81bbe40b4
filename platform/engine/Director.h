#pragma once
// The one director of the process: runs exactly one scene at a time, owns the
// clock, the texture cache and the audio engine front, and runs a frame:
//   1. a scene change asked for during the last frame takes effect;
//   2. window events are polled from the backend and dispatched;
//   3. calls posted for the next frame run; then, unless the clock is paused,
//      the actions and per-frame functions of every node on stage advance by
//      dt (nodes in drawing order, actions before per-frame functions), then
//      the director's own per-frame functions; actions and per-frame
//      functions started by this work take their first step next frame;
//   4. the scene is recorded in painter's order and compared with the last
//      frame drawn: a frame that shows nothing new is neither drawn nor
//      presented; while the only changes come from endless actions (a
//      pulsing text, a looping marker) frames are drawn at the lower loop
//      rate; and where the backend keeps the last frame in its buffer, only
//      the changed rectangle is redrawn.
// While the frame loop is stopped only step 2 runs (so the foreground event
// still arrives); touches and keys are dropped then and during a fade.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/DisplayList.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"

namespace plat {

// Counts of the director's frames and of the work they asked of the backend,
// since init: what the frame benchmarks report.
struct FrameStats {
  uint64_t frames = 0;        // frames run (clock, actions and input)
  uint64_t drawn = 0;         // frames drawn and presented
  uint64_t drawn_partly = 0;  // of those, frames that redrew only a changed rectangle
  uint64_t unchanged = 0;     // frames not drawn: they showed nothing new
  uint64_t loop_waits = 0;    // frames not drawn: only endless loops changed, held to the loop rate
  uint64_t draw_calls = 0;    // texture and polygon draws handed to the backend
  uint64_t text_renders = 0;  // label texts rendered
  uint64_t image_decodes = 0; // pictures decoded by the texture cache
};

class Director {
 public:
  static Director& instance();

  // Installs the backends (not owned) and resets every state: no scene, clock
  // running, frame loop on, empty texture cache.
  void init(RenderBackend* render, AudioBackend* audio);
  // Ends the running scene (its nodes leave the stage) and forgets the
  // backends and cached textures.
  void shutdown();
  RenderBackend* render_backend() const { return render_; }
  TextureCache& texture_cache() { return textures_; }
  AudioEngine& audio() { return audio_; }

  void set_application(Application* app) { app_ = app; }

  // --- scenes -----------------------------------------------------------------
  // Runs the first scene at once (or replaces the running one at once).
  void run_scene(ScenePtr scene);
  // Replaces the running scene at the start of the next frame.
  void replace_scene(ScenePtr scene);
  // The same through black: the old scene fades out over the first half of
  // `seconds`, the new one in over the second half; the new scene is on stage
  // (its actions run) from the start of the fade.
  void replace_scene_fade(ScenePtr scene, float seconds);
  // The running scene; during a fade a bare scene with no children of its own.
  Scene* running_scene() const;
  bool in_transition() const { return fade_.active; }

  // --- frame loop and clock ---------------------------------------------------------
  // One frame with the clock advanced by dt seconds.
  void frame(double dt);
  // Stops / restarts drawing and updating.
  void stop_animation() { animating_ = false; }
  void start_animation() { animating_ = true; }
  bool animating() const { return animating_; }
  // Pauses / resumes the clock: actions and per-frame functions stand still.
  void pause() { clock_paused_ = true; }
  void resume() { clock_paused_ = false; }
  bool clock_paused() const { return clock_paused_; }
  // Asks the application to end; run_main_loop returns after this frame.
  void end() { ended_ = true; }
  bool ended() const { return ended_; }

  void set_animation_interval(double seconds) { interval_ = seconds; }
  double animation_interval() const { return interval_; }
  // Runs frames at the animation interval on the real clock, sleeping between
  // them, until end(). Returns 0.
  int run_main_loop();

  // --- drawing --------------------------------------------------------------------
  // Frames whose only changes come from endless actions are drawn at most
  // once per `seconds` (1/20 s unless set, and again after init; 0 draws
  // them every frame). A pulsing text or a bobbing mark reads well at 20
  // frames a second, and a window under a software GL driver then spends
  // a third of what 60 would cost.
  void set_loop_frame_interval(double seconds) { loop_interval_ = seconds; }
  double loop_frame_interval() const { return loop_interval_; }
  // Draws the current state now unless the last drawn frame shows it already
  // (a frame held back by the loop rate, or no frame yet): screenshots and
  // pixel checks see what the clock has reached.
  void draw_current();
  // draw_current(), then the backend's save_png.
  bool screenshot(const std::string& path);
  FrameStats frame_stats() const;
  // What the last drawn frame drew (benchmarks replay it on the backend
  // alone); its textures are those of the nodes, valid until they change.
  const DisplayList& last_drawn() const { return drawn_; }
  // Labels call this for every text they render.
  void count_text_render() { ++stats_.text_renders; }

  // Seconds the clock has advanced since init (stands still while paused).
  double time() const { return time_; }
  uint64_t frame_count() const { return frames_; }

  // --- functions ----------------------------------------------------------------
  // Runs `fn` once at the start of the next frame's update.
  void post(std::function<void()> fn);
  // Calls fn(dt) every frame after the nodes' updates (not tied to a scene).
  void schedule(const std::string& key, std::function<void(float)> fn);
  void unschedule(const std::string& key);

  // --- input --------------------------------------------------------------------------
  // Dispatches one window event now (the harness injects input this way).
  void dispatch_event(const WindowEvent& event);
  // True while a touch is held.
  bool touch_active() const { return touch_active_; }

 private:
  Director() = default;
  void apply_pending_scene();
  void set_running(ScenePtr scene);
  void update(double dt);
  void update_fade(double dt);
  void draw_if_changed();
  void record(DisplayList& into);
  void paint(RenderBackend::Kept kept);
  void touch_began(Point p);
  void touch_moved(Point p);
  void touch_ended(Point p, bool cancelled);
  void key_released();
  void wheel_turned(Point at, float dy);
  void collect_work(const NodePtr& node);
  void collect_listeners(const NodePtr& node, bool touch);
  void retire(const ScenePtr& scene);
  void finish_fade();
  bool accepting_input() const;

  struct Fade {
    bool active = false;
    ScenePtr from, to;
    double duration = 0, elapsed = 0;
  };
  struct GlobalSchedule {
    std::string key;
    std::function<void(float)> fn;
    bool live = true;
  };
  struct Claim {
    NodePtr node;
    TouchListenerPtr listener;
  };

  RenderBackend* render_ = nullptr;
  TextureCache textures_;
  AudioEngine audio_;
  Application* app_ = nullptr;

  ScenePtr running_;
  ScenePtr pending_;
  bool pending_set_ = false;
  float pending_fade_ = 0;
  Fade fade_;
  ScenePtr fade_stand_in_;  // what running_scene() returns during a fade

  bool animating_ = true;
  bool clock_paused_ = false;
  bool ended_ = false;
  double interval_ = 1.0 / 60.0;
  double time_ = 0;
  uint64_t frames_ = 0;

  std::vector<std::function<void()>> posted_, posted_now_;
  std::vector<std::shared_ptr<GlobalSchedule>> schedules_;
  bool ticking_schedules_ = false;
  std::vector<NodePtr> work_;  // nodes to update this frame (reused)

  DisplayList drawn_;      // what the last drawn frame drew
  DisplayList recording_;  // what this frame draws
  bool must_draw_ = true;  // no frame drawn since init
  static constexpr double kDefaultLoopInterval = 1.0 / 20.0;
  double loop_interval_ = kDefaultLoopInterval;
  std::vector<Rect> areas_;  // the changed rectangles of the frame being drawn
  double since_drawn_ = 0;  // seconds of frames since the last drawn frame
  FrameStats stats_;

  bool touch_active_ = false;
  Touch touch_;
  std::vector<Claim> claims_;
  std::vector<Claim> scratch_touch_;
  std::vector<std::pair<NodePtr, KeyListenerPtr>> scratch_key_;
};

}  // namespace plat

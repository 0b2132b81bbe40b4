/*
 * Runs the process frame by frame: a queued scene change, window events, updates, then recording
 * and painting. Scene requests wait in pending_, and a fade holds both scenes in fade_ while
 * running_ is empty. Updates and input first gather nodes or listeners into reused lists of shared
 * pointers, then run callbacks that may change the tree, so stage and pause state are tested again
 * just before a call. Drawing fills recording_, compares it with drawn_ and swaps the two after
 * painting.
 */
#include "platform/engine/Director.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace plat {

Director& Director::instance() {
  static Director d;
  return d;
}

void Director::init(RenderBackend* render, AudioBackend* audio) {
  // Comes first because it clears the backends set below. It also forgets the application, so
  // set_application has to follow init. The animation interval keeps its value.
  shutdown();
  render_ = render;
  textures_.set_backend(render);
  audio_.set_backend(audio);
  fade_stand_in_ = Scene::create();
  animating_ = true;
  clock_paused_ = false;
  ended_ = false;
  time_ = 0;
  frames_ = 0;
  drawn_.clear();
  recording_.clear();
  must_draw_ = true;
  since_drawn_ = 0;
  loop_interval_ = kDefaultLoopInterval;
  stats_ = FrameStats{};
}

void Director::shutdown() {
  if (fade_.active) finish_fade();
  retire(running_);
  running_.reset();
  pending_.reset();
  pending_set_ = false;
  posted_.clear();
  schedules_.clear();
  claims_.clear();
  touch_active_ = false;
  drawn_.clear();
  recording_.clear();
  textures_.set_backend(nullptr);
  textures_.clear();
  audio_.set_backend(nullptr);
  render_ = nullptr;
  app_ = nullptr;
}

// --- scenes -------------------------------------------------------------------

void Director::retire(const ScenePtr& scene) {
  if (!scene) return;
  if (scene->on_stage()) scene->set_on_stage(false);
  scene->cleanup_tree();
}

void Director::set_running(ScenePtr scene) {
  // running_ is emptied before the old scene is retired, so code run by its cleanup finds no
  // running scene. The old scene leaves the stage before the new one enters.
  ScenePtr old = std::move(running_);
  retire(old);
  running_ = std::move(scene);
  if (running_) running_->set_on_stage(true);
  FrameChanges::note();
}

void Director::run_scene(ScenePtr scene) {
  if (!running_ && !fade_.active) {
    set_running(std::move(scene));
  } else {
    replace_scene(std::move(scene));
  }
}

// A later request before the next frame overwrites this one, fade time included. A null scene is a
// valid request that leaves nothing running, which is why pending_set_ exists beside pending_.
void Director::replace_scene(ScenePtr scene) {
  pending_ = std::move(scene);
  pending_fade_ = 0;
  pending_set_ = true;
}

void Director::replace_scene_fade(ScenePtr scene, float seconds) {
  pending_ = std::move(scene);
  pending_fade_ = seconds;
  pending_set_ = true;
}

Scene* Director::running_scene() const { return fade_.active ? fade_stand_in_.get() : running_.get(); }

void Director::apply_pending_scene() {
  if (!pending_set_) return;
  pending_set_ = false;
  ScenePtr next = std::move(pending_);
  // A fade still under way is cut short: its incoming scene lands in running_, and the new change
  // starts from there.
  if (fade_.active) finish_fade();
  if (pending_fade_ > 0 && running_ && next) {
    fade_.active = true;
    fade_.from = std::move(running_);
    fade_.to = std::move(next);
    fade_.duration = pending_fade_;
    fade_.elapsed = 0;
    fade_.to->set_on_stage(true);
    return;
  }
  set_running(std::move(next));
}

void Director::finish_fade() {
  // The fade is moved out and reset before retire, so cleanup code already finds in_transition()
  // false. The incoming scene went on stage when the fade began, so set_running is not used here.
  Fade f = std::move(fade_);
  fade_ = Fade{};
  retire(f.from);
  running_ = std::move(f.to);
}

void Director::update_fade(double dt) {
  if (!fade_.active) return;
  fade_.elapsed += dt;
  FrameChanges::note();  // the black over the scenes changed
  if (fade_.elapsed >= fade_.duration - Action::kTimeEpsilon) finish_fade();
}

// --- frame ----------------------------------------------------------------------

void Director::frame(double dt) {
  if (animating_) apply_pending_scene();
  WindowEvent ev;
  while (render_ && render_->poll_event(ev)) dispatch_event(ev);
  if (!animating_) return;
  ++frames_;
  ++stats_.frames;
  update(dt);
  // A picture decoded ahead becomes a texture: one a frame, so that no frame
  // pays for more than one upload.
  textures_.upload_prefetched();
  since_drawn_ += dt;
  draw_if_changed();
}

void Director::collect_work(const NodePtr& node) {
  if (node->has_work()) work_.push_back(node);
  for (const NodePtr& c : node->children()) collect_work(c);
}

void Director::update(double dt) {
  // Swapping first means a function that posts another puts it in posted_, for the next frame.
  // Posted functions run even with the clock paused; the return below then holds a fade still as
  // well.
  posted_now_.swap(posted_);
  for (auto& fn : posted_now_) {
    if (fn) fn();
  }
  posted_now_.clear();
  if (clock_paused_) return;
  time_ += dt;
  const float fdt = static_cast<float>(dt);

  if (fade_.active) {
    collect_work(fade_.from);
    collect_work(fade_.to);
  } else if (running_) {
    collect_work(running_);
  }
  Node::begin_update_pass();
  for (const NodePtr& n : work_) {
    if (n->on_stage() && !n->paused()) n->tick(fdt);
  }
  work_.clear();

  // The flag makes unschedule mark entries dead without erasing them, which keeps the indexes
  // valid. The count is fixed before the loop, so functions scheduled meanwhile wait for the next
  // frame, and the copied pointer keeps the running function alive if the vector grows.
  ticking_schedules_ = true;
  const std::size_t count = schedules_.size();
  for (std::size_t i = 0; i < count && i < schedules_.size(); ++i) {
    std::shared_ptr<GlobalSchedule> s = schedules_[i];
    if (s->live && s->fn) s->fn(fdt);
  }
  ticking_schedules_ = false;
  Node::end_update_pass();
  std::erase_if(schedules_, [](const auto& s) { return !s->live; });

  update_fade(dt);
}

// --- drawing ------------------------------------------------------------------

namespace {

// Real frame times jitter around 1/60 s; three of them still make one frame
// of a 1/20 s loop rate.
constexpr double kLoopRateSlack = 0.004;
// Changed rectangles covering more than this share of the screen are drawn
// as a whole frame.
constexpr float kPartialShare = 0.5f;

}  // namespace

void Director::record(DisplayList& into) {
  into.clear();
  DrawContext ctx{&into, {}};
  const Mat3 id;
  if (fade_.active) {
    // Example: 0.25 s into a 1 s fade, t is 0.25, black is 0.5 and the alpha is 128 over the old
    // scene. At t = 0.5 the screen is fully black, which hides the switch to the new scene.
    const double t = fade_.duration > 0 ? std::clamp(fade_.elapsed / fade_.duration, 0.0, 1.0) : 1.0;
    double black;
    if (t < 0.5) {
      fade_.from->visit(ctx, id, 255);
      black = t * 2;
    } else {
      fade_.to->visit(ctx, id, 255);
      black = (1 - t) * 2;
    }
    const Point screen[4] = {{0, 0}, {kDesignWidth, 0}, {kDesignWidth, kDesignHeight},
                             {0, kDesignHeight}};
    const auto a = static_cast<uint8_t>(std::clamp(black * 255.0 + 0.5, 0.0, 255.0));
    if (a > 0) into.draw_polygon(screen, Color{0, 0, 0, a});
  } else if (running_) {
    running_->visit(ctx, id, 255);
  }
}

void Director::draw_if_changed() {
  if (!render_) return;
  record(recording_);
  const RenderBackend::Kept kept = must_draw_ ? RenderBackend::Kept::Nothing : render_->kept_frame();
  if (kept != RenderBackend::Kept::Nothing) {
    if (recording_.same_as(drawn_)) {
      ++stats_.unchanged;
      FrameChanges::clear();
      return;
    }
    // With 1/60 s frames and a 1/20 s interval, two frames give 0.033 + 0.004 and wait; the third
    // gives 0.050 + 0.004 and draws. Waiting leaves the pending grade and since_drawn_ in place,
    // so the time adds up across frames.
    if (FrameChanges::pending() == FrameChanges::Grade::Loop && since_drawn_ + kLoopRateSlack < loop_interval_) {
      ++stats_.loop_waits;
      return;
    }
  }
  paint(kept);
}

// Like draw_if_changed but without the loop-rate wait, so a held-back frame is painted now.
void Director::draw_current() {
  if (!render_) return;
  record(recording_);
  const RenderBackend::Kept kept = must_draw_ ? RenderBackend::Kept::Nothing : render_->kept_frame();
  if (kept != RenderBackend::Kept::Nothing && recording_.same_as(drawn_)) return;
  paint(kept);
}

// Draws what recording_ holds: only the changed rectangles where the backend
// keeps the last frame and they are small, else the whole frame.
void Director::paint(RenderBackend::Kept kept) {
  const bool changed = recording_.changed_areas(drawn_, areas_);
  float changed_share = 0;
  for (const Rect& r : areas_) changed_share += r.width * r.height;
  // Areas are in design units, so the share is of 540 x 960 = 518400. One 270 x 480 rectangle
  // gives 0.25, small enough for a partial redraw if the backend still has the last frame in its
  // buffer.
  changed_share /= kDesignWidth * kDesignHeight;
  const bool partial = kept == RenderBackend::Kept::InBuffer && (!changed || changed_share <= kPartialShare);
  if (partial && areas_.empty()) {
    // Only draws that cover nothing changed: the picture stays as it is.
    ++stats_.unchanged;
  } else {
    if (partial) {
      render_->begin_partial_frame();
      for (const Rect& area : areas_) {
        const Rect done = render_->partial_area(area);
        stats_.draw_calls += recording_.replay(*render_, &done);
      }
      ++stats_.drawn_partly;
    } else {
      render_->begin_frame();
      // replay assumes no clip at its start and sets one only when it changes, so any clip is
      // cleared here.
      render_->set_clip(0, 0, 0, 0);
      stats_.draw_calls += recording_.replay(*render_, nullptr);
    }
    render_->end_frame();
    ++stats_.drawn;
  }
  // Done even when nothing was painted, as the next frame is compared with this list. The next
  // record reuses the old one's storage.
  std::swap(drawn_, recording_);
  must_draw_ = false;
  since_drawn_ = 0;
  FrameChanges::clear();
}

bool Director::screenshot(const std::string& path) {
  if (!render_) return false;
  draw_current();
  return render_->save_png(path);
}

FrameStats Director::frame_stats() const {
  FrameStats s = stats_;
  s.image_decodes = static_cast<uint64_t>(textures_.load_count());
  return s;
}

int Director::run_main_loop() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!ended_) {
    const auto now = clock::now();
    // A long stall (a debugger, a suspended window) does not jump the game on.
    const double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
    last = now;
    frame(dt);
    // The wake time counts from the frame's start: a 10 ms frame at 1/60 s sleeps about 6.7 ms,
    // and one longer than the interval does not sleep.
    std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(
                                            std::chrono::duration<double>(interval_ > 0 ? interval_ : 1.0 / 60.0)));
  }
  return 0;
}

// --- functions --------------------------------------------------------------------

void Director::post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

void Director::schedule(const std::string& key, std::function<void(float)> fn) {
  unschedule(key);
  auto s = std::make_shared<GlobalSchedule>();
  s->key = key;
  s->fn = std::move(fn);
  schedules_.push_back(std::move(s));
}

void Director::unschedule(const std::string& key) {
  for (auto& s : schedules_) {
    if (s->key == key) s->live = false;
  }
  if (!ticking_schedules_) std::erase_if(schedules_, [](const auto& s) { return !s->live; });
}

// --- input ------------------------------------------------------------------------

bool Director::accepting_input() const { return animating_ && !fade_.active && running_ != nullptr; }

void Director::dispatch_event(const WindowEvent& event) {
  switch (event.kind) {
    case WindowEvent::Kind::TouchBegan:
      if (accepting_input() && !touch_active_) touch_began(event.design);
      break;
    case WindowEvent::Kind::TouchMoved:
      // Moves and ends need just a held touch, not accepting_input, so a touch held when a fade
      // starts can still be ended.
      if (touch_active_) touch_moved(event.design);
      break;
    case WindowEvent::Kind::TouchEnded:
      if (touch_active_) touch_ended(event.design, false);
      break;
    case WindowEvent::Kind::BackKey:
      if (accepting_input()) key_released();
      break;
    case WindowEvent::Kind::Wheel:
      if (accepting_input() && !touch_active_) wheel_turned(event.design, event.wheel);
      break;
    case WindowEvent::Kind::Background:
      if (touch_active_) touch_ended(touch_.location, true);
      if (app_) app_->did_enter_background();
      break;
    case WindowEvent::Kind::Foreground:
      if (app_) app_->will_enter_foreground();
      break;
    case WindowEvent::Kind::Quit:
      end();
      break;
    case WindowEvent::Kind::None:
      break;
  }
}

// Gathers listeners in drawing order (the dispatch walks the list backwards,
// topmost first). Invisible nodes keep their listeners.
void Director::collect_listeners(const NodePtr& node, bool touch) {
  auto kids = node->children();
  std::size_t i = 0;
  // Relies on children being sorted by z order. Children at z -1, 0 and 2 give the order -1, this
  // node, 0, 2, so the backward walk asks 2 first.
  for (; i < kids.size() && kids[i]->local_z_order() < 0; ++i) collect_listeners(kids[i], touch);
  if (touch) {
    for (const auto& l : node->touch_listeners()) scratch_touch_.push_back({node, l});
  } else {
    for (const auto& l : node->key_listeners()) scratch_key_.emplace_back(node, l);
  }
  for (; i < kids.size(); ++i) collect_listeners(kids[i], touch);
}

namespace {
// Listeners are gathered before callbacks run, so by its turn one may have lost its owner, or its
// node may have been paused or taken off stage.
bool can_hear(const NodePtr& node, const void* owner) {
  return owner == node.get() && node->on_stage() && !node->paused();
}
}  // namespace

void Director::touch_began(Point p) {
  touch_ = Touch{p, p, p};
  touch_active_ = true;
  claims_.clear();
  scratch_touch_.clear();
  collect_listeners(running_, true);
  for (std::size_t i = scratch_touch_.size(); i-- > 0;) {
    const Claim& c = scratch_touch_[i];
    if (!can_hear(c.node, c.listener->owner()) || !c.listener->on_began) continue;
    // Returning false passes the touch on, even from a listener that swallows; swallow counts once
    // the touch is claimed.
    if (!c.listener->on_began(touch_)) continue;
    claims_.push_back(c);
    if (c.listener->swallow) break;
  }
  scratch_touch_.clear();
}

void Director::touch_moved(Point p) {
  touch_.previous = touch_.location;
  touch_.location = p;
  for (std::size_t i = 0; i < claims_.size(); ++i) {
    // Copied, because the callback may empty claims_ and the listener must outlive its own call.
    const Claim c = claims_[i];
    if (can_hear(c.node, c.listener->owner()) && c.listener->on_moved) c.listener->on_moved(touch_);
  }
}

void Director::touch_ended(Point p, bool cancelled) {
  touch_.previous = touch_.location;
  touch_.location = p;
  touch_active_ = false;
  scratch_touch_.clear();
  scratch_touch_.swap(claims_);
  for (const Claim& c : scratch_touch_) {
    if (!can_hear(c.node, c.listener->owner())) continue;
    const auto& fn = cancelled ? c.listener->on_cancelled : c.listener->on_ended;
    if (fn) fn(touch_);
  }
  scratch_touch_.clear();
}

void Director::wheel_turned(Point at, float dy) {
  scratch_touch_.clear();
  collect_listeners(running_, true);
  for (std::size_t i = scratch_touch_.size(); i-- > 0;) {
    const Claim c = scratch_touch_[i];
    if (!can_hear(c.node, c.listener->owner())) continue;
    if (c.listener->on_wheel && c.listener->on_wheel(at, dy)) break;
    // Unlike in touch_began, swallow stops the walk here even if this listener did not handle the
    // wheel.
    if (c.listener->swallow) break;
  }
  scratch_touch_.clear();
}

void Director::key_released() {
  scratch_key_.clear();
  collect_listeners(running_, false);
  // The same event goes from listener to listener, topmost first, until one sets handled.
  KeyEvent ev;
  for (std::size_t i = scratch_key_.size(); i-- > 0;) {
    const auto& [node, l] = scratch_key_[i];
    if (!can_hear(node, l->owner()) || !l->on_key_released) continue;
    l->on_key_released(ev);
    if (ev.handled) break;
  }
  scratch_key_.clear();
}

}  // namespace plat

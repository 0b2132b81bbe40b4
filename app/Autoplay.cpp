/*
 * Plays the game unattended, one frame per step(), until the director ends, the player has its
 * hands or a save fails. run() loops over step() and then calls finish(), and a host with its own
 * loop makes the same calls. The save failure count lives in AppManager, so both over() and the
 * exit status read it there.
 */
#include "app/Autoplay.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "app/GameApplication.h"
#include "app/ShotSeries.h"
#include "platform/engine/Director.h"
#include "platform/gfx/Backend.h"
#include "profile/AppManager.h"

namespace {

bool a_save_failed() { return AppManager::GetInstance()->save_failures() > 0; }

}  // namespace

Autoplay::Autoplay(const AutoplayOptions& options)
    : options_(options),
      player_(options.hands, options.jsonl ? stdout : nullptr),
      shots_(options.shots_dir, options.shot_every) {
  // The run stops after the frame of the failure (over() counts them); with
  // a handler set the profile's report leaves out that play goes on.
  AppManager::GetInstance()->set_save_failure_handler([](const std::string&) {});
}

Autoplay::~Autoplay() { AppManager::GetInstance()->set_save_failure_handler(nullptr); }

bool Autoplay::over() const {
  return plat::Director::instance().ended() || player_.done() || a_save_failed();
}

bool Autoplay::step(plat::RenderBackend* render) {
  using Clock = std::chrono::steady_clock;
  if (over()) return false;
  plat::Director& director = plat::Director::instance();
  const auto before = Clock::now();
  // The wall clock starts at the first frame played, so set-up before it does not lower the hands
  // per minute.
  if (!started_set_) {
    started_ = before;
    started_set_ = true;
  }
  player_.tick();
  director.frame(GameApplication::kFrameInterval);
  // Covers the player's move and the director's frame. It is taken before the screenshot, whose
  // cost stays out of the figures.
  frame_ms_.add(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
  // A failed screenshot only marks the exit status; the run plays on.
  if (render != nullptr && !shots_.take_due(director.time())) status_ = 1;
  return !over();
}

int Autoplay::run(plat::RenderBackend* render) {
  while (step(render)) {
  }
  return finish();
}

int Autoplay::finish() {
  using Clock = std::chrono::steady_clock;
  // The run is over once its saves are on disk (a failure among the last
  // ones counts too).
  AppManager::GetInstance()->FinishSaves();
  plat::Director& director = plat::Director::instance();
  // Read after FinishSaves, so waiting for the last saves counts as wall time.
  const double wall = started_set_ ? std::chrono::duration<double>(Clock::now() - started_).count() : 0;
  const int64_t frames = frame_ms_.count();
  const double median = frame_ms_.percentile(0.5);
  const double p99 = frame_ms_.percentile(0.99);
  const double max = frame_ms_.max();
  // 300 hands in 120 seconds give 150.0; the guard avoids dividing by zero when no frame was
  // played.
  const double per_minute = wall > 0 ? static_cast<double>(player_.hands_done()) * 60.0 / wall : 0;
  std::printf("{\"hands\":%" PRId64 ",\"frames\":%" PRId64 ",\"game_seconds\":%.3f,\"wall_seconds\":%.3f,"
              "\"frame_ms_median\":%.4f,\"frame_ms_p99\":%.4f,\"frame_ms_max\":%.4f,\"hands_per_minute\":%.1f}\n",
              player_.hands_done(), frames, director.time(), wall, median, p99, max, per_minute);
  std::fflush(stdout);
  if (a_save_failed()) {
    std::fputs("ambrell: the autoplay stopped at the first failed save\n", stderr);
    return 1;
  }
  return status_;
}

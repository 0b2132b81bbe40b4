/*
 * Plays the table unattended and measures what it costs. A step lets the player act, runs one
 * director frame and stores the time both took; run() repeats steps until the director has ended
 * or the player is done, then calls finish(). finish() turns the stored times into one JSON line
 * and returns the status that a failed screenshot sets to 1.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "app/GameApplication.h"
#include "app/ShotSeries.h"
#include "platform/engine/Director.h"
#include "platform/gfx/Backend.h"

namespace {

// Hands are a few thousand frames; the run keeps every frame's cost.
constexpr size_t kFramesReserved = 1 << 20;

// Picks the value of rank p by partial sorting, so the caller's vector is left reordered. 200
// values at p = 0.99 give index 198; the cap at size - 1 keeps p = 1 in range.
double percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  const size_t k = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

}  // namespace

Autoplay::Autoplay(const AutoplayOptions& options)
    : options_(options),
      player_(options.hands, options.jsonl ? stdout : nullptr),
      shots_(options.shots_dir, options.shot_every) {
  frame_ms_.reserve(kFramesReserved);
}

bool Autoplay::over() const { return plat::Director::instance().ended() || player_.done(); }

bool Autoplay::step(plat::RenderBackend* render) {
  using Clock = std::chrono::steady_clock;
  if (over()) return false;
  plat::Director& director = plat::Director::instance();
  const auto before = Clock::now();
  // The wall clock starts at the first step, so time spent between construction and that step is
  // not counted.
  if (!started_set_) {
    started_ = before;
    started_set_ = true;
  }
  player_.tick();
  director.frame(GameApplication::kFrameInterval);
  frame_ms_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
  // Runs after the cost is stored, so writing a picture adds to the wall time but not to the frame
  // figures.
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
  plat::Director& director = plat::Director::instance();
  const double wall = started_set_ ? std::chrono::duration<double>(Clock::now() - started_).count() : 0;
  const size_t frames = frame_ms_.size();
  const double median = percentile(frame_ms_, 0.5);
  const double p99 = percentile(frame_ms_, 0.99);
  const double per_minute = wall > 0 ? static_cast<double>(player_.hands_done()) * 60.0 / wall : 0;
  std::printf("{\"hands\":%" PRId64 ",\"frames\":%zu,\"game_seconds\":%.3f,\"wall_seconds\":%.3f,"
              "\"frame_ms_median\":%.4f,\"frame_ms_p99\":%.4f,\"hands_per_minute\":%.1f}\n",
              player_.hands_done(), frames, director.time(), wall, median, p99, per_minute);
  std::fflush(stdout);
  return status_;
}

#pragma once
// `ambrell --autoplay N`: the table plays N hands by itself, seat 0 by touches
// that follow the simulator's seat-0 policy, the clock stepped 1/60 s a frame
// as fast as the machine runs. Prints the hands' lines (--jsonl), writes
// screenshots every S seconds of game time (--shots), and ends with one line
// of figures: hands, frames, game and wall seconds, the median and 99th
// percentile frame cost, hands per minute of wall time. Like the simulator it
// stops at the first save that does not reach the disk (nothing played after
// it would be kept) and ends with status 1.
#include <chrono>
#include <cstdint>
#include <string>

#include "app/FrameTimeHistogram.h"
#include "app/ShotSeries.h"
#include "table/TableAutoplay.h"

namespace plat {
class RenderBackend;
}

struct AutoplayOptions {
  int64_t hands = 0;  // 0: no autoplay
  bool jsonl = false;
  std::string shots_dir;
  double shot_every = 0;
};

class Autoplay {
 public:
  // Takes the profile's save-failure report: from here on a failed save ends
  // the run (the profile says which file and why).
  explicit Autoplay(const AutoplayOptions& options);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;
  // Runs frames until the last hand has ended and been saved; returns the
  // exit status (1 when a save or a screenshot could not be written).
  int run(plat::RenderBackend* render);

  // What run() does, a frame at a time, for a host that owns the loop (the
  // browser's animation frames): seat 0's move, one frame of 1/60 s, its
  // cost and any screenshot due. False once the run is over.
  bool step(plat::RenderBackend* render);
  bool over() const;
  // The closing line of figures, after the last step; returns the status.
  int finish();

 private:
  AutoplayOptions options_;
  TableAutoplay player_;
  FrameTimeHistogram frame_ms_;
  std::chrono::steady_clock::time_point started_{};
  bool started_set_ = false;
  ShotSeries shots_;
  int status_ = 0;
};

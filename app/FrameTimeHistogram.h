#pragma once
// The cost of every frame of a run, kept as counts in fixed bins so that the
// memory does not grow with the run: 0.01 ms bins from 0 to 50 ms and one
// bin for everything at or above 50 ms (about 40 KB whatever the length).
// A percentile is read as the middle of the bin that holds it (within
// 0.005 ms of the exact value); one in the last bin reads as 50 ms.
#include <array>
#include <cstdint>

class FrameTimeHistogram {
 public:
  static constexpr double kBinMs = 0.01;
  static constexpr double kTopMs = 50;
  static constexpr int kBins = 5000;  // kTopMs / kBinMs; the one above is extra

  // Counts one frame of `ms` milliseconds (a negative cost counts as 0).
  void add(double ms);
  int64_t count() const { return count_; }
  // The value with a share `p` (0..1) of the frames below it: the frame at
  // index floor(p * count), capped at the last, in cost order. 0 with no
  // frame counted.
  double percentile(double p) const;
  // The costliest frame as it was counted (past the top too); 0 with none.
  double max() const { return max_ms_; }

 private:
  std::array<int64_t, kBins + 1> bins_{};
  int64_t count_ = 0;
  double max_ms_ = 0;
};

/*
 * Files each frame cost into a bin and answers percentiles by walking the running total upwards.
 */
#include "app/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

void FrameTimeHistogram::add(double ms) {
  const double bin = std::floor(std::max(ms, 0.0) / kBinMs);
  ++bins_[bin < kBins ? static_cast<std::size_t>(bin) : kBins];
  ++count_;
  max_ms_ = std::max(max_ms_, ms);
}

double FrameTimeHistogram::percentile(double p) const {
  if (count_ == 0) return 0;
  // With 200 frames, p = 0.99 gives index 198; the cap keeps p = 1 on the last frame.
  const int64_t k = std::min(count_ - 1, static_cast<int64_t>(p * static_cast<double>(count_)));
  int64_t below = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    below += bins_[static_cast<std::size_t>(bin)];
    if (k < below) return (bin + 0.5) * kBinMs;
  }
  return kTopMs;
}

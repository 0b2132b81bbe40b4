// The autoplay's frame-cost figures from fixed bins: the median and the 99th
// percentile agree with the exact values of the same frames to half a bin,
// costs past the top land in the last bin, and nothing counted reads 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/FrameTimeHistogram.h"

namespace {

// The frame at index floor(p * n) in cost order, as the run used to read it.
double exact_percentile(std::vector<double> values, double p) {
  const std::size_t k = std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

TEST(FrameTimeHistogram, PercentilesMatchTheExactOnesToHalfABin) {
  // A run's shape: most frames cheap, a few deals and screenshots dear.
  std::vector<double> costs;
  uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1664525u + 1013904223u;
    const double unit = static_cast<double>(x >> 8) / static_cast<double>(1u << 24);
    costs.push_back(i % 50 == 0 ? 2 + 30 * unit : 0.004 + 0.3 * unit * unit);
  }
  const std::vector<std::vector<double>> runs = {costs, {0.0101}, {7.5, 0.02, 0.03}, {49.999, 0.5}};
  for (const std::vector<double>& run : runs) {
    FrameTimeHistogram histogram;
    for (double ms : run) histogram.add(ms);
    EXPECT_EQ(histogram.count(), static_cast<int64_t>(run.size()));
    for (double p : {0.0, 0.5, 0.99, 1.0}) {
      SCOPED_TRACE(testing::Message() << run.size() << " frames, p " << p);
      EXPECT_NEAR(histogram.percentile(p), exact_percentile(run, p), FrameTimeHistogram::kBinMs / 2 + 1e-12);
    }
  }
}

TEST(FrameTimeHistogram, CostsPastTheTopReadAsTheTopAndNoFramesAsZero) {
  FrameTimeHistogram histogram;
  EXPECT_EQ(histogram.percentile(0.5), 0);
  EXPECT_EQ(histogram.max(), 0);
  histogram.add(-1);  // a clock step back counts as free
  EXPECT_NEAR(histogram.percentile(0.5), FrameTimeHistogram::kBinMs / 2, 1e-12);
  for (int i = 0; i < 3; ++i) histogram.add(1000);
  histogram.add(FrameTimeHistogram::kTopMs);
  EXPECT_EQ(histogram.count(), 5);
  EXPECT_EQ(histogram.max(), 1000);  // the top bin keeps no values; the maximum does
  EXPECT_EQ(histogram.percentile(0.5), FrameTimeHistogram::kTopMs);
  EXPECT_EQ(histogram.percentile(0.99), FrameTimeHistogram::kTopMs);
  EXPECT_LT(histogram.percentile(0.1), FrameTimeHistogram::kBinMs);
}

}  // namespace

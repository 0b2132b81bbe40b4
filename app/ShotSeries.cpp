/*
 * Saves the screen as numbered PNGs, at most one per call, so pictures missed by a slow frame
 * follow on later calls.
 */
#include "app/ShotSeries.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/engine/Director.h"

bool SaveScreenPicture(const std::string& path) {
  if (plat::Director::instance().screenshot(path)) return true;
  std::fprintf(stderr, "ambrell: cannot write %s\n", path.c_str());
  return false;
}

std::string ShotSeries::path(int64_t k) const {
  char name[32];
  std::snprintf(name, sizeof name, "%05" PRId64 ".png", k);
  return (std::filesystem::path(dir_) / name).string();
}

bool ShotSeries::take_due(double seconds) {
  // At a step of 0.5, picture 3 waits for 1.5; multiplying avoids a running sum's drift.
  if (!active() || seconds < static_cast<double>(next_) * every_) return true;
  if (!dir_made_) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) std::fprintf(stderr, "ambrell: cannot make the folder %s (%s)\n", dir_.c_str(), ec.message().c_str());
    dir_made_ = true;
  }
  // The index advances even if writing fails, so no picture is retried.
  return SaveScreenPicture(path(next_++));
}

#pragma once
// Pictures taken at a fixed step of game time, as `--shots DIR --shot-every S`
// asks for in the autoplay and the replay alike: picture k is DIR/00000.png,
// 00001.png, ... and is taken at the first frame whose game time is at least
// k * S. The folder is made when the first picture is due.
#include <cstdint>
#include <string>

class ShotSeries {
 public:
  ShotSeries(std::string dir, double every) : dir_(std::move(dir)), every_(every) {}

  // Takes the picture due at game time `seconds`, if one is. False when it
  // could not be written (said on standard error); the series goes on.
  bool take_due(double seconds);

  // The path of picture k.
  std::string path(int64_t k) const;

  bool active() const { return !dir_.empty() && every_ > 0; }

 private:
  std::string dir_;
  double every_;
  int64_t next_ = 0;
  bool dir_made_ = false;
};

// Writes what the player sees now to `path` (through the director, which
// first draws a frame it held back). False, said on standard error, when the
// picture could not be written.
bool SaveScreenPicture(const std::string& path);

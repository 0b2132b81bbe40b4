#pragma once
// The file-level sound and vibration calls every screen's feedback goes
// through: an effect file played through the audio engine, and the short
// vibration asked of the host.
#include <string>

class RvSound {
 public:
  RvSound() = delete;

  // When enabled, plays folder + file (cut at 255 bytes) at full volume, once
  // or looped, and returns the audio id (-1 when nothing could be played).
  // When not enabled, plays nothing and returns -1.
  static int PlayEff(const std::string& folder, const std::string& file, bool enabled, bool loop);

  // When enabled, asks the host for a vibration of that many milliseconds.
  static void Vibrate(int milliseconds, bool enabled);
};

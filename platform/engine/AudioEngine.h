#pragma once
// Sound effects by path relative to the asset root, over the audio backend.
// Without a backend, or after shut_down, nothing plays and play returns -1.
// The first play of a file checks it and has it decoded (standard error
// quiet); the backend keeps the decoded sound, and later plays go straight
// to it without touching the file system or standard error.
#include <string>
#include <unordered_map>

#include "platform/gfx/Backend.h"

namespace plat {

class AudioEngine {
 public:
  explicit AudioEngine(AudioBackend* backend = nullptr) : backend_(backend) {}

  // Plays the file once or looped; the play id, or -1 when nothing plays.
  int play_effect(const std::string& path, bool loop = false);
  void stop_effect(int play_id);
  void pause_all();
  void resume_all();
  void stop_all();
  // Stops everything and releases the device; later calls do nothing.
  void shut_down();
  bool is_shut_down() const { return shut_down_; }

  void set_backend(AudioBackend* backend);

 private:
  AudioBackend* backend_;
  bool shut_down_ = false;
  // Files handed to the backend once, by relative path: their full paths
  // under the asset root `decoded_root_`.
  std::unordered_map<std::string, std::string> decoded_;
  std::string decoded_root_;
};

}  // namespace plat

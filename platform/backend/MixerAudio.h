#pragma once
// Sound through SDL_mixer: each file decoded once, played once or looped on a
// free channel. Play ids are never reused, so stopping an old id cannot stop
// a newer sound that took over its channel.
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/gfx/Backend.h"

namespace plat::backend {

class MixerAudio final : public AudioBackend {
 public:
  // Opens the audio device. `default_driver` (for example "dummy") is used
  // unless SDL_AUDIODRIVER names another; nullptr leaves the choice to SDL.
  explicit MixerAudio(const char* default_driver);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool is_open() const { return open_; }

  int play(const std::string& path, bool loop) override;
  void stop(int play_id) override;
  void pause_all() override;
  void resume_all() override;
  void stop_all() override;
  void shutdown() override;

  // True while the sound of that play id is still on its channel.
  bool playing(int play_id) const;

 private:
  Mix_Chunk* chunk_for(const std::string& path);
  int channel_of(int play_id) const;

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<int> channel_ids_;  // play id on each channel, 0 for none
  int next_id_ = 1;
};

}  // namespace plat::backend

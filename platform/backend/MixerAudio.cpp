/*
 * Plays sound files on a fixed set of SDL_mixer channels, and stays silent when the device could
 * not be opened. play() takes the decoded chunk from a cache, starts it and writes a fresh id
 * against its channel; stop() and playing() search that table for the id. shutdown() releases
 * everything, and the destructor's repeat of it then returns at once.
 */
#include "platform/backend/MixerAudio.h"

#include <SDL.h>

namespace plat::backend {
namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

}  // namespace

MixerAudio::MixerAudio(const char* default_driver) {
  if (default_driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, default_driver);  // the environment still wins
  const bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The driver was chosen during the init, so the hint is dropped before it can steer a later one.
  if (default_driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!subsystem) return;
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  const int channels = Mix_AllocateChannels(kChannels);
  channel_ids_.assign(channels > 0 ? channels : 0, 0);
  open_ = true;
}

MixerAudio::~MixerAudio() { shutdown(); }

Mix_Chunk* MixerAudio::chunk_for(const std::string& path) {
  auto found = chunks_.find(path);
  if (found != chunks_.end()) return found->second;
  // A file that fails to load is remembered as such and not read again.
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  chunks_.emplace(path, chunk);
  return chunk;
}

int MixerAudio::play(const std::string& path, bool loop) {
  if (!open_ || path.empty()) return -1;
  Mix_Chunk* chunk = chunk_for(path);
  if (!chunk) return -1;
  // The first -1 asks for any free channel; when all are busy the new sound is dropped and the
  // caller gets -1.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= int(channel_ids_.size())) return -1;
  const int id = next_id_++;
  // Overwriting the entry retires the previous id: if sound 1 ended on channel 0 and sound 2
  // starts there, stop(1) finds nothing.
  channel_ids_[channel] = id;
  return id;
}

int MixerAudio::channel_of(int play_id) const {
  // 0 marks an idle channel, so without this test id 0 would match one.
  if (!open_ || play_id <= 0) return -1;
  for (int channel = 0; channel < int(channel_ids_.size()); ++channel) {
    if (channel_ids_[channel] == play_id) return channel;
  }
  return -1;
}

bool MixerAudio::playing(int play_id) const {
  const int channel = channel_of(play_id);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudio::stop(int play_id) {
  const int channel = channel_of(play_id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channel_ids_[channel] = 0;
}

void MixerAudio::pause_all() {
  if (open_) Mix_Pause(-1);
}

void MixerAudio::resume_all() {
  if (open_) Mix_Resume(-1);
}

void MixerAudio::stop_all() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  channel_ids_.assign(channel_ids_.size(), 0);
}

void MixerAudio::shutdown() {
  if (!open_) return;
  // Channels fall silent before the chunks they read are freed.
  Mix_HaltChannel(-1);
  for (auto& entry : chunks_) {
    if (entry.second) Mix_FreeChunk(entry.second);
  }
  chunks_.clear();
  channel_ids_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

}  // namespace plat::backend

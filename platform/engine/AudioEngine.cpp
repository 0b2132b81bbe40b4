/*
 * Passes sound calls on to the backend while one is set and shut_down has not run; otherwise they
 * do nothing. play_effect keeps the full path of a file that passed the existence check, so
 * repeats skip the file system.
 */
#include "platform/engine/AudioEngine.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/QuietStderr.h"

namespace plat {

int AudioEngine::play_effect(const std::string& path, bool loop) {
  if (!backend_ || shut_down_) return -1;
  // The keys are relative paths, so a new asset root makes the stored full paths stale.
  if (decoded_root_ != FileUtils::asset_root()) {
    decoded_.clear();
    decoded_root_ = FileUtils::asset_root();
  }
  const auto known = decoded_.find(path);
  if (known != decoded_.end()) return backend_->play(known->second, loop);
  // A missing file is not remembered, so a later play checks again.
  if (!FileUtils::asset_exists(path)) return -1;
  // The first play of a file decodes it, and the decoders complain about
  // damaged files on standard error.
  const QuietStderr quiet;
  const std::string& full = decoded_.emplace(path, FileUtils::full_path(path)).first->second;
  return backend_->play(full, loop);
}

void AudioEngine::stop_effect(int play_id) {
  if (backend_ && !shut_down_ && play_id >= 0) backend_->stop(play_id);
}

void AudioEngine::pause_all() {
  if (backend_ && !shut_down_) backend_->pause_all();
}

void AudioEngine::resume_all() {
  if (backend_ && !shut_down_) backend_->resume_all();
}

void AudioEngine::stop_all() {
  if (backend_ && !shut_down_) backend_->stop_all();
}

void AudioEngine::shut_down() {
  if (!backend_ || shut_down_) return;
  backend_->stop_all();
  backend_->shutdown();
  shut_down_ = true;
}

void AudioEngine::set_backend(AudioBackend* backend) {
  backend_ = backend;
  shut_down_ = false;
  decoded_.clear();
}

}  // namespace plat

/*
 * Fills entries_ with textures either straight from the backend in get() or from pictures decoded
 * ahead. A prefetched path goes from to_decode_ through the worker's decode_ahead() into decoded_,
 * and leaves there when it is uploaded or dropped. The two queues and their flags are shared under
 * prefetch_mutex_; entries_, fonts_ and loads_ have no lock and stay off the worker.
 */
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/FileUtils.h"
#include "platform/engine/QuietStderr.h"

namespace plat {

TexturePtr TextureCache::get(const std::string& path) {
  std::string full = FileUtils::full_path(path);
  auto it = entries_.find(full);
  if (it != entries_.end()) return it->second;
  // Asked for before its turn came: the decode already done is used.
  if (TexturePtr ahead = upload_waiting(full)) return ahead;
  TexturePtr tex;
  if (backend_ && FileUtils::asset_exists(path)) {
    ++loads_;
    const QuietStderr quiet;
    tex = backend_->load_image(full);
  }
  // A null texture is stored too, so a missing or undecodable file is not tried again until
  // clear().
  entries_.emplace(std::move(full), tex);
  return tex;
}

bool TextureCache::contains(const std::string& path) const {
  // Also true for a remembered failure, whose entry holds null.
  return entries_.count(FileUtils::full_path(path)) != 0;
}

bool TextureCache::font_usable(const std::string& path) {
  if (!backend_) return FileUtils::asset_exists(path);
  std::string full = FileUtils::full_path(path);
  auto it = fonts_.find(full);
  if (it != fonts_.end()) return it->second;
  bool usable = FileUtils::asset_exists(path);
  if (usable) {
    // One glyph is enough to know that the file opens as a font.
    const QuietStderr quiet;
    usable = backend_->render_text(full, 16, "0", Color{}, TextAlign::Left) != nullptr;
  }
  fonts_.emplace(std::move(full), usable);
  return usable;
}

void TextureCache::set_backend(RenderBackend* backend) {
  if (backend == backend_) return;
  // The worker reads backend_ without the lock, so it must be joined before the pointer changes.
  stop_prefetch();
  backend_ = backend;
  clear();
}

void TextureCache::clear() {
  stop_prefetch();
  entries_.clear();
  fonts_.clear();
}

void TextureCache::prefetch_folder(const std::string& folder) {
  if (!backend_) return;
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FileUtils::full_path(folder), ec)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file(ec) || (extension != ".png" && extension != ".jpg")) continue;
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::lock_guard<std::mutex> lock(prefetch_mutex_);
  for (const std::string& name : names) {
    // The name is appended as it stands, so the folder brings its own slash: "img/" and "a.png"
    // give "img/a.png", the path get() is asked for.
    std::string full = FileUtils::full_path(folder + name);
    if (entries_.count(full) == 0) to_decode_.push_back(std::move(full));
  }
#ifndef __EMSCRIPTEN__
  // The worker clears worker_busy_ under the same lock that showed it an empty queue. A busy one
  // therefore still finds the paths just added, and an idle one no longer needs the mutex held
  // during the join below.
  if (worker_busy_ || to_decode_.empty()) return;
  // A worker that ran out of work has returned (or is about to): joined at once.
  if (worker_.joinable()) worker_.join();
  worker_busy_ = true;
  worker_ = std::thread([this] { decode_ahead(); });
#endif
}

void TextureCache::decode_ahead() {
  std::unique_lock<std::mutex> lock(prefetch_mutex_);
  while (!stop_ && !to_decode_.empty()) {
    const std::string full = std::move(to_decode_.front());
    to_decode_.pop_front();
    // Unlocked while decoding, so the frame thread can use the queues without waiting for a whole
    // picture.
    lock.unlock();
    DecodedImagePtr image = backend_->decode_image(full);
    lock.lock();
    decoded_.emplace_back(full, std::move(image));
  }
  worker_busy_ = false;
}

bool TextureCache::upload_prefetched() {
  for (;;) {
    std::pair<std::string, DecodedImagePtr> next;
    {
      std::lock_guard<std::mutex> lock(prefetch_mutex_);
#ifdef __EMSCRIPTEN__
      // No worker: the frame decodes one picture itself.
      if (decoded_.empty() && !to_decode_.empty() && backend_) {
        std::string full = std::move(to_decode_.front());
        to_decode_.pop_front();
        DecodedImagePtr image = backend_->decode_image(full);
        decoded_.emplace_back(std::move(full), std::move(image));
      }
#endif
      // False means nothing is decoded right now; the worker may still have paths to do.
      if (decoded_.empty()) return false;
      next = std::move(decoded_.front());
      decoded_.pop_front();
    }
    // A picture used (and so loaded) meanwhile, or one the worker could not
    // decode (its first use decodes it and remembers the failure), is passed by.
    if (!next.second || entries_.count(next.first) != 0) continue;
    TexturePtr tex = backend_->upload_image(*next.second);
    if (!tex) continue;
    ++loads_;
    entries_.emplace(std::move(next.first), std::move(tex));
    return true;
  }
}

TexturePtr TextureCache::upload_waiting(const std::string& full) {
  DecodedImagePtr image;
  {
    std::lock_guard<std::mutex> lock(prefetch_mutex_);
    const auto waiting =
        std::find_if(decoded_.begin(), decoded_.end(), [&full](const auto& item) { return item.first == full; });
    // A null image stays queued for upload_prefetched() to drop, and get() falls back to
    // load_image.
    if (waiting == decoded_.end() || !waiting->second) return nullptr;
    image = std::move(waiting->second);
    decoded_.erase(waiting);
  }
  TexturePtr tex = backend_->upload_image(*image);
  if (!tex) return nullptr;
  ++loads_;
  entries_.emplace(full, tex);
  return tex;
}

std::size_t TextureCache::prefetch_pending() {
  std::lock_guard<std::mutex> lock(prefetch_mutex_);
  // The path being decoded is in neither queue, so the busy worker counts for it: 2 waiting, 2
  // decoded and 1 in hand make 5.
  return to_decode_.size() + decoded_.size() + (worker_busy_ ? 1 : 0);
}

void TextureCache::stop_prefetch() {
  {
    std::lock_guard<std::mutex> lock(prefetch_mutex_);
    stop_ = true;
  }
  // Joined without the mutex, which the worker needs to store its last picture and see stop_.
  if (worker_.joinable()) worker_.join();
  std::lock_guard<std::mutex> lock(prefetch_mutex_);
  // Reset only after the join, so that a later prefetch_folder() can start a new worker.
  stop_ = false;
  worker_busy_ = false;
  to_decode_.clear();
  decoded_.clear();
}

}  // namespace plat

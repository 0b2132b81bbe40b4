#pragma once
// Decoded pictures, keyed by the full path of their file (the asset root
// joined with the path asked for). A picture is decoded once (a failed
// decode is remembered too) and stays for the life of the process, or until
// the director is shut down with its backend. The cache also remembers, per
// font file, whether the backend can render text with it.
//
// Pictures can be decoded ahead of use (prefetch_folder): a worker thread
// decodes them (the backend's decode_image) and the frame thread makes them
// textures, one a frame (upload_prefetched), so no frame pays for a decode.
// The worker is the cache's own: it is stopped and joined before the backend
// changes, the cache is cleared or destroyed.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gfx/Backend.h"

namespace plat {

class TextureCache {
 public:
  explicit TextureCache(RenderBackend* backend = nullptr) : backend_(backend) {}

  // The picture at `path` (relative to the asset root), nullptr when it is
  // missing or cannot be decoded.
  TexturePtr get(const std::string& path);
  bool contains(const std::string& path) const;
  std::size_t size() const { return entries_.size(); }
  // How many decodes were asked of the backend (for tests).
  int load_count() const { return loads_; }

  // True when the font file at `path` (relative to the asset root) exists and
  // the backend renders text with it; asked of the backend once per file.
  // Without a backend only the file's existence counts.
  bool font_usable(const std::string& path);

  // Decodes the PNG and JPEG files of the asset folder `folder` (relative to
  // the asset root, in name order) that the cache does not hold yet, off the
  // frame thread. Nothing happens on a backend without a decode step.
  void prefetch_folder(const std::string& folder);
  // On the frame thread: makes the next picture decoded ahead a texture of
  // the cache. True when one was made. (Without threads, as in the browser,
  // the picture is decoded here too.)
  bool upload_prefetched();
  // Pictures asked for ahead that are not textures yet.
  std::size_t prefetch_pending();

  void set_backend(RenderBackend* backend);
  void clear();
  ~TextureCache() { stop_prefetch(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

 private:
  void decode_ahead();
  void stop_prefetch();
  // The decoded picture of `full` waiting for its upload, made a texture of
  // the cache now; nullptr (and nothing done) when none waits.
  TexturePtr upload_waiting(const std::string& full);

  RenderBackend* backend_;
  std::unordered_map<std::string, TexturePtr> entries_;
  std::unordered_map<std::string, bool> fonts_;
  int loads_ = 0;

  // Full paths waiting for the worker, and what it decoded (a null image for
  // a file it could not decode), guarded by prefetch_mutex_.
  std::mutex prefetch_mutex_;
  std::deque<std::string> to_decode_;
  std::deque<std::pair<std::string, DecodedImagePtr>> decoded_;
  bool stop_ = false;
  bool worker_busy_ = false;
  std::thread worker_;
};

}  // namespace plat

#pragma once
// Decoded pictures, keyed by the full path of their file (the asset root
// joined with the path asked for). A picture is decoded once (a failed
// decode is remembered too) and stays for the life of the process, or until
// the director is shut down with its backend. The cache also remembers, per
// font file, whether the backend can render text with it.
#include <string>
#include <unordered_map>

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

  void set_backend(RenderBackend* backend);
  void clear() {
    entries_.clear();
    fonts_.clear();
  }

 private:
  RenderBackend* backend_;
  std::unordered_map<std::string, TexturePtr> entries_;
  std::unordered_map<std::string, bool> fonts_;
  int loads_ = 0;
};

}  // namespace plat

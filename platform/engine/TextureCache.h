#pragma once
// Decoded pictures, keyed by path relative to the asset root. A picture is
// decoded once (a failed decode is remembered too) and stays for the life of
// the process, or until the director is shut down with its backend.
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
  bool contains(const std::string& path) const { return entries_.count(path) != 0; }
  std::size_t size() const { return entries_.size(); }
  // How many decodes were asked of the backend (for tests).
  int load_count() const { return loads_; }

  void set_backend(RenderBackend* backend);
  void clear() { entries_.clear(); }

 private:
  RenderBackend* backend_;
  std::unordered_map<std::string, TexturePtr> entries_;
  int loads_ = 0;
};

}  // namespace plat

#include "platform/engine/TextureCache.h"

#include "platform/engine/FileUtils.h"

namespace plat {

TexturePtr TextureCache::get(const std::string& path) {
  auto it = entries_.find(path);
  if (it != entries_.end()) return it->second;
  TexturePtr tex;
  if (backend_ && FileUtils::asset_exists(path)) {
    ++loads_;
    tex = backend_->load_image(FileUtils::full_path(path));
  }
  entries_.emplace(path, tex);
  return tex;
}

void TextureCache::set_backend(RenderBackend* backend) {
  if (backend == backend_) return;
  backend_ = backend;
  entries_.clear();
}

}  // namespace plat

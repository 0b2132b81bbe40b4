/*
 * Remembers, by full path, decoded pictures and whether fonts render, asking the backend only on a
 * first request. Failures are stored like successes, and both maps last until clear() or a change
 * of backend.
 */
#include "platform/engine/TextureCache.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/QuietStderr.h"

namespace plat {

TexturePtr TextureCache::get(const std::string& path) {
  std::string full = FileUtils::full_path(path);
  auto it = entries_.find(full);
  if (it != entries_.end()) return it->second;
  TexturePtr tex;
  if (backend_ && FileUtils::asset_exists(path)) {
    ++loads_;
    const QuietStderr quiet;
    tex = backend_->load_image(full);
  }
  // A null result is stored too, so a file that appears later is not noticed until the cache is
  // cleared.
  entries_.emplace(std::move(full), tex);
  return tex;
}

bool TextureCache::contains(const std::string& path) const {
  return entries_.count(FileUtils::full_path(path)) != 0;
}

bool TextureCache::font_usable(const std::string& path) {
  // Not remembered, as no rendering was tried.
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
  backend_ = backend;
  // Entries, failures included, hold only for the backend that gave them.
  clear();
}

}  // namespace plat

/*
 * Opens a font the first time a path and pixel size are asked for, then hands out the same pointer
 * until destruction, which closes the fonts while SDL_ttf is still up.
 */
#include "platform/backend/FontCache.h"

namespace plat::backend {

FontCache::FontCache() { ready_ = TTF_Init() == 0; }

FontCache::~FontCache() {
  for (auto& entry : fonts_) {
    if (entry.second) TTF_CloseFont(entry.second);
  }
  if (ready_) TTF_Quit();
}

TTF_Font* FontCache::get(const std::string& path, int size_px) {
  if (!ready_ || size_px <= 0 || path.empty()) return nullptr;
  const auto key = std::make_pair(path, size_px);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(path.c_str(), size_px);
  fonts_.emplace(key, font);
  return font;
}

}  // namespace plat::backend

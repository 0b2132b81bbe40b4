#pragma once
// Open fonts by (file, pixel size), kept for the backend's lifetime: opening
// a font file and building its glyph cache is far dearer than rendering.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace plat::backend {

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // nullptr when the file cannot be opened as a font (remembered, so a missing
  // font is not looked for on every label).
  TTF_Font* get(const std::string& path, int size_px);

 private:
  bool ready_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace plat::backend

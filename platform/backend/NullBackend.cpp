#include "platform/backend/NullBackend.h"

#include <algorithm>
#include <vector>

#include "platform/backend/ImageSize.h"

namespace plat::backend {

TexturePtr NullRenderBackend::load_image(const std::string& path) {
  PixelSize size;
  if (!read_image_size(path, size)) return nullptr;
  return std::make_shared<NullTexture>(size.width, size.height);
}

TexturePtr NullRenderBackend::render_text(const std::string& font_path, int size_px, const std::string& text, Color,
                                          TextAlign) {
  if (text.empty()) return nullptr;
  TTF_Font* font = fonts_.get(font_path, size_px);
  if (!font) return nullptr;
  // Lines as the wrapped renderer makes them: broken at every "\n"; a final
  // "\n" ends the last line, except in a one-line text, where the renderer
  // measures the whole text as it stands.
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  if (lines.size() == 1) lines.front() = text;
  int widest = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  if (widest <= 0) return nullptr;  // nothing to draw: the renderer gives no surface either
  const int height = TTF_FontHeight(font) + (int(lines.size()) - 1) * TTF_FontLineSkip(font);
  return std::make_shared<NullTexture>(widest, std::max(height, 1));
}

}  // namespace plat::backend
